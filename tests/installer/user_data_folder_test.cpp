#include "installer/user_data_folder.h"

#include <windows.h>

#include <algorithm>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "installer/product_constants.h"
#include "temp_folder.h"
#include "test_files.h"

namespace {

TEST(DecodeHexEscapesTest, Table) {
  struct Case {
    std::string bytes;
    std::wstring text;
  } cases[] = {
      {"D:\\koviMirovue", L"D:\\koviMirovue"},
      {"D:\\\\\\x7528\\x6237\\\\data", L"D:\\\x7528\x6237\\data"},
      // A doubled backslash is read before what follows it.
      {"D:\\\\xiaomi", L"D:\\xiaomi"},
      {"D:\\\\xbox\\\\d", L"D:\\xbox\\d"},
      {"\\\\\\\\x41", L"\\\\x41"},
      {"\\\\\\\\\\x41", L"\\\\A"},
      {"a\\b", L"a\\b"},
      // "\x" without a hexadecimal digit is text.
      {"D:\\xiaomi", L"D:\\xiaomi"},
      {"ab\\x", L"ab\\x"},
      {"\\x41zzB", L"AB"},                         // two digits, still six bytes
      {"\\x0000ab", L""},                          // a NUL unit ends the text
      {"\xE7\x94\xA8\xE6\x88\xB7", L"\x7528\x6237"},  // UTF-8 bytes
      {"E:\\\xE6\x95\xB0\\x6237", L"E:\\\x6570\x6237"},
      {"ab\\x4", L"ab\x0004"},                     // cut short by the end
      {"ab\\", L"ab\\"},
      {"\xFF" "a", L"\xFFFD" L"a"},
      {std::string("ab\0cd", 5), L"ab"},
  };
  for (const Case& c : cases) EXPECT_EQ(DecodeHexEscapes(c.bytes), c.text) << c.bytes;
}

TEST(DecodeHexEscapesTest, NeverReadsPastItsInput) {
  // The escape's digits would run into the bytes after the string's end.
  std::string buffer = "\\x12345678";
  EXPECT_EQ(DecodeHexEscapes(buffer.substr(0, 4)), L"\x0012");
  EXPECT_EQ(DecodeHexEscapes(buffer.substr(0, 2)), L"\\x");
}

TEST(IsWellFormedDataFolderTest, Table) {
  test_support::TempFolder temp;
  struct Case {
    std::wstring folder;
    bool wellFormed;
  } cases[] = {
      {temp.path(), true},
      {L"E:\\NewData", true},
      {L"E:data", false},
      {L"E:\\a|b", false},
      {L"E:", false},
      {L"\\\\server\\share", false},
  };
  for (const Case& c : cases) EXPECT_EQ(IsWellFormedDataFolder(c.folder), c.wellFormed) << c.folder;
}

// The roots of the fixed drives a default user-data folder may lie on.
std::vector<std::wstring> FixedRoots() {
  std::vector<std::wstring> roots;
  for (wchar_t letter = L'A'; letter <= L'Z'; ++letter) {
    std::wstring root = std::wstring(1, letter) + L":\\";
    if (GetDriveTypeW(root.c_str()) == DRIVE_FIXED && !IsRemovableOrHotplugDrive(letter))
      roots.push_back(root);
  }
  return roots;
}

// Free space as the test sets it: C: has fakeFreeOnC, Z: fakeFreeOnZ, others none.
ULONGLONG fakeFreeOnC = 0;
ULONGLONG fakeFreeOnZ = 0;
BOOL WINAPI FakeFreeSpace(LPCWSTR root, PULARGE_INTEGER available, PULARGE_INTEGER total,
                          PULARGE_INTEGER free) {
  const ULONGLONG bytes = root[0] == L'C' ? fakeFreeOnC : root[0] == L'Z' ? fakeFreeOnZ : 0;
  available->QuadPart = total->QuadPart = free->QuadPart = bytes;
  return TRUE;
}

bool IsOneOf(const std::wstring& text, const std::vector<std::wstring>& roots, const std::wstring& suffix) {
  return std::find_if(roots.begin(), roots.end(), [&](const std::wstring& root) { return root + suffix == text; }) !=
         roots.end();
}

// |text| as a UTF-16LE file with its byte-order mark, as INI files may be.
void WriteUtf16File(const std::wstring& path, const std::wstring& text) {
  std::wstring content = L"\xFEFF" + text;
  test_support::WriteFileBytes(path, std::string(reinterpret_cast<const char*>(content.data()), content.size() * 2));
}

TEST(GetUserDataFolderTest, SettingsOfTheEarlierFolder) {
  test_support::TempFolder temp;
  const std::wstring kDefault;  // the default user-data folder
  struct Case {
    const wchar_t* settings;  // null: no setting.cfg
    std::wstring folder;
  } cases[] = {
      {L"[Network]\r\npath=D:\\\\\\x7528\\x6237\\\\data\r\n", L"D:\\\x7528\x6237\\data"},
      {L"[Network]\r\npath=D:\\\\xiaomi\\\\xbox\r\n", L"D:\\xiaomi\\xbox"},
      // A character written as itself comes out as itself.
      {L"[Network]\r\npath=E:\\\\\x6570\x636E\r\n", L"E:\\\x6570\x636E"},
      {L"[Network]\r\npath=\r\n", kDefault},
      {L"[Network]\r\nother=1\r\n", kDefault},
      {nullptr, kDefault},
  };
  for (const Case& c : cases) {
    DeleteFileW((temp / SettingsFileName).c_str());
    if (c.settings) WriteUtf16File(temp / SettingsFileName, c.settings);
    std::wstring folder = GetUserDataFolder(temp.path());
    if (c.folder.empty()) {
      EXPECT_PRED3(IsOneOf, folder, FixedRoots(), ExeName) << (c.settings ? c.settings : L"none");
    } else {
      EXPECT_EQ(folder, c.folder);
    }
  }
  EXPECT_PRED3(IsOneOf, GetUserDataFolder(L""), FixedRoots(), ExeName);
}

// C: and Z: share one disk here, whose free space moves while other tests
// write; the choice itself is shown with free space the test sets.
TEST(GetDefaultUserDataFolderTest, ProductFolderOnTheRoomiestFixedDrive) {
  ASSERT_EQ(GetDriveTypeW(L"C:\\"), static_cast<UINT>(DRIVE_FIXED));
  ASSERT_EQ(GetDriveTypeW(L"Z:\\"), static_cast<UINT>(DRIVE_FIXED));
  fakeFreeOnC = 20ull << 30, fakeFreeOnZ = 10ull << 30;
  EXPECT_EQ(FindDriveWithMostFreeSpace(FakeFreeSpace), L"C:\\");
  fakeFreeOnC = 10ull << 30, fakeFreeOnZ = 20ull << 30;
  EXPECT_EQ(FindDriveWithMostFreeSpace(FakeFreeSpace), L"Z:\\");
  fakeFreeOnZ = fakeFreeOnC;  // equal counts: the first listed
  EXPECT_EQ(FindDriveWithMostFreeSpace(FakeFreeSpace), L"C:\\");
  EXPECT_PRED3(IsOneOf, GetDefaultUserDataFolder(), FixedRoots(), ExeName);
}

}  // namespace
