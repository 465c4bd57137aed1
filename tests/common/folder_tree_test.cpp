#include "common/folder_tree.h"

#include <windows.h>

#include <functional>

#include <gtest/gtest.h>

#include "common/text_encoding.h"
#include "temp_folder.h"
#include "test_files.h"

namespace {

using test_support::PathExists;
using test_support::TempFolder;
using test_support::WriteFileBytes;

bool IsFolder(const std::wstring& path) {
  const DWORD attributes = GetFileAttributesW(path.c_str());
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
}

bool IsEmptyFolder(const std::wstring& folder) {
  WIN32_FIND_DATAW entry;
  HANDLE find = FindFirstFileW((folder + L"*").c_str(), &entry);
  if (find == INVALID_HANDLE_VALUE) return false;
  int entries = 0;
  do {
    if (wcscmp(entry.cFileName, L".") && wcscmp(entry.cFileName, L"..")) ++entries;
  } while (FindNextFileW(find, &entry));
  FindClose(find);
  return entries == 0;
}

void MakeFolder(const std::wstring& path) { ASSERT_TRUE(CreateDirectoryW(path.c_str(), nullptr)); }

void SetAttribute(const std::wstring& path, DWORD attribute) {
  ASSERT_TRUE(SetFileAttributesW(path.c_str(), GetFileAttributesW(path.c_str()) | attribute));
  ASSERT_TRUE(GetFileAttributesW(path.c_str()) & attribute);
}

bool IsReparsePoint(const std::wstring& path) {
  const DWORD attributes = GetFileAttributesW(path.c_str());
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_REPARSE_POINT);
}

// The host's name of |path| under Wine; empty elsewhere.
std::wstring HostPath(const std::wstring& path) {
  using UnixFileName = char*(CDECL*)(const wchar_t*);
  auto unix_file_name = reinterpret_cast<UnixFileName>(
      reinterpret_cast<void*>(GetProcAddress(GetModuleHandleW(L"kernel32.dll"), "wine_get_unix_file_name")));
  char* name = unix_file_name ? unix_file_name(path.c_str()) : nullptr;
  if (!name) return L"";
  std::wstring wide = Utf8ToWide(name);
  HeapFree(GetProcessHeap(), 0, name);
  return wide;
}

// Runs a program of the host under Wine (it starts them as its own) and
// waits up to 5 s for |done|: the process handle may signal before the
// program has run.
void RunHostCommand(std::wstring command, const std::function<bool()>& done) {
  STARTUPINFOW startup{};
  startup.cb = sizeof(startup);
  PROCESS_INFORMATION process{};
  if (!CreateProcessW(nullptr, &command[0], nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &process))
    return;
  CloseHandle(process.hThread);
  CloseHandle(process.hProcess);
  for (int i = 0; i < 100 && !done(); ++i) Sleep(50);
}

std::wstring Quoted(const std::wstring& text) { return L"\"" + text + L"\""; }

// A directory link at |link| to |target| for one test, removed with the
// object. Wine makes no junctions or directory links (its
// CreateSymbolicLinkW reports success and makes nothing, and it refuses
// FSCTL_SET_REPARSE_POINT), but it shows a symbolic link of the host as a
// directory reparse point; there the host's ln makes the link.
class DirectoryLink {
 public:
  DirectoryLink(const std::wstring& link, const std::wstring& target) : m_link(link) {
    constexpr DWORD kDirectory = 0x1, kUnprivileged = 0x2;
    if (CreateSymbolicLinkW(link.c_str(), target.c_str(), kDirectory | kUnprivileged) && made()) return;
    RunHostCommand(L"/bin/ln -s " + Quoted(HostPath(target)) + L" " + Quoted(HostPath(link)),
                   [this] { return made(); });
  }
  // Wine cannot remove a link of the host: the host's rm does.
  ~DirectoryLink() {
    if (made() && !RemoveDirectoryW(m_link.c_str()))
      RunHostCommand(L"/bin/rm " + Quoted(HostPath(m_link)), [this] { return !made(); });
  }
  DirectoryLink(const DirectoryLink&) = delete;
  DirectoryLink& operator=(const DirectoryLink&) = delete;

  bool made() const { return IsReparsePoint(m_link); }

 private:
  std::wstring m_link;
};

// Runs with the temporary folder as the current folder, for relative paths.
class CurrentFolder {
 public:
  explicit CurrentFolder(const std::wstring& folder) {
    GetCurrentDirectoryW(MAX_PATH, m_saved);
    SetCurrentDirectoryW(folder.c_str());
  }
  ~CurrentFolder() { SetCurrentDirectoryW(m_saved); }

 private:
  wchar_t m_saved[MAX_PATH];
};

TEST(CreateDirectoryChainTest, FilePathCreatesParentsOnly) {
  TempFolder temp;
  EXPECT_EQ(CreateDirectoryChain((temp / L"a\\b\\c.txt").c_str()), 1);
  EXPECT_TRUE(IsFolder(temp / L"a"));
  EXPECT_TRUE(IsFolder(temp / L"a\\b"));
  EXPECT_FALSE(PathExists(temp / L"a\\b\\c.txt"));
}

