/*
 * Checks that WriteChannelMarker puts a fixed six-byte source.dat into the folder it is given,
 * even one with a non-ASCII name. An earlier, longer file is replaced whole, and a folder that
 * does not exist is left uncreated.
 */
#include "installer/channel_marker.h"

#include <windows.h>

#include <gtest/gtest.h>

#include "temp_folder.h"
#include "test_files.h"

namespace {

TEST(ChannelMarkerTest, SixBytesInANonAsciiFolder) {
  test_support::TempFolder temp;
  const std::wstring folder = temp / L"凯沃投屏助手 ü\\";
  ASSERT_TRUE(CreateDirectoryW(folder.c_str(), nullptr));
  WriteChannelMarker(folder);
  EXPECT_EQ(test_support::ReadFileBytes(folder + L"source.dat"), "700001");
}

TEST(ChannelMarkerTest, ReplacesALongerEarlierMarker) {
  test_support::TempFolder temp;
  // The earlier file is longer than the marker and ends in a line break, so any leftover tail
  // would show in the bytes read back.
  test_support::WriteFileBytes(temp / L"source.dat", "123456789\r\n");
  WriteChannelMarker(temp.path());
  EXPECT_EQ(test_support::ReadFileBytes(temp / L"source.dat"), "700001");
}

TEST(ChannelMarkerTest, MissingFolderWritesNothing) {
  test_support::TempFolder temp;
  WriteChannelMarker(temp / L"missing\\");
  EXPECT_FALSE(test_support::PathExists(temp / L"missing"));
}

}  // namespace
