/*
 * Checks the path helpers: the running program's folder, the product's executable under an install
 * folder, splitting at the last backslash or at either separator, the text after the last dot, and
 * free names made by inserting "(n)" before the extension. The unique-name tests create real
 * files, one of them in the drive root, and one test changes the current directory and then
 * restores it.
 */
#include "updater/path_utils.h"

#include <windows.h>

#include <string>

#include <gtest/gtest.h>

#include "temp_folder.h"
#include "test_files.h"

namespace {

using test_support::PathExists;
using test_support::TempFolder;
using test_support::WriteFileBytes;

TEST(PathUtilsTest, ModuleFolderHoldsThisProgram) {
  const std::wstring folder = GetModuleFolder();
  ASSERT_FALSE(folder.empty());
  // There is no trailing backslash, so callers append "\\" and a name.
  EXPECT_NE(folder.back(), L'\\');
  EXPECT_TRUE(PathExists(folder + L"\\updater_utils_test.exe"));
}

TEST(PathUtilsTest, ProductExePath) {
  EXPECT_EQ(GetProductExePath(L"C:\\P"), L"C:\\P\\koviMirovue.exe");
  // A trailing backslash is not doubled, and empty or null input gives "".
  EXPECT_EQ(GetProductExePath(L"C:\\P\\"), L"C:\\P\\koviMirovue.exe");
  EXPECT_EQ(GetProductExePath(L""), L"");
  EXPECT_EQ(GetProductExePath(nullptr), L"");
}

TEST(PathUtilsTest, PathPieces) {
  struct Case {
    const wchar_t* path;
    const wchar_t* after_backslash;
    const wchar_t* before_backslash;
    const wchar_t* after_separator;
  } cases[] = {
      {L"C:\\a\\b.txt", L"b.txt", L"C:\\a", L"b.txt"},
      {L"C:\\a\\", L"", L"C:\\a", L""},
      {L"a/b.txt", L"", L"", L"b.txt"},
      {L"b.txt", L"", L"", L"b.txt"},
      {L"C:\\a/b\\c", L"c", L"C:\\a/b", L"c"},
      {L"C:\\a\\b/c", L"b/c", L"C:\\a", L"c"},
      {L"", L"", L"", L""},
  };
  // For "C:\\a\\b/c" the backslash split gives "b/c" while the split at either separator gives
  // "c".
  for (const Case& c : cases) {
    EXPECT_EQ(GetNameAfterLastBackslash(c.path), c.after_backslash) << c.path;
    EXPECT_EQ(GetFolderBeforeLastBackslash(c.path), c.before_backslash) << c.path;
    EXPECT_EQ(GetNameAfterLastSeparator(c.path), c.after_separator) << c.path;
  }
  EXPECT_EQ(GetNameAfterLastBackslash(nullptr), L"");
  EXPECT_EQ(GetFolderBeforeLastBackslash(nullptr), L"");
}

// The dot is searched across the whole path, not just the file name, so "C:\\d.x\\file" yields
// "x\\file".
TEST(PathUtilsTest, FileExtensionIsAfterTheLastDotOfThePath) {
  struct Case {
    const wchar_t* path;
    const wchar_t* extension;
  } cases[] = {
      {L"C:\\d\\setup.tar.gz", L"gz"},
      {L"C:\\d.x\\file", L"x\\file"},
      {L"C:\\d\\name.", L""},
      {L"C:\\d\\x.txt", L"txt"},
      {L"C:\\d\\file", L""},  // no dot: empty, not what the previous call left
      {nullptr, L""},
  };
  for (const Case& c : cases) EXPECT_STREQ(GetFileExtension(c.path), c.extension);

  const std::wstring long_extension(2000, L'e');
  // A 2000-character extension comes back cut to its first 1023 characters.
  EXPECT_EQ(std::wstring(GetFileExtension((L"a." + long_extension).c_str())),
            long_extension.substr(0, 1023));
  // Both calls return the same pointer, so a result must be copied before the next call.
  EXPECT_EQ(GetFileExtension(L"a.b"), GetFileExtension(L"c.d"));  // one shared buffer
}

// An absent name comes back unchanged. Once "a.txt" exists the result is "a(1).txt", and with
// "a(1).txt" also present it is "a(2).txt".
TEST(PathUtilsTest, UniqueFileNameCountsUpInTheSameFolder) {
  TempFolder folder;
  EXPECT_EQ(MakeUniqueFileName((folder / L"a.txt").c_str()), folder / L"a.txt");

  WriteFileBytes(folder / L"a.txt", "x");
  EXPECT_EQ(MakeUniqueFileName((folder / L"a.txt").c_str()), folder / L"a(1).txt");
  WriteFileBytes(folder / L"a(1).txt", "x");
  EXPECT_EQ(MakeUniqueFileName((folder / L"a.txt").c_str()), folder / L"a(2).txt");

  WriteFileBytes(folder / L"a", "x");
  EXPECT_EQ(MakeUniqueFileName((folder / L"a").c_str()), folder / L"a(1)");
  CreateDirectoryW((folder / L"d.dir").c_str(), nullptr);
  // An existing folder counts as taken too, and "(1)" goes before ".dir".
  EXPECT_EQ(MakeUniqueFileName((folder / L"d.dir").c_str()), folder / L"d(1).dir");
}

// A drive root and a bare name keep their folder as written.
TEST(PathUtilsTest, UniqueFileNameInADriveRootAndForABareName) {
  // The process id in the name keeps two runs from using the same file in C:\\.
  const std::wstring name = L"unique_" + std::to_wstring(GetCurrentProcessId());
  const std::wstring in_root = L"C:\\" + name + L".txt";
  WriteFileBytes(in_root, "x");
  EXPECT_EQ(MakeUniqueFileName(in_root.c_str()), L"C:\\" + name + L"(1).txt");
  DeleteFileW(in_root.c_str());

  TempFolder folder;
  wchar_t previous[MAX_PATH] = {};
  GetCurrentDirectoryW(MAX_PATH, previous);
  ASSERT_TRUE(SetCurrentDirectoryW(folder.path().c_str()));
  WriteFileBytes(L"a.txt", "x");
  EXPECT_EQ(MakeUniqueFileName(L"a.txt"), L"a(1).txt");
  // The previous current directory is restored so later tests resolve relative paths as before.
  SetCurrentDirectoryW(previous);
}

}  // namespace
