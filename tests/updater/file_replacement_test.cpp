// Replacing files with backups and rolling back, on a temporary folder:
// do, check, roll back, check.
#include "updater/file_replacement.h"

#include <windows.h>

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "common/folder_tree.h"
#include "temp_folder.h"
#include "test_files.h"
#include "updater/update_rollback.h"

namespace {

using test_support::PathExists;
using test_support::ReadFileBytes;
using test_support::TempFolder;
using test_support::WriteFileBytes;

// Every file below |folder|, as full paths.
void ListFiles(const std::wstring& folder, std::vector<std::wstring>* files) {
  WIN32_FIND_DATAW entry;
  HANDLE find = FindFirstFileW((folder + L"*").c_str(), &entry);
  if (find == INVALID_HANDLE_VALUE) return;
  do {
    const std::wstring name = entry.cFileName;
    if (name == L"." || name == L"..") continue;
    if (entry.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)
      ListFiles(folder + name + L"\\", files);
    else
      files->push_back(folder + name);
  } while (FindNextFileW(find, &entry));
  FindClose(find);
}

bool EndsWith(const std::wstring& text, const std::wstring& tail) {
  return text.size() >= tail.size() && text.compare(text.size() - tail.size(), tail.size(), tail) == 0;
}

class FileReplacementTest : public testing::Test {
 protected:
  // Two existing destinations (one beside a stale ".bak") and one new one
  // in folders that do not exist yet.
  void SetUp() override {
    AddItem(L"app\\a.dll", "old a");
    AddItem(L"app\\data\\b.dat", "old b");
    AddItem(L"app\\new\\deep\\c.txt", nullptr);
    WriteFileBytes(Destination(0) + L".bak", "stale");
  }

  // An item whose prepared file holds "new " + |name| and whose destination
  // holds |old| (absent when null).
  void AddItem(const std::wstring& name, const char* old) {
    FileItem item;
    item.path = m_folder / name;
    item.tmp = m_folder / (L"cache\\update\\" + std::to_wstring(m_engine.files.size()) + L".new");
    CreateDirectoryChain(item.tmp.c_str());
    WriteFileBytes(item.tmp, NewContent(m_engine.files.size()));
    if (old) {
      CreateDirectoryChain(item.path.c_str());
      WriteFileBytes(item.path, old);
    }
    m_old.push_back(old);
    m_engine.files.push_back(item);
  }

  std::string NewContent(size_t i) const { return "new " + std::to_string(i); }
  const std::wstring& Destination(size_t i) const { return m_engine.files[i].path; }
  const std::wstring& Prepared(size_t i) const { return m_engine.files[i].tmp; }

  // Item |i| holds what it held before the update (nothing for a new file).
  void ExpectOld(size_t i) {
    SCOPED_TRACE(i);
    if (m_old[i])
      EXPECT_EQ(ReadFileBytes(Destination(i)), m_old[i]);
    else
      EXPECT_FALSE(PathExists(Destination(i)));
  }

  void ExpectNew(size_t i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(ReadFileBytes(Destination(i)), NewContent(i));
    EXPECT_FALSE(PathExists(Prepared(i)));
  }

  // The pairs that the replacement records for the first |count| items.
  std::vector<std::pair<std::wstring, std::wstring>> PairsFor(size_t count) const {
    std::vector<std::pair<std::wstring, std::wstring>> pairs;
    for (size_t i = 0; i < count; ++i)
      pairs.emplace_back(Destination(i), m_old[i] ? Destination(i) + L".bak" : L"");
    return pairs;
  }

  std::vector<std::pair<std::wstring, std::wstring>> RecordedPairs() const {
    std::vector<std::pair<std::wstring, std::wstring>> pairs;
    for (const BackupPair& pair : m_engine.backups) pairs.emplace_back(pair.path, pair.backup);
    return pairs;
  }

  void ExpectNoFileEndingIn(const std::wstring& suffix) {
    std::vector<std::wstring> files;
    ListFiles(m_folder.path(), &files);
    for (const std::wstring& file : files) EXPECT_FALSE(EndsWith(file, suffix)) << file;
  }

