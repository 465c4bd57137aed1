/*
 * Tests how the installer records itself in the registry and reads those records back. The tests
 * use the raw reads of registry_reader to check each value's type, its byte size and its trailing
 * NUL, not just its text. FillInstallInfo builds the paths that WriteAppPath and WriteUninstallKey
 * store. The fixture deletes the product's keys before and after each registry test, so every case
 * starts with no earlier value.
 */
#include "installer/registry_entries.h"

#include <gtest/gtest.h>

#include "build_settings.h"
#include "registry_reader.h"

namespace {

// 38 characters with the braces and no terminator, so 76 bytes when stored as UTF-16.
const wchar_t kGuid[] = L"{01234567-89AB-CDEF-0123-456789ABCDEF}";

// The product's keys are cleared before and after each test.
class RegistryEntriesTest : public testing::Test {
 protected:
  void SetUp() override { DeleteProductKeys(); }
  void TearDown() override { DeleteProductKeys(); }
};

// A REG_SZ value stored with its terminating NUL.
void ExpectTerminatedText(const RegistryValue& value, const std::wstring& text,
                          const wchar_t* name) {
  // ReadRegistryValue keeps every stored UTF-16 unit, so a terminated value has 2 * (n + 1) bytes
  // and its text ends in one L'\0'.
  ASSERT_TRUE(value.found) << name;
  EXPECT_EQ(value.type, static_cast<DWORD>(REG_SZ)) << name;
  EXPECT_EQ(value.size, 2 * (text.size() + 1)) << name;
  EXPECT_EQ(value.text, text + L'\0') << name;
}

TEST(InstallInfoTest, FillSetsThePathsAndKeepsTheVersion) {
  InstallInfo info;
  EXPECT_EQ(info.version, L"2.3.0");
  info.version = L"9.9";
  // The folder is joined to the file names with no separator added, so it must carry its own
  // trailing backslash; a null folder leaves just the bare file names.
  FillInstallInfo(&info, L"D:\\koviMirovue\\");
  EXPECT_EQ(info.installFolder, L"D:\\koviMirovue\\");
  EXPECT_EQ(info.exePath, L"D:\\koviMirovue\\koviMirovue.exe");
  EXPECT_EQ(info.uninstallerPath, L"D:\\koviMirovue\\Uninstall.exe");
  EXPECT_EQ(info.version, L"9.9");
  FillInstallInfo(&info, nullptr);
  EXPECT_EQ(info.installFolder, L"");
  EXPECT_EQ(info.exePath, L"koviMirovue.exe");
}

TEST_F(RegistryEntriesTest, AppPathAndVersionWithTerminators) {
  InstallInfo info;
  FillInstallInfo(&info, L"D:\\koviMirovue\\");
  ASSERT_TRUE(WriteAppPath(info));
  const RegistryValue appPath = ReadRegistryValue(HKEY_CURRENT_USER, kProductKey, L"AppPath");
  ExpectTerminatedText(appPath, L"D:\\koviMirovue\\", L"AppPath");
  // "D:\koviMirovue\" is 15 characters; with its NUL that is 16 units, or 32 bytes.
  EXPECT_EQ(appPath.size, 32u);
  const RegistryValue version = ReadRegistryValue(HKEY_CURRENT_USER, kProductKey, L"Version");
  ExpectTerminatedText(version, L"2.3.0", L"Version");
  // "2.3.0" plus NUL is 6 units, or 12 bytes; FillInstallInfo leaves the default version in place.
  EXPECT_EQ(version.size, 12u);
  EXPECT_EQ(ReadAppPath(ExeName), L"D:\\koviMirovue\\");
}

TEST_F(RegistryEntriesTest, UninstallEntryInThe32BitView) {
  InstallInfo info;
  FillInstallInfo(&info, L"D:\\My Apps\\koviMirovue\\");
  ASSERT_TRUE(WriteUninstallKey(info));
  const struct {
    const wchar_t* name;
    std::wstring text;
  } values[] = {
      {L"DisplayIcon", L"D:\\My Apps\\koviMirovue\\koviMirovue.exe"},
      {L"DisplayName", L"凯沃投屏助手"},
      {L"DisplayVersion", L"2.3.0"},
      {L"Publisher", L"深圳市蓝澄信息技术有限公司"},
      {L"UninstallString", L"D:\\My Apps\\koviMirovue\\Uninstall.exe"},
      {L"URLInfoAbout", COMPANY_URL_W},
  };
  // Every uninstall value is read through HKEY_LOCAL_MACHINE's 32-bit view, where each is a
  // terminated REG_SZ.
  for (const auto& value : values)
    ExpectTerminatedText(
        ReadRegistryValue(HKEY_LOCAL_MACHINE, kUninstallKey, value.name, KEY_WOW64_32KEY),
        value.text, value.name);
  const std::wstring wow64Key =
      L"SOFTWARE\\WOW6432Node\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\koviMirovue";
  // In the 64-bit view, the 32-bit view's SOFTWARE key is seen under WOW6432Node, so the entry is
  // found there but not at the plain path.
  EXPECT_TRUE(
      ReadRegistryValue(HKEY_LOCAL_MACHINE, wow64Key, L"DisplayName", KEY_WOW64_64KEY).found);
  EXPECT_FALSE(
      ReadRegistryValue(HKEY_LOCAL_MACHINE, kUninstallKey, L"DisplayName", KEY_WOW64_64KEY)
          .found);
}

// Only a REG_SZ value is returned; REG_EXPAND_SZ and REG_DWORD give an empty string, and so does
// no value at all.
TEST_F(RegistryEntriesTest, ReadAppPathTakesOnlyAFittingString) {
  EXPECT_EQ(ReadAppPath(ExeName), L"");
  const std::wstring expand = L"%TEMP%\\";
  SetRegistryValue(kProductKey, L"AppPath", REG_EXPAND_SZ, expand.c_str(),
                   2 * (expand.size() + 1));
  EXPECT_EQ(ReadAppPath(ExeName), L"");
  const DWORD number = 7;
  SetRegistryValue(kProductKey, L"AppPath", REG_DWORD, &number, sizeof(number));
  EXPECT_EQ(ReadAppPath(ExeName), L"");
  // 260 characters is refused, while 259, stored as 520 bytes with its NUL, is the longest text
  // that comes back.
  const std::wstring tooLong(260, L'x');
  SetRegistryValue(kProductKey, L"AppPath", REG_SZ, tooLong.c_str(), 2 * (tooLong.size() + 1));
  EXPECT_EQ(ReadAppPath(ExeName), L"");
  const std::wstring longest(259, L'y');
  SetRegistryValue(kProductKey, L"AppPath", REG_SZ, longest.c_str(), 2 * (longest.size() + 1));
  EXPECT_EQ(ReadAppPath(ExeName), longest);
}

TEST_F(RegistryEntriesTest, GuidStoredWithoutTerminator) {
  // WriteGuid stores the 38 characters without a NUL, so the value's size is 76 bytes and its text
  // has no trailing L'\0'.
  ASSERT_EQ(WriteGuid(kGuid), 1);
  const RegistryValue stored = ReadRegistryValue(HKEY_CURRENT_USER, kProductKey, L"Guid");
  EXPECT_EQ(stored.type, static_cast<DWORD>(REG_SZ));
  EXPECT_EQ(stored.size, 76u);
  EXPECT_EQ(stored.text, kGuid);
  std::wstring guid;
  EXPECT_EQ(ReadGuid(&guid), 1);
  EXPECT_EQ(guid, kGuid);
}

// Even with no value present, ReadGuid leaves the product key created, which the open below checks
// after SetUp deleted it.
TEST_F(RegistryEntriesTest, ReadGuidCreatesTheKeyAndLeavesOutUnchanged) {
  std::wstring guid = L"unchanged";
  EXPECT_EQ(ReadGuid(&guid), 0);
  EXPECT_EQ(guid, L"unchanged");
  HKEY key = nullptr;
  ASSERT_EQ(RegOpenKeyExW(HKEY_CURRENT_USER, kProductKey, 0, KEY_READ, &key), ERROR_SUCCESS);
  RegCloseKey(key);
  const DWORD number = 1;
  // A Guid value of the wrong type is refused like a missing one and leaves the output untouched.
  SetRegistryValue(kProductKey, L"Guid", REG_DWORD, &number, sizeof(number));
  EXPECT_EQ(ReadGuid(&guid), 0);
  EXPECT_EQ(guid, L"unchanged");
}

}  // namespace
