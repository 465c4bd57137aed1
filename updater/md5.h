// The MD5 message digest (RFC 1321) and hexadecimal digests of files and
// memory buffers.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

// The state of one digest in progress, laid out as RFC 1321's context.
struct Md5Context {
  uint32_t state[4];        // A, B, C, D.
  uint32_t count[2];        // Bits digested so far, low word first.
  unsigned char buffer[64]; // Input not yet transformed.
};

// Starts a digest: RFC 1321's initial chaining values, count 0.
void Md5Init(Md5Context* context);

// Adds |length| bytes of |data| to the digest.
void Md5Update(Md5Context* context, const unsigned char* data, uint32_t length);

// Pads, writes the 16-byte digest to |digest| and wipes |context| to zeros.
void Md5Final(Md5Context* context, unsigned char digest[16]);

// Runs the four rounds over one 64-byte |block|.
void Md5Transform(uint32_t state[4], const unsigned char block[64]);

// Writes the words of |input| as |length| bytes (a multiple of 4), each word
// least significant byte first.
void Md5Encode(unsigned char* output, const uint32_t* input, uint32_t length);

// Reads the 64 bytes of |block| as 16 little-endian words.
void Md5Decode(uint32_t output[16], const unsigned char block[64]);

// A 33-byte block: 32 hexadecimal digits and a NUL.
using Md5HexText = std::unique_ptr<char[]>;

// The upper-case digest of the file at |path|, read in fixed-size chunks (any
// size, 2 GiB and beyond); a read error ends the digest at the bytes read.
// Null when |path| is null, the file cannot be opened or memory runs out.
Md5HexText FileMd5Hex(const wchar_t* path);

// FileMd5Hex as a string; "" where it gives null.
std::string FileMd5String(const wchar_t* path);

// FileMd5Hex as a string; "" when |path| does not exist or gives null.
std::string GetFileMd5(const std::wstring& path);

// Copies FileMd5Hex's text and NUL into |buffer| (33 bytes at least) and
// returns 0; returns -1 with |buffer| untouched where it gives null.
int FileMd5ToBuffer(const wchar_t* path, char* buffer);

// The lower-case digest of |length| bytes of |data|; null when memory runs out.
Md5HexText BufferMd5Hex(const void* data, uint32_t length);