  TempFolder m_folder;
  UpdateEngine m_engine;
  std::vector<const char*> m_old;
};

TEST_F(FileReplacementTest, ReplacesEveryItemAndDeletesTheBackupsAfterwards) {
  ASSERT_EQ(ReplaceFiles(&m_engine), UPDATE_OK);
  EXPECT_EQ(RecordedPairs(), PairsFor(3));
  for (size_t i = 0; i < 3; ++i) ExpectNew(i);
  EXPECT_EQ(ReadFileBytes(Destination(0) + L".bak"), "old a");
  EXPECT_EQ(ReadFileBytes(Destination(1) + L".bak"), "old b");

  DeleteBackups(m_engine);
  for (size_t i = 0; i < 3; ++i) ExpectNew(i);
  ExpectNoFileEndingIn(L".bak");
}

TEST_F(FileReplacementTest, RollbackAfterAFullReplacementRestoresEveryFile) {
  ASSERT_EQ(ReplaceFiles(&m_engine), UPDATE_OK);
  RollbackUpdate(m_engine);
  for (size_t i = 0; i < 3; ++i) ExpectOld(i);
  ExpectNoFileEndingIn(L".bak");
  ExpectNoFileEndingIn(L".tmp");
}

// The second item's move fails; the first is replaced and the third untouched
// until the rollback restores the first.
TEST_F(FileReplacementTest, AMoveThatFailsPartWayIsRolledBack) {
  struct Case {
    const char* what;
    bool hold_destination;  // held open without delete sharing: no backup move
    size_t recorded;        // pairs recorded when the replacement stops
  } cases[] = {{"destination held open", true, 1}, {"prepared file missing", false, 2}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    m_engine.backups.clear();
    for (size_t i = 0; i < 3; ++i) WriteFileBytes(Prepared(i), NewContent(i));
    for (size_t i = 0; i < 2; ++i) WriteFileBytes(Destination(i), m_old[i]);
    DeleteFileW(Destination(2).c_str());
    if (!c.hold_destination) DeleteFileW(Prepared(1).c_str());

    HANDLE held = c.hold_destination
                      ? CreateFileW(Destination(1).c_str(), GENERIC_READ,
                                    FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING, 0,
                                    nullptr)
                      : INVALID_HANDLE_VALUE;
    ASSERT_EQ(ReplaceFiles(&m_engine), UPDATE_MOVE_FAILED);
    if (held != INVALID_HANDLE_VALUE) CloseHandle(held);
    EXPECT_EQ(RecordedPairs(), PairsFor(c.recorded));
    ExpectNew(0);
    EXPECT_TRUE(PathExists(Prepared(2)));
    ExpectOld(2);

    RollbackUpdate(m_engine);
    for (size_t i = 0; i < 3; ++i) ExpectOld(i);
    EXPECT_FALSE(PathExists(Prepared(0)));
    EXPECT_TRUE(PathExists(Prepared(2)));
    ExpectNoFileEndingIn(L".bak");
    ExpectNoFileEndingIn(L".tmp");
  }
}

// The backup cannot be moved back while it is held open: the destination
// keeps the whole new file and the backup stays, for a later rollback.
TEST_F(FileReplacementTest, ARestoreThatFailsLeavesTheNewFileInPlace) {
  ASSERT_EQ(ReplaceFiles(&m_engine), UPDATE_OK);
  HANDLE held = CreateFileW((Destination(0) + L".bak").c_str(), GENERIC_READ,
                            FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING, 0, nullptr);
  ASSERT_NE(held, INVALID_HANDLE_VALUE);
  RollbackUpdate(m_engine);
  CloseHandle(held);
  EXPECT_EQ(ReadFileBytes(Destination(0)), NewContent(0));
  EXPECT_EQ(ReadFileBytes(Destination(0) + L".bak"), "old a");
  for (size_t i = 1; i < 3; ++i) ExpectOld(i);
  ExpectNoFileEndingIn(L".tmp");

  RollbackUpdate(m_engine);
  for (size_t i = 0; i < 3; ++i) ExpectOld(i);
  ExpectNoFileEndingIn(L".bak");
  ExpectNoFileEndingIn(L".tmp");
}

// Files that already carry the scratch names of an existing and of a new
// destination are none of the update's business.
TEST_F(FileReplacementTest, RollbackKeepsFilesThatHadTheScratchName) {
  WriteFileBytes(Destination(0) + L".tmp", "unrelated a");
  CreateDirectoryChain(Destination(2).c_str());
  WriteFileBytes(Destination(2) + L".tmp", "unrelated c");
  ASSERT_EQ(ReplaceFiles(&m_engine), UPDATE_OK);
  RollbackUpdate(m_engine);
  for (size_t i = 0; i < 3; ++i) ExpectOld(i);
  EXPECT_EQ(ReadFileBytes(Destination(0) + L".tmp"), "unrelated a");
  EXPECT_EQ(ReadFileBytes(Destination(2) + L".tmp"), "unrelated c");
  std::vector<std::wstring> files;
  ListFiles(m_folder.path(), &files);
  EXPECT_EQ(files.size(), 4u) << "the two old destinations and the two unrelated files only";
}

TEST_F(FileReplacementTest, RollbackWithoutRecordsChangesNothing) {
  RollbackUpdate(m_engine);
  for (size_t i = 0; i < 3; ++i) ExpectOld(i);
  EXPECT_EQ(ReadFileBytes(Destination(0) + L".bak"), "stale");
}

TEST(UpdateCacheTest, DeletesCacheUpdateBesideTheProgramOnly) {
  wchar_t module[MAX_PATH];
  GetModuleFileNameW(nullptr, module, MAX_PATH);
  std::wstring cache = module;
  cache = cache.substr(0, cache.find_last_of(L'\\')) + L"\\cache\\";
  CreateDirectoryW(cache.c_str(), nullptr);
  CreateDirectoryW((cache + L"update").c_str(), nullptr);
  CreateDirectoryW((cache + L"update\\sub").c_str(), nullptr);
  WriteFileBytes(cache + L"update\\sub\\part.bin", "x");
  WriteFileBytes(cache + L"update\\setup.bin", "y");
  WriteFileBytes(cache + L"keep.txt", "z");

  DeleteUpdateCache();
  EXPECT_FALSE(PathExists(cache + L"update"));
  EXPECT_TRUE(PathExists(cache + L"keep.txt"));
  test_support::ForceDeleteTree(cache);
}

}  // namespace