TEST(CreateDirectoryChainTest, FolderNeedsTrailingSeparator) {
  TempFolder temp;
  EXPECT_EQ(CreateDirectoryChain((temp / L"a\\b").c_str()), 1);
  EXPECT_TRUE(IsFolder(temp / L"a"));
  EXPECT_FALSE(PathExists(temp / L"a\\b"));
  EXPECT_EQ(CreateDirectoryChain((temp / L"a\\b\\").c_str()), 1);
  EXPECT_TRUE(IsFolder(temp / L"a\\b"));
}

TEST(CreateDirectoryChainTest, ForwardAndDoubledSeparators) {
  TempFolder temp;
  EXPECT_EQ(CreateDirectoryChain((temp / L"x/y\\\\z/").c_str()), 1);
  EXPECT_TRUE(IsFolder(temp / L"x\\y\\z"));
}

TEST(CreateDirectoryChainTest, ExistingChainCreatesNothing) {
  TempFolder temp;
  MakeFolder(temp / L"a");
  EXPECT_EQ(CreateDirectoryChain((temp / L"a\\").c_str()), 1);
  EXPECT_TRUE(IsEmptyFolder(temp / L"a\\"));
}

TEST(CreateDirectoryChainTest, EmptyPathFails) { EXPECT_EQ(CreateDirectoryChain(L""), 0); }

TEST(CreateDirectoryChainTest, PathsStartingWithSeparatorFailAndCreateNothing) {
  TempFolder temp;
  CurrentFolder current(temp.path());
  for (const wchar_t* path : {L"\\\\server\\share\\dir\\", L"\\mstest-rooted\\dir\\",
                              L"/mstest-rooted/dir/"}) {
    SCOPED_TRACE(testing::Message() << "path " << path);
    EXPECT_EQ(CreateDirectoryChain(path), 0);
  }
  EXPECT_FALSE(PathExists(L"\\mstest-rooted"));
  EXPECT_TRUE(IsEmptyFolder(temp.path()));
}

TEST(CreateDirectoryChainTest, ExistingFileInPrefixFails) {
  TempFolder temp;
  WriteFileBytes(temp / L"file", "x");
  EXPECT_EQ(CreateDirectoryChain((temp / L"file\\sub\\").c_str()), 0);
  EXPECT_FALSE(PathExists(temp / L"file\\sub"));
}

// A tree with a hidden file two levels down: root\x\y\hidden.txt.
class DeleteFolderTreeTest : public testing::TestWithParam<bool> {
 protected:
  void SetUp() override {
    root = temp / L"root\\";
    MakeFolder(root);
    MakeFolder(root + L"x");
    MakeFolder(root + L"x\\y");
    MakeFolder(root + L"x\\empty");
    MakeFolder(root + L"z");
    for (const wchar_t* file : {L"a.txt", L"x\\b.txt", L"x\\y\\c.txt", L"x\\y\\hidden.txt",
                                L"z\\d.txt"})
      WriteFileBytes(root + file, "data");
    SetAttribute(root + L"x\\y\\hidden.txt", FILE_ATTRIBUTE_HIDDEN);
  }

  // The root as handed to DeleteFolderTree: with or without its backslash.
  std::wstring Argument() const { return GetParam() ? root : root.substr(0, root.size() - 1); }

  TempFolder temp;
  std::wstring root;
};

TEST_P(DeleteFolderTreeTest, KeepsHiddenFileAndItsAncestors) {
  DeleteFolderTree(Argument());
  EXPECT_TRUE(PathExists(root + L"x\\y\\hidden.txt"));
  EXPECT_TRUE(IsFolder(root + L"x\\y"));
  EXPECT_TRUE(IsFolder(root + L"x"));
  EXPECT_TRUE(IsFolder(root));
  for (const wchar_t* gone : {L"a.txt", L"x\\b.txt", L"x\\y\\c.txt", L"x\\empty", L"z"})
    EXPECT_FALSE(PathExists(root + gone)) << "still there: " << testing::PrintToString(gone);
}

TEST_P(DeleteFolderTreeTest, RemovesWholeTreeOfPlainFiles) {
  SetFileAttributesW((root + L"x\\y\\hidden.txt").c_str(), FILE_ATTRIBUTE_NORMAL);
  DeleteFolderTree(Argument());
  EXPECT_FALSE(PathExists(root));
}

INSTANTIATE_TEST_SUITE_P(TrailingBackslash, DeleteFolderTreeTest, testing::Bool());

TEST(DeleteFolderTreeTest, KeepsSystemFile) {
  TempFolder temp;
  const std::wstring root = temp / L"root";
  MakeFolder(root);
  WriteFileBytes(root + L"\\plain.txt", "data");
  WriteFileBytes(root + L"\\system.dat", "data");
  SetAttribute(root + L"\\system.dat", FILE_ATTRIBUTE_SYSTEM);
  DeleteFolderTree(root);
  EXPECT_TRUE(PathExists(root + L"\\system.dat"));
  EXPECT_FALSE(PathExists(root + L"\\plain.txt"));
}

