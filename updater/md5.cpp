/*
 * Computes MD5 digests as RFC 1321 lays them out and renders them as 32 hexadecimal digits. A
 * digest runs Md5Init, then any number of Md5Update calls, then Md5Final. Md5Update gathers input
 * in the context's 64-byte buffer and hands each full block to Md5Transform, which reads it
 * through Md5Decode; Md5Final writes the state out through Md5Encode. FileMd5Hex feeds a file
 * through this sequence chunk by chunk, the string and buffer helpers reshape its result, and
 * BufferMd5Hex digests one block of memory. File digests use upper-case digits, buffer digests
 * lower-case.
 */
#include "updater/md5.h"

#include <windows.h>
#include <shlwapi.h>

#include <cstdio>
#include <cstring>
#include <new>

namespace {

// Files are read in chunks of this size, so memory stays bounded whatever
// the file's size.
constexpr size_t kFileChunkSize = 1 << 20;

constexpr char kUpperDigits[] = "0123456789ABCDEF";
constexpr char kLowerDigits[] = "0123456789abcdef";

// Only the first byte is 0x80 and the rest are zero, so padding is one set bit followed by zero
// bits.
constexpr unsigned char kPadding[64] = {0x80};

// T[i] = floor(abs(sin(i + 1)) * 2^32), the RFC's constants.
constexpr uint32_t kSine[64] = {
    0xd76aa478, 0xe8c7b756, 0x242070db, 0xc1bdceee,
    0xf57c0faf, 0x4787c62a, 0xa8304613, 0xfd469501,
    0x698098d8, 0x8b44f7af, 0xffff5bb1, 0x895cd7be,
    0x6b901122, 0xfd987193, 0xa679438e, 0x49b40821,
    0xf61e2562, 0xc040b340, 0x265e5a51, 0xe9b6c7aa,
    0xd62f105d, 0x02441453, 0xd8a1e681, 0xe7d3fbc8,
    0x21e1cde6, 0xc33707d6, 0xf4d50d87, 0x455a14ed,
    0xa9e3e905, 0xfcefa3f8, 0x676f02d9, 0x8d2a4c8a,
    0xfffa3942, 0x8771f681, 0x6d9d6122, 0xfde5380c,
    0xa4beea44, 0x4bdecfa9, 0xf6bb4b60, 0xbebfbc70,
    0x289b7ec6, 0xeaa127fa, 0xd4ef3085, 0x04881d05,
    0xd9d4d039, 0xe6db99e5, 0x1fa27cf8, 0xc4ac5665,
    0xf4292244, 0x432aff97, 0xab9423a7, 0xfc93a039,
    0x655b59c3, 0x8f0ccc92, 0xffeff47d, 0x85845dd1,
    0x6fa87e4f, 0xfe2ce6e0, 0xa3014314, 0x4e0811a1,
    0xf7537e82, 0xbd3af235, 0x2ad7d2bb, 0xeb86d391,
};

// Shift amounts per round, one per step of a group of four.
constexpr int kShift[4][4] = {{7, 12, 17, 22}, {5, 9, 14, 20}, {4, 11, 16, 23}, {6, 10, 15, 21}};

// n is always a shift from kShift, between 4 and 23, so neither shift reaches 32.
uint32_t RotateLeft(uint32_t x, int n) { return x << n | x >> (32 - n); }

struct FileCloser {
  void operator()(FILE* file) const { fclose(file); }
};
using File = std::unique_ptr<FILE, FileCloser>;

Md5HexText DigestHex(const unsigned char digest[16], const char* digits) {
  // The trailing () zero-fills all 33 chars, so the last one stays the NUL after the 32 digits.
  Md5HexText text(new (std::nothrow) char[33]());
  if (!text) return nullptr;
  for (int i = 0; i < 16; ++i) {
    text[2 * i] = digits[digest[i] >> 4];
    text[2 * i + 1] = digits[digest[i] & 0x0F];
  }
  return text;
}

}  // namespace

void Md5Init(Md5Context* context) {
  context->count[0] = context->count[1] = 0;
  context->state[0] = 0x67452301;
  context->state[1] = 0xefcdab89;
  context->state[2] = 0x98badcfe;
  context->state[3] = 0x10325476;
}

void Md5Update(Md5Context* context, const unsigned char* data, uint32_t length) {
  // The number of bytes already waiting in the buffer is the bit count divided by 8, modulo 64.
  uint32_t index = (context->count[0] >> 3) & 0x3F;
  // The 64-bit bit count is kept as two words. When the low word wraps, the sum comes out smaller
  // than what was added, and the carry goes to the high word.
  if ((context->count[0] += length << 3) < (length << 3)) ++context->count[1];
  // Adds the top three bits of length that length << 3 shifted out. For a length of 2^29, the low
  // addition is 0 and this adds 1 to the high word.
  context->count[1] += length >> 29;
  const uint32_t part = 64 - index;
  uint32_t i = 0;
  if (length >= part) {
    memcpy(&context->buffer[index], data, part);
    Md5Transform(context->state, context->buffer);
    // Whole blocks are transformed straight from data without copying. Example: with index 10 and
    // length 200, 54 bytes fill the buffer, blocks start at 54 and 118, and the 18 bytes from 182
    // wait in the buffer.
    for (i = part; i + 63 < length; i += 64) Md5Transform(context->state, &data[i]);
    index = 0;
  }
  if (i < length) memcpy(&context->buffer[index], &data[i], length - i);
}

