/*
 * Tests SevenZipExtractor through the Extract helper against archives made at build time, with a
 * RecordingCallback that turns each callback into a line of text. The coder tests compare the
 * extracted tree with its inputs: contents, modified times, read-only and folder attributes, and
 * the byte count from the last OnRatio. The callback tests check the exact order of events, and
 * how false answers, refusals and rewritten paths steer extraction. The result tests map a missing
 * file, non-archives, truncation, corrupted data, an unsupported coder, a locked target and a
 * blocked folder to return codes. The traversal tests check that unsafe item paths stop extraction
 * before anything is written.
 */
#include <windows.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "recording_callback.h"
#include "temp_folder.h"
#include "test_archives.h"
#include "test_files.h"

namespace {

using test_support::PathExists;
using test_support::ReadFileBytes;
using test_support::TempFolder;
using test_support::WriteFileBytes;

// The files compared in every coder archive: non-ASCII names, an empty file and a read-only one.
// The folders empty_dir and docs are checked separately.
const wchar_t* const kTreeFiles[] = {L"code.bin", L"docs\\readme.txt", L"数据\\文件.txt", L"empty.txt",
                                     L"readonly.txt"};

FILETIME ModifiedTime(const std::wstring& path) {
  WIN32_FILE_ATTRIBUTE_DATA data = {};
  // On failure this records the error and still returns the zeroed time, so the caller's
  // comparison goes on.
  EXPECT_TRUE(GetFileAttributesExW(path.c_str(), GetFileExInfoStandard, &data)) << path;
  return data.ftLastWriteTime;
}

void ExpectSameTime(const std::wstring& extracted, const std::wstring& input) {
  const FILETIME got = ModifiedTime(extracted);
  const FILETIME want = ModifiedTime(input);
  // CompareFileTime returns 0 only for exactly equal times.
  EXPECT_EQ(CompareFileTime(&got, &want), 0) << extracted;
}

// --- every coder layout ----------------------------------------------------

class CoderTest : public testing::TestWithParam<const wchar_t*> {};

TEST_P(CoderTest, ExtractsTheTreeWithTimesAndAttributes) {
  TempFolder temp;
  RecordingCallback callback;
  ASSERT_EQ(Extract(TestArchive(GetParam()), temp.path(), &callback), SevenZip::kResultOk);
  for (const wchar_t* file : kTreeFiles) {
    EXPECT_EQ(ReadFileBytes(temp / file), ReadFileBytes(TreeInput(file))) << file;
    ExpectSameTime(temp / file, TreeInput(file));
  }
  // This guards the premise: without read-only on the input, the next check would prove nothing.
  ASSERT_TRUE(Attributes(TreeInput(L"readonly.txt")) & FILE_ATTRIBUTE_READONLY);
  EXPECT_TRUE(Attributes(temp / L"readonly.txt") & FILE_ATTRIBUTE_READONLY);
  EXPECT_FALSE(Attributes(temp / L"code.bin") & FILE_ATTRIBUTE_READONLY);
  EXPECT_TRUE(Attributes(temp / L"empty_dir") & FILE_ATTRIBUTE_DIRECTORY);
  ExpectSameTime(temp / L"empty_dir", TreeInput(L"empty_dir"));
  ExpectSameTime(temp / L"docs", TreeInput(L"docs"));
  EXPECT_TRUE(callback.ratioGrows);
  // The total counts only the four files with content; empty.txt adds nothing and folders add
  // nothing.
  EXPECT_EQ(callback.lastBytesWritten, ReadFileBytes(TreeInput(L"code.bin")).size() +
                                           ReadFileBytes(TreeInput(L"docs\\readme.txt")).size() +
                                           ReadFileBytes(TreeInput(L"数据\\文件.txt")).size() +
                                           ReadFileBytes(TreeInput(L"readonly.txt")).size());
}

INSTANTIATE_TEST_SUITE_P(Archives, CoderTest,
                         testing::Values(L"lzma.7z", L"lzma2.7z", L"bcj_lzma2.7z", L"bcj2.7z", L"nonsolid.7z",
                                         L"copy_plain_header.7z"));

// --- callbacks -------------------------------------------------------------

std::wstring Line(const std::wstring& operation, const std::wstring& text, uint64_t value) {
  // Matches the format that recording_callback.cpp records. Line(L"ItemCount", L"", 2) gives
  // "ItemCount  2", with two spaces.
  return operation + L" " + text + L" " + std::to_wstring(value);
}

TEST(ExtractorCallbacks, ComeInTheInstallersOrder) {
  // When OnItemCount answers true, an ItemList event follows and the listed paths and sizes are
  // filled; when it answers false, neither happens.
  for (const bool wantList : {false, true}) {
    TempFolder temp;
    RecordingCallback callback;
    callback.answerItemCount = wantList;
    const std::wstring archive = TestArchive(L"order.7z");
    const std::wstring dest = temp / L"out\\";
    const uint64_t size = ReadFileBytes(std::wstring(SEVENZIP_TEST_DATA) + L"work\\order\\dir\\a.txt").size();
    ASSERT_EQ(Extract(archive, dest, &callback), SevenZip::kResultOk);

    std::vector<std::wstring> expected = {Line(L"ItemCount", L"", 2)};
    if (wantList) expected.push_back(Line(L"ItemList", L"", 2));
    // order.7z holds the folder "dir" and then "dir\a.txt". ItemStart shows destination|relative
    // path and isFolder as 1 or 0. A folder also gets FileFinished and FileWritten with size 0,
    // and Done comes last with the archive path.
    const std::vector<std::wstring> rest = {
        Line(L"TotalSize", archive, size),           Line(L"ItemStart", dest + L"|dir", 1),
        Line(L"FileFinished", dest + L"dir", 0),     Line(L"FileWritten", dest + L"dir", 0),
        Line(L"ItemStart", dest + L"|dir\\a.txt", 0), Line(L"FileFinished", dest + L"dir\\a.txt", size),
        Line(L"FileWritten", dest + L"dir\\a.txt", size), Line(L"Done", archive, 0)};
    expected.insert(expected.end(), rest.begin(), rest.end());
    EXPECT_EQ(callback.events, expected);
    EXPECT_GT(callback.ratioCalls, 0);
    EXPECT_EQ(callback.lastBytesWritten, size);
    if (wantList) {
      EXPECT_EQ(callback.listedPaths, (std::vector<std::wstring>{L"dir", L"dir\\a.txt"}));
      EXPECT_EQ(callback.listedSizes, (std::vector<uint64_t>{0, size}));
    }
  }
}

TEST(ExtractorCallbacks, DestinationGetsATrailingBackslash) {
  TempFolder temp;
  RecordingCallback callback;
  ASSERT_EQ(Extract(TestArchive(L"order.7z"), temp / L"out", &callback), SevenZip::kResultOk);
  // With no item list, events run ItemCount, TotalSize, ItemStart, so index 2 is the first
  // ItemStart. It shows "out" with a backslash added.
  EXPECT_EQ(callback.events[2], Line(L"ItemStart", temp / L"out\\|dir", 1));
  EXPECT_TRUE(PathExists(temp / L"out\\dir\\a.txt"));
}

// A false OnItemList stops after that event with kResultOk: there is no TotalSize and the
// destination is never created.
TEST(ExtractorCallbacks, ItemListSayingFalseExtractsNothing) {
  TempFolder temp;
  RecordingCallback callback;
  callback.answerItemCount = true;
  callback.answerItemList = false;
  EXPECT_EQ(Extract(TestArchive(L"order.7z"), temp / L"out\\", &callback), SevenZip::kResultOk);
  EXPECT_EQ(callback.events, (std::vector<std::wstring>{Line(L"ItemCount", L"", 2), Line(L"ItemList", L"", 2)}));
  EXPECT_FALSE(PathExists(temp / L"out"));
}

TEST(ExtractorCallbacks, RefusalStopsWithEFail) {
  struct Case {
    int refuseItemStart;
    int refuseFileFinished;
    bool fileWritten;
  };
  // Index 0 refuses the folder and index 1 refuses a.txt before it is written. FileFinished index
  // 1 is a.txt's, because index 0 is the folder's, and by then the file is already on disk and
  // stays. Every case still ends with OnDone.
  for (const Case& c : {Case{0, -1, false}, Case{1, -1, false}, Case{-1, 1, true}}) {
    TempFolder temp;
    RecordingCallback callback;
    callback.refuseItemStart = c.refuseItemStart;
    callback.refuseFileFinished = c.refuseFileFinished;
    EXPECT_EQ(Extract(TestArchive(L"order.7z"), temp.path(), &callback), E_FAIL);
    EXPECT_EQ(PathExists(temp / L"dir\\a.txt"), c.fileWritten);
    EXPECT_EQ(callback.events.back(), Line(L"Done", TestArchive(L"order.7z"), 0));
  }
}

// lzma2.7z is solid, so the skipped file's bytes lie in the same block as the others. The others
// must still come out intact.
TEST(ExtractorCallbacks, EmptiedPathSkipsAFileInsideASolidBlock) {
  TempFolder temp;
  RecordingCallback callback;
  callback.changePath = [](std::wstring& path) {
    if (path == L"docs\\readme.txt") path.clear();
  };
  ASSERT_EQ(Extract(TestArchive(L"lzma2.7z"), temp.path(), &callback), SevenZip::kResultOk);
  EXPECT_FALSE(PathExists(temp / L"docs\\readme.txt"));
  for (const wchar_t* file : {L"code.bin", L"readonly.txt", L"数据\\文件.txt"}) {
    EXPECT_EQ(ReadFileBytes(temp / file), ReadFileBytes(TreeInput(file))) << file;
  }
}

// --- results ---------------------------------------------------------------

std::string Flipped(std::string bytes, size_t at) {
  // XOR with 0xFF inverts all eight bits of the byte.
  bytes[at] = static_cast<char>(bytes[at] ^ 0xFF);
  return bytes;
}

TEST(ExtractorResults, ArchiveProblems) {
  const std::string copy = ReadFileBytes(TestArchive(L"copy_plain_header.7z"));
  const std::string lzma2 = ReadFileBytes(TestArchive(L"lzma2.7z"));
  const std::string ppmd = ReadFileBytes(TestArchive(L"ppmd.7z"));
  struct Case {
    const char* name;
    const std::string* bytes;  // null: no archive file
    int expected;
  };
  const std::string text = "just some text, not an archive";
  const std::string empty;
  // Cutting the archive in half leaves out its header at the end, and that is reported as not an
  // archive.
  const std::string half = lzma2.substr(0, lzma2.size() / 2);
  // The 7z signature header is 32 bytes, so this flips a byte 1000 bytes into the packed data.
  // With the copy coder the change reaches the output, and the CRC check fails.
  const std::string damagedData = Flipped(copy, 32 + 1000);
  const Case cases[] = {
      {"missing", nullptr, SevenZip::kResultCannotOpen},
      {"text", &text, SevenZip::kResultNotArchive},
      {"empty", &empty, SevenZip::kResultNotArchive},
      {"truncated", &half, SevenZip::kResultNotArchive},
      {"damaged data", &damagedData, static_cast<int>(HRESULT_FROM_WIN32(ERROR_CRC))},
      {"unsupported coder", &ppmd, E_NOTIMPL},
  };
  for (const Case& c : cases) {
    TempFolder temp;
    // The "missing" case writes no file, so opening the path fails.
    if (c.bytes) WriteFileBytes(temp / L"archive.7z", *c.bytes);
    RecordingCallback callback;
    EXPECT_EQ(Extract(temp / L"archive.7z", temp / L"out\\", &callback), c.expected) << c.name;
  }
}

TEST(ExtractorResults, ExistingFileIsReplaced) {
  TempFolder temp;
  CreateDirectoryW((temp / L"dir").c_str(), nullptr);
  // The old content is longer, so a correct result also shows that the old tail was dropped.
  WriteFileBytes(temp / L"dir\\a.txt", "an older and longer content");
  RecordingCallback callback;
  ASSERT_EQ(Extract(TestArchive(L"order.7z"), temp.path(), &callback), SevenZip::kResultOk);
  EXPECT_EQ(ReadFileBytes(temp / L"dir\\a.txt"),
            ReadFileBytes(std::wstring(SEVENZIP_TEST_DATA) + L"work\\order\\dir\\a.txt"));
}

TEST(ExtractorResults, FileThatCannotBeReplaced) {
  struct Case {
    const char* name;
    bool holdOpen;
    DWORD error;
  };
  // Share mode 0 makes replacing the held file fail with a sharing violation, and the read-only
  // attribute makes it fail with access denied. In both cases "kept" must survive.
  for (const Case& c : {Case{"held open", true, ERROR_SHARING_VIOLATION}, Case{"read-only", false, ERROR_ACCESS_DENIED}}) {
    TempFolder temp;
    const std::wstring target = temp / L"dir\\a.txt";
    CreateDirectoryW((temp / L"dir").c_str(), nullptr);
    WriteFileBytes(target, "kept");
    HANDLE held = INVALID_HANDLE_VALUE;
    if (c.holdOpen) {
      held = CreateFileW(target.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
      ASSERT_NE(held, INVALID_HANDLE_VALUE);
    } else {
      SetFileAttributesW(target.c_str(), FILE_ATTRIBUTE_READONLY);
    }
    RecordingCallback callback;
    EXPECT_EQ(Extract(TestArchive(L"order.7z"), temp.path(), &callback), static_cast<int>(HRESULT_FROM_WIN32(c.error)))
        << c.name;
    // The handle is closed before the content is read back.
    if (held != INVALID_HANDLE_VALUE) CloseHandle(held);
    EXPECT_EQ(ReadFileBytes(target), "kept") << c.name;
  }
}

TEST(ExtractorResults, FolderThatCannotBeCreated) {
  struct Case {
    const char* name;
    const wchar_t* blocker;      // a file put where a folder must go
    const wchar_t* destination;
  };
  // In the first case the destination path runs through a file. In the second, the archive's
  // folder item "dir" lands where a file of that name already exists.
  for (const Case& c : {Case{"destination under a file", L"blocker", L"blocker\\out\\"},
                        Case{"folder item over a file", L"out\\dir", L"out\\"}}) {
    TempFolder temp;
    CreateDirectoryW((temp / L"out").c_str(), nullptr);
    WriteFileBytes(temp / c.blocker, "a file");
    RecordingCallback callback;
    EXPECT_EQ(Extract(TestArchive(L"order.7z"), temp / c.destination, &callback), SevenZip::kResultFolderNotCreated)
        << c.name;
  }
}

// --- paths that leave the destination ---------------------------------------

TEST(ExtractorTraversal, UnsafeItemsAreRefusedBeforeAnythingIsWritten) {
  // Every item path is checked right after OnItemCount and before any other callback, so only that
  // one event is recorded.
  for (const wchar_t* archive : {L"traversal.7z", L"absolute.7z"}) {
    TempFolder temp;
    RecordingCallback callback;
    EXPECT_EQ(Extract(TestArchive(archive), temp / L"out\\", &callback), static_cast<int>(HRESULT_FROM_WIN32(ERROR_BAD_PATHNAME)))
        << archive;
    EXPECT_EQ(callback.events.size(), 1u) << archive;  // the item count only
    EXPECT_FALSE(PathExists(temp / L"out")) << archive;
    EXPECT_FALSE(PathExists(temp / L"evil.txt")) << archive;
  }
}

TEST(ExtractorTraversal, PathChangedByTheCallbackIsCheckedToo) {
  TempFolder temp;
  RecordingCallback callback;
  // Each item path gets "..\" prefixed, and the rewritten path is checked like the original.
  callback.changePath = [](std::wstring& path) { path = L"..\\" + path; };
  EXPECT_EQ(Extract(TestArchive(L"order.7z"), temp / L"out\\", &callback), static_cast<int>(HRESULT_FROM_WIN32(ERROR_BAD_PATHNAME)));
  EXPECT_FALSE(PathExists(temp / L"dir"));
  EXPECT_FALSE(PathExists(temp / L"out\\dir"));
}

}  // namespace
