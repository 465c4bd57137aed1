// The members of the report cipher that only the updater carries: its
// report variant, encryption under a caller's key and the reverse operations.
#include "common/report_cipher.h"

#include <algorithm>
#include <cstring>
#include <new>

#include "build_settings.h"
#include "common/report_cipher_parts.h"

namespace {

using report_cipher::EncryptToBase64;
using report_cipher::PercentEncode;
using report_cipher::TripleDesKeys;

// The 6-bit value of |c|, or -1 outside the alphabet.
int Base64Value(unsigned char c) {
  // Values 0-25 for upper case, 26-51 for lower case, 52-61 for digits.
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
  // Places beyond |available| read as "="; places 0 and 1 are always decoded. With |available| 1,
  // place 1 reads as 0, so the first character alone still yields one byte.
  const auto at = [&](int k) { return k < available ? group[k] : '='; };
  const int v1 = GroupValue(at(1));
  *bytes += static_cast<char>(GroupValue(at(0)) << 2 | v1 >> 4);
  // "=" in the third place means the group carries only one byte.
  if (at(2) == '=') return;
  const int v2 = GroupValue(at(2));
  *bytes += static_cast<char>((v1 & 0x0F) << 4 | v2 >> 2);
  if (at(3) == '=') return;
  *bytes += static_cast<char>((v2 & 0x03) << 6 | GroupValue(at(3)));
}

int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

}  // namespace

// The updater variant: the explicit size keeps NUL bytes, and UrlEncode turns each line break into
// "%0D%0A".
std::string EncryptReport(const char* text, int size) {
  return UrlEncode(EncryptToBase64(REPORT_KEY_STRING, text, size, true));
}

CipherBuffer TripleDesDecrypt(DesContext* context, const void* data, int size) {
  // The length is cleared first so that every null return reports 0.
  context->length = 0;
  // An empty ciphertext has no last block to carry the padding.
  if (!data || size <= 0 || size % 8) return nullptr;
  // The extra zero-initialised byte terminates the plain text, which DecryptWithKey relies on when
  // it builds a string.
  CipherBuffer output(new (std::nothrow) unsigned char[size + 1]());
  if (!output) return nullptr;
  TripleDesKeys(*context).Run(static_cast<const unsigned char*>(data), output.get(), size,
                              DES_DECRYPT);
  // Only the last byte is read as the pad length; the other pad bytes are not compared with it.
  const int padding = output[size - 1];
  if (padding > 8) return nullptr;
  // With size 16 and a last byte of 3, bytes 13-15 are zeroed and the length becomes 13.
  memset(output.get() + size - padding, 0, padding);
  context->length = size - padding;
  return output;
}

std::string Base64Decode(const char* text, int size) {
  std::string bytes;
  unsigned group = 0;
  int values = 0;
  for (int i = 0; i < size; ++i) {
    const unsigned char c = text[i];
    // Spaces and control bytes are skipped anywhere, so line-broken input decodes.
    if (c <= 0x20) continue;
    const int value = Base64Value(c);
    // "=" lies outside the alphabet, so the first padding character ends decoding.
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
  // Two leftover values hold 12 bits, giving one byte with a shift of 4. Three hold 18 bits,
  // giving two bytes with shifts of 10 and 2.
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
    // CR and LF are skipped only where a group would start; inside a group they are read as value
    // 0.
    if (text[i] == '\r' || text[i] == '\n') {
      ++i;
      continue;
    }
    AppendDecodedGroup(text + i, size - i, &bytes);
    // Advances by four even when fewer characters remained, which ends the loop.
    i += 4;
  }
  return bytes;
}

std::string UrlEncodeQuery(const std::string& bytes) { return PercentEncode(bytes, "=&+"); }

std::string UrlDecode(const char* text) {
  std::string bytes;
  for (size_t i = 0; text[i]; ++i) {
    // text[i + 2] is read only when text[i + 1] is a digit, so never past the NUL.
    const int high = text[i] == '%' ? HexValue(text[i + 1]) : -1;
    const int low = high >= 0 ? HexValue(text[i + 2]) : -1;
    if (low >= 0) {
      // "%4a" becomes byte 0x4A, since lower-case digits are accepted. Adding 2 skips the digits,
      // and the loop's increment skips the "%".
      bytes += static_cast<char>(high << 4 | low);
      i += 2;
    } else {
      bytes += text[i];
    }
  }
  return bytes;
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
  // The string ends at the first NUL; the extra zero byte from TripleDesDecrypt guarantees that
  // one exists.
  return plain ? std::string(reinterpret_cast<const char*>(plain.get())) : std::string();
}

CipherBuffer DecryptToBuffer(const std::string& key, const std::string& text, int* plain_length) {
  const std::string cipher = Base64DecodeWithCount(text.data(), static_cast<int>(text.size()));
  DesContext context;
  InitDesContext(&context, key);
  // Unlike DecryptWithKey, this reads the Base64 through Base64DecodeWithCount, so CR and LF
  // inside a group and bad characters count as 0.
  CipherBuffer plain = TripleDesDecrypt(&context, cipher.data(), static_cast<int>(cipher.size()));
  *plain_length = context.length;
  return plain;
}
