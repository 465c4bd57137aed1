/*
 * Tests the install-option helpers. ResolveInstallFolder turns typed text into the final install
 * folder. CreateFolderPath reports its results as codes. HasRoomToInstall applies a free-space
 * rule through a query passed in, and WriteUserDataFile writes a fixed byte layout. FakeDisk
 * stands in for that query: each case sets its static answer first, and the fake records which
 * root it was asked about.
 */
#include "installer/install_options.h"

#include <gtest/gtest.h>

#include "installer/product_constants.h"
#include "temp_folder.h"
#include "test_files.h"

namespace {

TEST(ResolveInstallFolderTest, FolderTexts) {
  struct Case {
    const wchar_t* text;
    const wchar_t* folder;  // "" when the text is refused
  } cases[] = {
      {L"D:", L"D:\\koviMirovue\\"},
      {L"D:\\Games", L"D:\\Games\\koviMirovue\\"},
      {L"D:\\koviMirovue", L"D:\\koviMirovue\\"},
      {L"D:\\OldkoviMirovueFiles", L"D:\\OldkoviMirovueFiles\\"},
      {L"D:\\KOVIMIROVUE", L"D:\\KOVIMIROVUE\\koviMirovue\\"},
      {L"C:abc", L"C:abc\\koviMirovue\\"},
      {L"D:\\Games\\.\\old\\..\\new", L"D:\\Games\\new\\koviMirovue\\"},
      {L"", L""},
      {L"Games", L""},
      {L"\\\\server\\share", L""},
  };
  // The cases show the product folder is appended unless the typed path already contains
  // "koviMirovue" in that exact case, so "D:\KOVIMIROVUE" still gets it. Drive-relative text is
  // kept and "." and ".." are collapsed. Empty, relative and UNC texts give "".
  for (const Case& c : cases) EXPECT_EQ(ResolveInstallFolder(c.text), c.folder) << c.text;
}

TEST(CreateFolderPathTest, Results) {
  test_support::TempFolder temp;
  // An existing folder gives 1 and a newly made chain gives 0; a trailing backslash is accepted.
  EXPECT_EQ(CreateFolderPath(temp.path()), 1);
  EXPECT_EQ(CreateFolderPath(temp / L"a\\b"), 0);
  EXPECT_TRUE(test_support::PathExists(temp / L"a\\b"));
  EXPECT_EQ(CreateFolderPath(temp / L"a\\b\\"), 1);
  // An invalid character gives the Win32 error in HRESULT form, 0x80070000 | ERROR_INVALID_NAME.
  EXPECT_EQ(CreateFolderPath(temp / L"x|y\\z\\"), static_cast<int>(0x80070000u | ERROR_INVALID_NAME));
  test_support::WriteFileBytes(temp / L"file", "");
  int underFile = CreateFolderPath(temp / L"file\\sub\\");
  // A file in the way gives a negative value in the same 0x8007 family; the exact error is left
  // open.
  EXPECT_LT(underFile, 0);
  EXPECT_EQ(static_cast<unsigned>(underFile) & 0xFFFF0000u, 0x80070000u);
}

// Answers every free-space query with |FakeDisk::freeBytes| as the volume's
// free bytes and 1 as the caller's quota; records the root asked for.
struct FakeDisk {
  static ULONGLONG freeBytes;
  static bool answers;
  static std::wstring root;
  static BOOL WINAPI Query(LPCWSTR path, PULARGE_INTEGER available, PULARGE_INTEGER total, PULARGE_INTEGER free) {
    root = path;
    // The caller's quota is always 1 byte, so any case that passes must have been decided on the
    // volume's free bytes.
    available->QuadPart = 1;
    total->QuadPart = freeBytes * 2;
    free->QuadPart = freeBytes;
    return answers;
  }
};
ULONGLONG FakeDisk::freeBytes = 0;
bool FakeDisk::answers = true;
std::wstring FakeDisk::root;

TEST(HasRoomToInstallTest, OneGibibyteOfVolumeFreeBytes) {
  const ULONGLONG kGiB = 1073741824ull;
  struct Case {
    ULONGLONG freeBytes;
    bool answers;
    bool room;
  } cases[] = {
      {kGiB, true, true},
      {kGiB - 1, true, false},
      {5 * kGiB, true, true},
      {0, false, true},
  };
  // Room means at least one GiB (1073741824 bytes) free on the volume; one byte fewer fails. A
  // failed query counts as room. Only the volume root "D:\" is ever queried.
  for (const Case& c : cases) {
    FakeDisk::freeBytes = c.freeBytes;
    FakeDisk::answers = c.answers;
    EXPECT_EQ(HasRoomToInstall(L"D:\\Games\\koviMirovue\\", FakeDisk::Query), c.room) << c.freeBytes;
    EXPECT_EQ(FakeDisk::root, L"D:\\");
  }
}

TEST(WriteUserDataFileTest, ByteOrderMarkAndUnitsOnly) {
  test_support::TempFolder temp;
  ASSERT_TRUE(WriteUserDataFile(temp.path(), L"D:\\koviMirovue"));
  std::string bytes = test_support::ReadFileBytes(temp / UserDataFileName);
  std::wstring units = L"D:\\koviMirovue";
  std::string expected = "\xFF\xFE" + std::string(reinterpret_cast<const char*>(units.data()), units.size() * 2);
  EXPECT_EQ(bytes, expected);
  // 2 byte-order-mark bytes plus 14 UTF-16 units of two bytes each make 30 bytes, with no
  // terminator.
  EXPECT_EQ(bytes.size(), 2u + 14u * 2u);
  // A folder that does not exist makes the write fail.
  EXPECT_FALSE(WriteUserDataFile(temp / L"missing\\", L"D:\\x"));
}

}  // namespace
