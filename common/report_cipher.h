// The statistics report cipher: three-key triple DES (encrypt-decrypt-encrypt,
// ECB) with PKCS#5-style padding, then Base64, then percent-encoding.
// Byte strings travel in std::string; sizes are 32-bit signed as on the wire.
#pragma once

#include <memory>
#include <string>

// A heap buffer handed to the caller; null means "no buffer".
using CipherBuffer = std::unique_ptr<unsigned char[]>;

// The state of one encryption or decryption.
struct DesContext {
  unsigned char key[24];  // K1, K2, K3.
  int length;             // Padded length after encrypting, plain length after decrypting.
};

// The report body: |text| up to its first NUL, encrypted under the build's
// report key, Base64 on one line, percent-encoded. The installer's variant.
// "" when the cipher yields no buffer.
std::string EncryptReport(const char* text);

// The report body: |size| bytes of |text| (NUL bytes included), encrypted
// under the build's report key, Base64 with "\r\n" after every 76 characters,
// percent-encoded (each break becomes "%0D%0A"). The updater's variant.
// "" when the cipher yields no buffer.
std::string EncryptReport(const char* text, int size);

// Clears |context| and fills its key with the first min(key.size(), 24) bytes
// of |key|, zeros after them.
void InitDesContext(DesContext* context, const std::string& key);

// Pads |size| bytes of |data| with 1 to 8 bytes that each hold the pad length
// (a whole block of 8s when |size| is a multiple of 8) and encrypts them with
// the context's key. Returns the ciphertext and stores its length in the
// context; null when |size| is negative or too large, or memory runs out.
CipherBuffer TripleDesEncrypt(DesContext* context, const void* data, int size);

// Decrypts |size| bytes of ciphertext with the context's key. Returns size + 1
// bytes: the plain text, then zeros where the padding and terminator were; the
// plain length goes to the context. Only the last plain byte p is read as the
// pad length (p = 0 removes nothing). Null with length 0 when |data| is null,
// |size| is not a positive multiple of 8, p > 8 or memory runs out.
CipherBuffer TripleDesDecrypt(DesContext* context, const void* data, int size);

// Standard Base64 with "=" padding of |size| bytes; with |line_breaks|,
// "\r\n" follows every 19 whole 3-byte groups (76 characters), never the
// final padded group.
std::string Base64Encode(const void* data, int size, bool line_breaks);

// Decodes |size| characters of |text|, skipping bytes 0x00-0x20 anywhere and
// stopping at the first other byte outside the alphabet ("=" included).
std::string Base64Decode(const char* text, int size);

// Decodes |size| characters of |text| four at a time; CR and LF are skipped
// only where a group would start, "=" in the third or fourth place ends its
// group, and any other character outside the alphabet counts as the value 0.
// A group cut short by the end of the input reads the missing places as "=".
// The count of decoded bytes is the result's size.
std::string Base64DecodeWithCount(const char* text, int size);

// Percent-encodes every byte of |bytes| except A-Z, a-z, 0-9, "-", "_", "."
// and "~", with upper-case hexadecimal digits.
std::string UrlEncode(const std::string& bytes);

// UrlEncode that also keeps "=", "&" and "+".
std::string UrlEncodeQuery(const std::string& bytes);

// Replaces each "%" followed by two hexadecimal digits in the NUL-terminated
// |text| by that byte; a "%" without two digits after it, "+" and every other
// character are copied.
std::string UrlDecode(const char* text);

// Two upper-case hexadecimal digits, high nibble first.
std::string ByteToHex(unsigned char byte);

// Base64 with line breaks of |text| encrypted under the first 24 bytes of
// |key| (zero-padded); no percent-encoding. "" when the cipher yields no
// buffer.
std::string EncryptWithKey(const std::string& key, const std::string& text);

// The plain text, up to its first NUL, of the Base64 ciphertext |text|
// (decoded by Base64Decode) under |key|; "" when decryption fails.
std::string DecryptWithKey(const std::string& key, const std::string& text);

// The plain text of the Base64 ciphertext |text| (decoded by
// Base64DecodeWithCount) under |key|, followed by zeros, with its length in
// |plain_length|; null with length 0 when decryption fails.
CipherBuffer DecryptToBuffer(const std::string& key, const std::string& text, int* plain_length);