void Md5Final(Md5Context* context, unsigned char digest[16]) {
  unsigned char bits[8];
  // The length is captured before padding, because the padding updates themselves raise the count.
  Md5Encode(bits, context->count, 8);
  const uint32_t index = (context->count[0] >> 3) & 0x3F;
  // Pads to 56 bytes modulo 64 so that the 8 length bytes end a block. Index 10 pads 46 bytes
  // (total 64); index 60 pads 60 bytes (120, then 128).
  Md5Update(context, kPadding, index < 56 ? 56 - index : 120 - index);
  Md5Update(context, bits, 8);
  Md5Encode(digest, context->state, 16);
  // The wiped context holds no valid state, so a further digest needs Md5Init again.
  memset(context, 0, sizeof *context);
}

void Md5Transform(uint32_t state[4], const unsigned char block[64]) {
  uint32_t x[16];
  Md5Decode(x, block);
  uint32_t a = state[0], b = state[1], c = state[2], d = state[3];
  for (int i = 0; i < 64; ++i) {
    // Each group of 16 steps uses its own mixing function, word order and shifts.
    const int round = i / 16;
    uint32_t f;
    int k;
    switch (round) {
      case 0: f = (b & c) | (~b & d); k = i; break;
      // k walks the message words in this round's order; at i = 17 it is (85 + 1) % 16 = 6.
      case 1: f = (b & d) | (c & ~d); k = (5 * i + 1) % 16; break;
      case 2: f = b ^ c ^ d; k = (3 * i + 5) % 16; break;
      default: f = c ^ (b | ~d); k = (7 * i) % 16; break;
    }
    const uint32_t sum = a + f + x[k] + kSine[i];
    // Rotates the four registers; only b takes the new value, which is built from the old a.
    a = d;
    d = c;
    c = b;
    b += RotateLeft(sum, kShift[round][i % 4]);
  }
  // The block's result is added into the chaining values, not stored over them.
  state[0] += a;
  state[1] += b;
  state[2] += c;
  state[3] += d;
}

void Md5Encode(unsigned char* output, const uint32_t* input, uint32_t length) {
  for (uint32_t i = 0; i < length; ++i)
    output[i] = static_cast<unsigned char>(input[i / 4] >> (8 * (i % 4)));
}

void Md5Decode(uint32_t output[16], const unsigned char block[64]) {
  for (int i = 0; i < 16; ++i)
    output[i] = block[4 * i] | block[4 * i + 1] << 8 | block[4 * i + 2] << 16 |
                static_cast<uint32_t>(block[4 * i + 3]) << 24;
}

Md5HexText FileMd5Hex(const wchar_t* path) {
  if (!path) return nullptr;
  File file(_wfopen(path, L"rb"));
  if (!file) return nullptr;
  std::unique_ptr<unsigned char[]> chunk(new (std::nothrow) unsigned char[kFileChunkSize]);
  if (!chunk) return nullptr;
  Md5Context context;
  Md5Init(&context);
  size_t got;
  // fread gives 0 both at end of file and on a read error, so either one ends the loop with the
  // digest of what was read.
  while ((got = fread(chunk.get(), 1, kFileChunkSize, file.get())) > 0)
    Md5Update(&context, chunk.get(), static_cast<uint32_t>(got));
  // Closes the file before finalizing, since the digest needs nothing more from it.
  file.reset();
  unsigned char digest[16];
  Md5Final(&context, digest);
  return DigestHex(digest, kUpperDigits);
}

std::string FileMd5String(const wchar_t* path) {
  const Md5HexText text = FileMd5Hex(path);
  return text ? std::string(text.get()) : std::string();
}

std::string GetFileMd5(const std::wstring& path) {
  // A missing file gives "" before any open is attempted.
  if (!PathFileExistsW(path.c_str())) return std::string();
  return FileMd5String(path.c_str());
}

int FileMd5ToBuffer(const wchar_t* path, char* buffer) {
  const Md5HexText text = FileMd5Hex(path);
  if (!text) return -1;
  // Copies the 32 digits and the NUL, 33 bytes.
  memcpy(buffer, text.get(), 33);
  return 0;
}

Md5HexText BufferMd5Hex(const void* data, uint32_t length) {
  Md5Context context;
  Md5Init(&context);
  Md5Update(&context, static_cast<const unsigned char*>(data), length);
  unsigned char digest[16];
  Md5Final(&context, digest);
  return DigestHex(digest, kLowerDigits);
}
