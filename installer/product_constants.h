// The product's names and the installation's fixed file names, built by the
// program's static initialisation in the order below (the first one loads
// the string bundle) and read-only afterwards. Do not read them from another
// file's static initialisation.
#pragma once

#include <string>

extern const std::wstring ExeName;              // the product's registry name, "koviMirovue"
extern const std::wstring ProductVersion;       // "2.3.0"
extern const std::wstring ClientName;           // the display name, "凯沃投屏助手"
extern const std::wstring ProductFolderName;    // the install folder's name, the same as ExeName
extern const std::wstring CompanyName;          // the publisher
extern const std::wstring CompanyUrl;           // the maker's web address
extern const std::wstring TempArchiveName;      // "resource.7z"
extern const std::wstring SettingsFileName;     // "setting.cfg"
extern const std::wstring UserDataFileName;     // "temp_userdata.txt"
extern const std::wstring LicenceFileName;      // "kovi_EULA.txt"
extern const std::wstring PrivacyFileName;      // "kovi_privacy.html"
extern const std::wstring UpdaterFileName;      // "updater.exe"
extern const std::wstring UninstallerFileName;  // "Uninstall.exe"
extern const std::wstring ProductExeName;       // ExeName + ".exe"
