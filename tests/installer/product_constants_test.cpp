/*
 * Pins each product constant to its expected text. The table holds references to the constants
 * themselves, so their live values are compared, and each failure message names the constant.
 * CompanyUrl is checked against the wide URL from the build settings rather than a literal.
 */
#include "installer/product_constants.h"

#include <gtest/gtest.h>

#include "build_settings.h"

namespace {

TEST(ProductConstantsTest, Values) {
  const struct {
    const char* name;
    const std::wstring& value;
    std::wstring expected;
  } constants[] = {
      {"ExeName", ExeName, L"koviMirovue"},
      {"ProductVersion", ProductVersion, L"2.3.0"},
      {"ClientName", ClientName, L"凯沃投屏助手"},
      {"ProductFolderName", ProductFolderName, L"koviMirovue"},
      {"CompanyName", CompanyName, L"深圳市蓝澄信息技术有限公司"},
      {"CompanyUrl", CompanyUrl, COMPANY_URL_W},
      {"TempArchiveName", TempArchiveName, L"resource.7z"},
      {"SettingsFileName", SettingsFileName, L"setting.cfg"},
      {"UserDataFileName", UserDataFileName, L"temp_userdata.txt"},
      {"LicenceFileName", LicenceFileName, L"kovi_EULA.txt"},
      {"PrivacyFileName", PrivacyFileName, L"kovi_privacy.html"},
      {"UpdaterFileName", UpdaterFileName, L"updater.exe"},
      {"UninstallerFileName", UninstallerFileName, L"Uninstall.exe"},
      {"ProductExeName", ProductExeName, L"koviMirovue.exe"},
  };
  // EXPECT_EQ does not stop the loop, so every row is checked even after a mismatch.
  for (const auto& constant : constants) EXPECT_EQ(constant.value, constant.expected) << constant.name;
}

}  // namespace