TEST(DeleteFolderTreeTest, RemovesHiddenFolderOfPlainFiles) {
  TempFolder temp;
  const std::wstring root = temp / L"root";
  MakeFolder(root);
  MakeFolder(root + L"\\hidden");
  WriteFileBytes(root + L"\\hidden\\plain.txt", "data");
  SetAttribute(root + L"\\hidden", FILE_ATTRIBUTE_HIDDEN);
  DeleteFolderTree(root);
  EXPECT_FALSE(PathExists(root));
}

TEST(DeleteFolderTreeTest, MissingFolderChangesNothing) {
  TempFolder temp;
  WriteFileBytes(temp / L"keep.txt", "data");
  DeleteFolderTree(temp / L"missing");
  DeleteFolderTree(temp / L"missing\\");
  EXPECT_TRUE(PathExists(temp / L"keep.txt"));
  EXPECT_FALSE(PathExists(temp / L"missing"));
}

// A link inside the tree, or the given folder being one, is not entered:
// the files of its target, outside the tree, stay. (Windows removes the
// link itself; Wine cannot remove the host's link that stands in for it.)
TEST(DeleteFolderTreeTest, DoesNotEnterDirectoryLinks) {
  TempFolder temp;
  const std::wstring outside = temp / L"outside\\";
  MakeFolder(outside);
  MakeFolder(outside + L"sub");
  MakeFolder(temp / L"tree");
  DirectoryLink inner(temp / L"tree\\link", temp / L"outside");
  DirectoryLink whole(temp / L"whole", temp / L"outside");
  ASSERT_TRUE(inner.made() && whole.made()) << "no directory link can be made here";
  WriteFileBytes(temp / L"tree\\plain.txt", "data");

  for (const wchar_t* folder : {L"tree", L"whole", L"whole\\"}) {
    SCOPED_TRACE(testing::Message() << "folder " << folder);
    WriteFileBytes(outside + L"keep.txt", "data");
    WriteFileBytes(outside + L"sub\\keep.txt", "data");
    DeleteFolderTree(temp / folder);
    EXPECT_TRUE(PathExists(outside + L"keep.txt"));
    EXPECT_TRUE(PathExists(outside + L"sub\\keep.txt"));
  }
  EXPECT_FALSE(PathExists(temp / L"tree\\plain.txt"));
}

// Paths of three characters or fewer are only removed when empty, never
// emptied; relative names of three and four characters show the bound.
TEST(DeleteFolderTreeTest, ShortPathsAreNotEnumerated) {
  TempFolder temp;
  CurrentFolder current(temp.path());
  for (const wchar_t* folder : {L"abc", L"abcd"}) {
    MakeFolder(folder);
    WriteFileBytes(std::wstring(folder) + L"\\file.txt", "data");
    DeleteFolderTree(folder);
  }
  EXPECT_TRUE(PathExists(temp / L"abc\\file.txt"));
  EXPECT_FALSE(PathExists(temp / L"abcd"));
}

// A kept folder and all in it stay; so do the folders that hold it.
TEST(DeleteFolderTreeKeptTest, Table) {
  const struct {
    const wchar_t* kept;  // below the temporary folder
    bool keepsData;       // root\data and what is in it
    bool keepsAll;        // nothing is deleted
  } cases[] = {
      {L"root\\data", true, false},
      {L"ROOT\\DATA\\", true, false},
      {L"root\\\\data", true, false},
      {L"root/x/../data", true, false},
      {L"root", true, true},
      {L"Root\\", true, true},
      {L"", false, false},
      {L"root\\dat", false, false},     // a name that only begins like it
      {L"root2", false, false},
      {L"root\\data\\inner", false, false},  // only that folder is kept
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "kept " << c.kept);
    TempFolder temp;
    const std::wstring root = temp / L"root\\";
    for (const wchar_t* folder : {L"", L"data", L"data\\inner", L"x", L"empty"}) MakeFolder(root + folder);
    for (const wchar_t* file : {L"a.txt", L"data\\d.txt", L"data\\inner\\i.txt", L"x\\b.txt"})
      WriteFileBytes(root + file, "data");

    DeleteFolderTree(root, *c.kept ? temp / c.kept : L"");

    const bool innerKept = c.keepsData || std::wstring(c.kept) == L"root\\data\\inner";
    EXPECT_EQ(PathExists(root + L"data\\inner\\i.txt"), innerKept);
    EXPECT_EQ(PathExists(root + L"data\\d.txt"), c.keepsData);
    for (const wchar_t* other : {L"a.txt", L"x\\b.txt", L"x", L"empty"})
      EXPECT_EQ(PathExists(root + other), c.keepsAll) << testing::PrintToString(other);
    EXPECT_EQ(PathExists(root), innerKept);
  }
}

}  // namespace
