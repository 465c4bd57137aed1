/*
 * Defines the product's name strings, most of them looked up by key in the string bundle during
 * static initialisation, along with the installation's fixed file names.
 */
#include "installer/product_constants.h"

#include "installer/string_bundle.h"

// Definition order is construction order: ExeName builds the bundle first.
const std::wstring ExeName = GetString(L"ExeName");
const std::wstring ProductVersion = L"2.3.0";
const std::wstring ClientName = GetString(L"ClientName");
// Looks up the ExeName key again rather than copying ExeName, so both values hold the same bundle
// string.
const std::wstring ProductFolderName = GetString(L"ExeName");
const std::wstring CompanyName = GetString(L"CompanyName");
const std::wstring CompanyUrl = GetString(L"CompanyUrl");
const std::wstring TempArchiveName = L"resource.7z";
const std::wstring SettingsFileName = L"setting.cfg";
const std::wstring UserDataFileName = L"temp_userdata.txt";
const std::wstring LicenceFileName = L"kovi_EULA.txt";
const std::wstring PrivacyFileName = L"kovi_privacy.html";
const std::wstring UpdaterFileName = L"updater.exe";
const std::wstring UninstallerFileName = L"Uninstall.exe";
// Also built from a fresh ExeName lookup, with ".exe" appended.
const std::wstring ProductExeName = GetString(L"ExeName") + L".exe";
