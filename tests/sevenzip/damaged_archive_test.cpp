// Damaged and truncated archives: every cut and many single-byte flips must
// give a non-zero result or, when the damage hit nothing that matters, the
// original content; never a crash or a hang.
#include <gtest/gtest.h>

#include <string>

#include "recording_callback.h"
#include "temp_folder.h"
#include "test_archives.h"
#include "test_files.h"

namespace {

using test_support::PathExists;
using test_support::ReadFileBytes;
using test_support::TempFolder;
using test_support::WriteFileBytes;

int ExtractBytes(const TempFolder& temp, const std::string& archive) {
  WriteFileBytes(temp / L"archive.7z", archive);
  RecordingCallback callback;
  return Extract(temp / L"archive.7z", temp / L"out\\", &callback);
}

// Offsets to damage: every byte of a small archive, else a spread over the
// data and every byte of the last |tail| (the headers).
std::vector<size_t> DamageOffsets(size_t size, size_t tail) {
  std::vector<size_t> offsets;
  const size_t step = size <= 1024 ? 1 : size / 97;
  for (size_t at = 0; at < size; at += step) offsets.push_back(at);
  for (size_t at = size > tail ? size - tail : size; at < size; ++at) offsets.push_back(at);
  return offsets;
}

TEST(DamagedArchive, EveryTruncationFails) {
  const std::string archive = ReadFileBytes(TestArchive(L"order.7z"));
  for (size_t length = 0; length < archive.size(); ++length) {
    TempFolder temp;
    EXPECT_NE(ExtractBytes(temp, archive.substr(0, length)), SevenZip::kResultOk) << length;
  }
}

struct DamageCase {
  const wchar_t* archive;
  const wchar_t* checkedFile;  // relative to the extracted tree and to its input
  const wchar_t* input;
};

class DamagedArchiveTest : public testing::TestWithParam<DamageCase> {};

TEST_P(DamagedArchiveTest, FlippedByteFailsOrChangesNothing) {
  const std::string archive = ReadFileBytes(TestArchive(GetParam().archive));
  const std::string expected = ReadFileBytes(GetParam().input);
  for (size_t at : DamageOffsets(archive.size(), 300)) {
    std::string damaged = archive;
    damaged[at] = static_cast<char>(damaged[at] ^ 0x5A);
    TempFolder temp;
    if (ExtractBytes(temp, damaged) == SevenZip::kResultOk) {
      EXPECT_EQ(ReadFileBytes(temp / (std::wstring(L"out\\") + GetParam().checkedFile)), expected) << at;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(
    Archives, DamagedArchiveTest,
    testing::Values(
        DamageCase{L"order.7z", L"dir\\a.txt", SEVENZIP_TEST_DATA L"work\\order\\dir\\a.txt"},
        DamageCase{L"bcj2.7z", L"code.bin", SEVENZIP_TEST_DATA L"tree\\code.bin"},
        DamageCase{L"bcj_lzma2.7z", L"docs\\readme.txt", SEVENZIP_TEST_DATA L"tree\\docs\\readme.txt"}));

}  // namespace
