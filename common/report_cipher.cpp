#include "common/report_cipher.h"

#include <algorithm>
#include <climits>
#include <cstring>
#include <new>

#define OPENSSL_SUPPRESS_DEPRECATED
#include <openssl/des.h>

#include "build_settings.h"

namespace {

constexpr char kBase64Alphabet[] =
    "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
constexpr int kBase64LineLength = 76;

// libcrypto's block type drops the const that it honours.
const_DES_cblock* InputBlock(const unsigned char* bytes) {
  return reinterpret_cast<const_DES_cblock*>(const_cast<unsigned char*>(bytes));
}

// The three DES key schedules of a context's key, built anew for each call.
class TripleDesKeys {
 public:
  explicit TripleDesKeys(const DesContext& context) {
    for (int i = 0; i < 3; ++i)
      DES_set_key_unchecked(InputBlock(context.key + 8 * i), &m_keys[i]);
  }

  // Runs each 8-byte block of |size| bytes through DES_ecb3_encrypt.
  void Run(const unsigned char* in, unsigned char* out, int size, int mode) {
    for (int i = 0; i < size; i += 8)
      DES_ecb3_encrypt(InputBlock(in + i), reinterpret_cast<DES_cblock*>(out + i), &m_keys[0],
                       &m_keys[1], &m_keys[2], mode);
  }

 private:
  DES_key_schedule m_keys[3];
};

// The 6-bit value of |c|, or -1 outside the alphabet.
int Base64Value(unsigned char c) {
  if (c >= 'A' && c <= 'Z') return c - 'A';
  if (c >= 'a' && c <= 'z') return c - 'a' + 26;
  if (c >= '0' && c <= '9') return c - '0' + 52;
  if (c == '+') return 62;
  if (c == '/') return 63;
  return -1;
}

// Base64DecodeWithCount's reading: every character outside the alphabet is 0.
int GroupValue(char c) { return std::max(Base64Value(static_cast<unsigned char>(c)), 0); }

// Appends the bytes of the four-character group at |group|, of which
// |available| characters lie inside the input; the rest read as "=".
void AppendDecodedGroup(const char* group, int available, std::string* bytes) {
  const auto at = [&](int k) { return k < available ? group[k] : '='; };
  const int v1 = GroupValue(at(1));
  *bytes += static_cast<char>(GroupValue(at(0)) << 2 | v1 >> 4);
  if (at(2) == '=') return;
  const int v2 = GroupValue(at(2));
  *bytes += static_cast<char>((v1 & 0x0F) << 4 | v2 >> 2);
  if (at(3) == '=') return;
  *bytes += static_cast<char>((v2 & 0x03) << 6 | GroupValue(at(3)));
}

// Appends |chars| characters of the 24-bit |group|, then "=" up to four.
void AppendBase64Group(std::string* text, unsigned group, int chars) {
  for (int i = 0; i < 4; ++i)
    *text += i < chars ? kBase64Alphabet[(group >> (18 - 6 * i)) & 0x3F] : '=';
}

int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

bool IsUnreserved(unsigned char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
         c == '-' || c == '_' || c == '.' || c == '~';
}

std::string PercentEncode(const std::string& bytes, const std::string& also_kept) {
  std::string text;
  for (unsigned char c : bytes) {
    if (IsUnreserved(c) || also_kept.find(static_cast<char>(c)) != std::string::npos)
      text += static_cast<char>(c);
    else
      text += '%' + ByteToHex(c);
  }
  return text;
}

std::string EncryptToBase64(const std::string& key, const void* text, int size, bool line_breaks) {
  DesContext context;
  InitDesContext(&context, key);
  const CipherBuffer cipher = TripleDesEncrypt(&context, text, size);
  if (!cipher) return std::string();
  return Base64Encode(cipher.get(), context.length, line_breaks);
}

}  // namespace

std::string EncryptReport(const char* text) {
  return UrlEncode(
      EncryptToBase64(REPORT_KEY_STRING, text, static_cast<int>(strlen(text)), false));
}

std::string EncryptReport(const char* text, int size) {
  return UrlEncode(EncryptToBase64(REPORT_KEY_STRING, text, size, true));
}

void InitDesContext(DesContext* context, const std::string& key) {
  memset(context, 0, sizeof *context);
  memcpy(context->key, key.data(), std::min(key.size(), sizeof context->key));
}

CipherBuffer TripleDesEncrypt(DesContext* context, const void* data, int size) {
  if (size < 0 || size > INT_MAX - 8) return nullptr;
  const int padding = 8 - size % 8;
  const int padded_size = size + padding;
  CipherBuffer working(new (std::nothrow) unsigned char[padded_size]);
  CipherBuffer output(new (std::nothrow) unsigned char[padded_size]);
  if (!working || !output) return nullptr;
  if (size) memcpy(working.get(), data, size);
  memset(working.get() + size, padding, padding);
  TripleDesKeys(*context).Run(working.get(), output.get(), padded_size, DES_ENCRYPT);
  context->length = padded_size;
  return output;
}

