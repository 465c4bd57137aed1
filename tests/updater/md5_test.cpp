/*
 * Tests the MD5 helpers against known digests. Buffer hashing gives lower-case hex, while all four
 * file-based forms give upper-case hex and must agree with one another. Files are hashed across
 * several read chunks and beyond 2 GiB. A missing or null path gives an empty result or -1 and
 * leaves the caller's buffer untouched. Encoding, decoding and the wiping of the context by
 * Md5Final are checked directly.
 */
#include "updater/md5.h"

#include <windows.h>

#include <algorithm>
#include <cctype>
#include <cstring>
#include <string>

#include <gtest/gtest.h>

#include "temp_folder.h"
#include "test_files.h"

namespace {

using test_support::TempFolder;
using test_support::WriteFileBytes;

// Each char is passed through unsigned char, because toupper is undefined for negative values
// other than EOF.
std::string Upper(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(),
                 [](unsigned char c) { return static_cast<char>(toupper(c)); });
  return text;
}

std::string BufferDigest(const std::string& bytes) {
  // A failed digest is tested for before get() is called and becomes an empty string.
  const Md5HexText text = BufferMd5Hex(bytes.data(), static_cast<uint32_t>(bytes.size()));
  return text ? std::string(text.get()) : std::string();
}

// Every file operation's text for |path|; all four must agree.
std::string FileDigest(const std::wstring& path) {
  const Md5HexText hex = FileMd5Hex(path.c_str());
  const std::string text = hex ? std::string(hex.get()) : std::string();
  EXPECT_EQ(FileMd5String(path.c_str()), text);
  EXPECT_EQ(GetFileMd5(path), text);
  // 33 bytes hold 32 hex digits and the terminator. The test requires 0 exactly when FileMd5Hex
  // succeeds, and -1 otherwise.
  char buffer[33];
  EXPECT_EQ(FileMd5ToBuffer(path.c_str(), buffer), hex ? 0 : -1);
  if (hex) {
    EXPECT_STREQ(buffer, text.c_str());
  }
  return text;
}

struct KnownDigest {
  std::string bytes;
  const char* md5;
};

// RFC 1321, appendix A.5, then 'a' repeated 55, 56, 63, 64 and 65 times
// around the 56-byte bound of the final block (digests from Python's
// hashlib.md5).
const KnownDigest kKnownDigests[] = {
    {"", "d41d8cd98f00b204e9800998ecf8427e"},
    {"a", "0cc175b9c0f1b6a831c399e269772661"},
    {"abc", "900150983cd24fb0d6963f7d28e17f72"},
    {"message digest", "f96b697d7cb7938d525a2f31aaf161d0"},
    {"abcdefghijklmnopqrstuvwxyz", "c3fcd3d76192e4007dfb496cca67e13b"},
    {"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789",
     "d174ab98d277d9f5a5611c2c9f419d9f"},
    {"12345678901234567890123456789012345678901234567890123456789012345678901234567890",
     "57edf4a22be3c955ac49da2e2107b67a"},
    {std::string(55, 'a'), "ef1772b6dff9a122358552954ad0df65"},
    {std::string(56, 'a'), "3b0c8ac703f828b04c6c197006d17218"},
    {std::string(63, 'a'), "b06521f39153d618550606be297466d5"},
    {std::string(64, 'a'), "014842d480b571495a4a0363793f7367"},
    {std::string(65, 'a'), "c743a45e0d2e6a95cb859adae0248435"},
};

// At 55 bytes, the 0x80 padding byte and the 8-byte length just fit one 64-byte block (55 + 1 + 8
// = 64). At 56 bytes they spill into a second block, which is why those lengths are listed.
TEST(Md5Test, BufferGivesLowerCaseKnownDigests) {
  for (const KnownDigest& known : kKnownDigests)
    EXPECT_EQ(BufferDigest(known.bytes), known.md5) << known.bytes.size() << " bytes";
}

TEST(Md5Test, FilesGiveUpperCaseKnownDigests) {
  TempFolder temp;
  for (const KnownDigest& known : kKnownDigests) {
    SCOPED_TRACE(testing::Message() << known.bytes.size() << " bytes");
    WriteFileBytes(temp / L"input.bin", known.bytes);
    EXPECT_EQ(FileDigest(temp / L"input.bin"), Upper(known.md5));
  }
}

