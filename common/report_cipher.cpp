// The report cipher as the installer's report needs it: triple DES
// encryption, Base64 encoding and percent-encoding. The updater's further
// members are in report_cipher_updater.cpp, so that the installer, which
// links only this file, carries nothing else.
#include "common/report_cipher.h"

#include <algorithm>
#include <climits>
#include <cstring>
#include <new>

#include "build_settings.h"
#include "common/report_cipher_parts.h"

namespace {

using report_cipher::PercentEncode;
using report_cipher::TripleDesKeys;

// The standard alphabet, indexed by 6-bit value.
constexpr char kBase64Alphabet[] =
    "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
// Nineteen four-character groups per line when line breaks are requested.
constexpr int kBase64LineLength = 76;

// Appends |chars| characters of the 24-bit |group|, then "=" up to four.
void AppendBase64Group(std::string* text, unsigned group, int chars) {
  // The four 6-bit places are taken from the top of the group with shifts 18, 12, 6 and 0. With
  // |chars| 2, one byte 0x4D yields "TQ==".
  for (int i = 0; i < 4; ++i)
    *text += i < chars ? kBase64Alphabet[(group >> (18 - 6 * i)) & 0x3F] : '=';
}

bool IsUnreserved(unsigned char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
         c == '-' || c == '_' || c == '.' || c == '~';
}

}  // namespace

namespace report_cipher {

std::string PercentEncode(const std::string& bytes, const std::string& also_kept) {
  std::string text;
  for (unsigned char c : bytes) {
    // Bytes are read as unsigned, so values above 0x7F become "%XX" instead of being compared as
    // negative chars.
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
  // A failed cipher step becomes an empty string, which percent-encodes to an empty string as
  // well.
  if (!cipher) return std::string();
  // The length comes from the context because TripleDesEncrypt stores the padded size there.
  return Base64Encode(cipher.get(), context.length, line_breaks);
}

}  // namespace report_cipher

std::string EncryptReport(const char* text) {
  // strlen stops at the first NUL; this variant writes Base64 without line breaks.
  return UrlEncode(report_cipher::EncryptToBase64(
      REPORT_KEY_STRING, text, static_cast<int>(strlen(text)), false));
}

void InitDesContext(DesContext* context, const std::string& key) {
  // Clearing the whole context first zero-pads a key shorter than 24 bytes and starts the length
  // at 0.
  memset(context, 0, sizeof *context);
  memcpy(context->key, key.data(), std::min(key.size(), sizeof context->key));
}

CipherBuffer TripleDesEncrypt(DesContext* context, const void* data, int size) {
  // The bound keeps size plus the padding (at most 8) from overflowing int.
  if (size < 0 || size > INT_MAX - 8) return nullptr;
  // Size 13 gives padding 3 and 16 bytes; size 16 gives a whole extra block of 8, so 24 bytes.
  const int padding = 8 - size % 8;
  const int padded_size = size + padding;
  // Allocated with nothrow so that exhausted memory returns null instead of throwing.
  CipherBuffer working(new (std::nothrow) unsigned char[padded_size]);
  CipherBuffer output(new (std::nothrow) unsigned char[padded_size]);
  if (!working || !output) return nullptr;
  if (size) memcpy(working.get(), data, size);
  memset(working.get() + size, padding, padding);
  TripleDesKeys(*context).Run(working.get(), output.get(), padded_size, DES_ENCRYPT);
  context->length = padded_size;
  return output;
}

std::string Base64Encode(const void* data, int size, bool line_breaks) {
  const unsigned char* bytes = static_cast<const unsigned char*>(data);
  std::string text;
  int i = 0;
  int line = 0;
  for (; i + 3 <= size; i += 3) {
    // Three bytes are packed big-endian into the 24-bit group.
    AppendBase64Group(&text, bytes[i] << 16 | bytes[i + 1] << 8 | bytes[i + 2], 4);
    // After 19 whole groups the line reaches 76 and gets a break. The check runs only for whole
    // groups, so a final padded group never triggers one, although a break can end the text when
    // whole groups exactly fill a line.
    if (line_breaks && (line += 4) == kBase64LineLength) {
      text += "\r\n";
      line = 0;
    }
  }
  // One or two leftover bytes give two or three characters plus "=" padding.
  if (size - i == 1) AppendBase64Group(&text, bytes[i] << 16, 2);
  if (size - i == 2) AppendBase64Group(&text, bytes[i] << 16 | bytes[i + 1] << 8, 3);
  return text;
}

std::string UrlEncode(const std::string& bytes) { return PercentEncode(bytes, std::string()); }

std::string ByteToHex(unsigned char byte) {
  static constexpr char kDigits[] = "0123456789ABCDEF";
  return std::string{kDigits[byte >> 4], kDigits[byte & 0x0F]};
}