CipherBuffer TripleDesDecrypt(DesContext* context, const void* data, int size) {
  context->length = 0;
  // An empty ciphertext has no last block to carry the padding.
  if (!data || size <= 0 || size % 8) return nullptr;
  CipherBuffer output(new (std::nothrow) unsigned char[size + 1]());
  if (!output) return nullptr;
  TripleDesKeys(*context).Run(static_cast<const unsigned char*>(data), output.get(), size,
                              DES_DECRYPT);
  const int padding = output[size - 1];
  if (padding > 8) return nullptr;
  memset(output.get() + size - padding, 0, padding);
  context->length = size - padding;
  return output;
}

std::string Base64Encode(const void* data, int size, bool line_breaks) {
  const unsigned char* bytes = static_cast<const unsigned char*>(data);
  std::string text;
  int i = 0;
  int line = 0;
  for (; i + 3 <= size; i += 3) {
    AppendBase64Group(&text, bytes[i] << 16 | bytes[i + 1] << 8 | bytes[i + 2], 4);
    if (line_breaks && (line += 4) == kBase64LineLength) {
      text += "\r\n";
      line = 0;
    }
  }
  if (size - i == 1) AppendBase64Group(&text, bytes[i] << 16, 2);
  if (size - i == 2) AppendBase64Group(&text, bytes[i] << 16 | bytes[i + 1] << 8, 3);
  return text;
}

std::string Base64Decode(const char* text, int size) {
  std::string bytes;
  unsigned group = 0;
  int values = 0;
  for (int i = 0; i < size; ++i) {
    const unsigned char c = text[i];
    if (c <= 0x20) continue;
    const int value = Base64Value(c);
    if (value < 0) break;
    group = group << 6 | value;
    if (++values == 4) {
      bytes += static_cast<char>(group >> 16);
      bytes += static_cast<char>(group >> 8);
      bytes += static_cast<char>(group);
      group = 0;
      values = 0;
    }
  }
  if (values == 2) bytes += static_cast<char>(group >> 4);
  if (values == 3) {
    bytes += static_cast<char>(group >> 10);
    bytes += static_cast<char>(group >> 2);
  }
  return bytes;
}

std::string Base64DecodeWithCount(const char* text, int size) {
  std::string bytes;
  for (int i = 0; i < size;) {
    if (text[i] == '\r' || text[i] == '\n') {
      ++i;
      continue;
    }
    AppendDecodedGroup(text + i, size - i, &bytes);
    i += 4;
  }
  return bytes;
}

std::string UrlEncode(const std::string& bytes) { return PercentEncode(bytes, std::string()); }

std::string UrlEncodeQuery(const std::string& bytes) { return PercentEncode(bytes, "=&+"); }

std::string UrlDecode(const char* text) {
  std::string bytes;
  for (size_t i = 0; text[i]; ++i) {
    // text[i + 2] is read only when text[i + 1] is a digit, so never past the NUL.
    const int high = text[i] == '%' ? HexValue(text[i + 1]) : -1;
    const int low = high >= 0 ? HexValue(text[i + 2]) : -1;
    if (low >= 0) {
      bytes += static_cast<char>(high << 4 | low);
      i += 2;
    } else {
      bytes += text[i];
    }
  }
  return bytes;
}

std::string ByteToHex(unsigned char byte) {
  static constexpr char kDigits[] = "0123456789ABCDEF";
  return std::string{kDigits[byte >> 4], kDigits[byte & 0x0F]};
}

std::string EncryptWithKey(const std::string& key, const std::string& text) {
  return EncryptToBase64(key, text.data(), static_cast<int>(text.size()), true);
}

std::string DecryptWithKey(const std::string& key, const std::string& text) {
  const std::string cipher = Base64Decode(text.data(), static_cast<int>(text.size()));
  DesContext context;
  InitDesContext(&context, key);
  const CipherBuffer plain =
      TripleDesDecrypt(&context, cipher.data(), static_cast<int>(cipher.size()));
  return plain ? std::string(reinterpret_cast<const char*>(plain.get())) : std::string();
}

CipherBuffer DecryptToBuffer(const std::string& key, const std::string& text, int* plain_length) {
  const std::string cipher = Base64DecodeWithCount(text.data(), static_cast<int>(text.size()));
  DesContext context;
  InitDesContext(&context, key);
  CipherBuffer plain = TripleDesDecrypt(&context, cipher.data(), static_cast<int>(cipher.size()));
  *plain_length = context.length;
  return plain;
}
