/*
 * Checks ReadWholeFile and WriteWholeFile in a temporary folder. Reading must keep embedded zero,
 * 0xFF and CR LF bytes, and must give an empty string for a missing file, an empty file or one
 * held open for writing. Writing must replace longer old content completely and must fail when the
 * parent folders do not exist.
 */
#include "updater/file_io.h"

#include <windows.h>

#include <string>

#include <gtest/gtest.h>

#include "temp_folder.h"
#include "test_files.h"

namespace {

using test_support::ReadFileBytes;
using test_support::TempFolder;
using test_support::WriteFileBytes;

TEST(FileIoTest, ReadWholeFileKeepsEveryByte) {
  TempFolder folder;
  // The explicit length of 7 keeps the embedded zero bytes, which the constructor taking only a C
  // string would stop at.
  const std::string bytes("a\0b\xFF\0\r\n", 7);
  WriteFileBytes(folder / L"zeros.bin", bytes);
  EXPECT_EQ(ReadWholeFile((folder / L"zeros.bin").c_str()), bytes);
}

TEST(FileIoTest, ReadWholeFileGivesEmptyWhenItCannotRead) {
  TempFolder folder;
  EXPECT_EQ(ReadWholeFile((folder / L"missing").c_str()), "");
  WriteFileBytes(folder / L"empty", "");
  EXPECT_EQ(ReadWholeFile((folder / L"empty").c_str()), "");

  const std::wstring held = folder / L"held";
  WriteFileBytes(held, "content");
  // While this writer handle is open, ReadWholeFile gives an empty string. Once the handle is
  // closed, the same path reads back "content", so the empty result comes from the open handle and
  // not from the file.
  HANDLE writer = CreateFileW(held.c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                              nullptr, OPEN_EXISTING, 0, nullptr);
  ASSERT_NE(writer, INVALID_HANDLE_VALUE);
  EXPECT_EQ(ReadWholeFile(held.c_str()), "");
  CloseHandle(writer);
  EXPECT_EQ(ReadWholeFile(held.c_str()), "content");
}

TEST(FileIoTest, WriteWholeFileReplacesTheContent) {
  TempFolder folder;
  const std::wstring path = folder / L"out.bin";
  WriteFileBytes(path, "a much longer old content");
  EXPECT_TRUE(WriteWholeFile(path.c_str(), std::string("new\0", 4)));
  EXPECT_EQ(ReadFileBytes(path), std::string("new\0", 4));
  EXPECT_TRUE(WriteWholeFile(path.c_str(), ""));
  EXPECT_EQ(ReadFileBytes(path), "");
  EXPECT_FALSE(WriteWholeFile((folder / L"no\\such\\folder.bin").c_str(), "x"));
}

}  // namespace