TEST(Md5Test, MissingOrNullPathGivesNothing) {
  TempFolder temp;
  const std::wstring missing = temp / L"missing.bin";
  EXPECT_FALSE(FileMd5Hex(missing.c_str()));
  EXPECT_EQ(FileMd5String(missing.c_str()), "");
  EXPECT_EQ(GetFileMd5(missing), "");
  // The buffer holds a marker so the test can see that a failed call writes nothing into it.
  char buffer[33] = "untouched";
  EXPECT_EQ(FileMd5ToBuffer(missing.c_str(), buffer), -1);
  EXPECT_STREQ(buffer, "untouched");

  EXPECT_FALSE(FileMd5Hex(nullptr));
  EXPECT_EQ(FileMd5String(nullptr), "");
  EXPECT_EQ(FileMd5ToBuffer(nullptr, buffer), -1);
  EXPECT_STREQ(buffer, "untouched");
}

// Several read chunks with a remainder: the file and the buffer digests agree.
TEST(Md5Test, FileReadInChunksMatchesBuffer) {
  TempFolder temp;
  // (3 << 20) + 37 is 3145765 bytes.
  std::string bytes((3 << 20) + 37, '\0');
  // Each byte takes bits 24 to 31 of i times the constant, so the content is not a constant fill.
  for (size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<char>(i * 2654435761u >> 24);
  WriteFileBytes(temp / L"chunks.bin", bytes);
  const std::string digest = BufferDigest(bytes);
  ASSERT_EQ(digest.size(), 32u);
  EXPECT_EQ(FileDigest(temp / L"chunks.bin"), Upper(digest));
}

// 2 GiB + 1000 zero bytes, then "bytes past 2 GiB", written sparse. The
// answer was made on Linux with the same bytes:
//   truncate -s 2147484648 big.bin; printf 'bytes past 2 GiB' >> big.bin; md5sum big.bin
TEST(Md5Test, FileBeyondTwoGibibytes) {
  TempFolder temp;
  const std::wstring path = temp / L"big.bin";
  HANDLE file = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                            FILE_ATTRIBUTE_NORMAL, nullptr);
  ASSERT_NE(file, INVALID_HANDLE_VALUE);
  LARGE_INTEGER offset;
  // (1 << 31) + 1000 is 2147484648, the truncate size in the comment above; the 16-byte tail
  // follows it.
  offset.QuadPart = (1LL << 31) + 1000;
  const char kTail[] = "bytes past 2 GiB";
  DWORD written = 0;
  const bool ok = SetFilePointerEx(file, offset, nullptr, FILE_BEGIN) &&
                  WriteFile(file, kTail, sizeof kTail - 1, &written, nullptr) &&
                  SetEndOfFile(file);
  LARGE_INTEGER size{};
  GetFileSizeEx(file, &size);
  // The handle is closed before the ASSERTs, so a failure returns without leaving the file open
  // for the temporary folder's cleanup.
  CloseHandle(file);
  ASSERT_TRUE(ok);
  ASSERT_EQ(size.QuadPart, offset.QuadPart + static_cast<LONGLONG>(sizeof kTail - 1));

  EXPECT_EQ(FileMd5String(path.c_str()), "E3D68E505580824E530E33187E87DEDE");
}

// Md5Encode writes each word least significant byte first. Md5Decode reads a 64-byte block back as
// 16 words in the same order, so bytes 0 to 3 become 0x03020100.
TEST(Md5Test, EncodeAndDecodeAreLittleEndian) {
  const uint32_t words[2] = {0x04030201, 0x08070605};
  unsigned char bytes[8];
  Md5Encode(bytes, words, 8);
  EXPECT_EQ(std::string(reinterpret_cast<char*>(bytes), 8), "\x01\x02\x03\x04\x05\x06\x07\x08");

  unsigned char block[64];
  for (int i = 0; i < 64; ++i) block[i] = static_cast<unsigned char>(i);
  uint32_t decoded[16];
  Md5Decode(decoded, block);
  EXPECT_EQ(decoded[0], 0x03020100u);
  EXPECT_EQ(decoded[15], 0x3F3E3D3Cu);
}

// After Md5Final, every byte of the context must equal a value-initialised context.
TEST(Md5Test, FinalWipesTheContext) {
  Md5Context context;
  Md5Init(&context);
  Md5Update(&context, reinterpret_cast<const unsigned char*>("abc"), 3);
  unsigned char digest[16];
  Md5Final(&context, digest);
  const Md5Context zero{};
  EXPECT_EQ(memcmp(&context, &zero, sizeof context), 0);
}

}  // namespace
