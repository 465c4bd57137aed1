#include "installer/registry_entries.h"

#include <windows.h>

namespace {

const wchar_t kUninstallKeyBase[] = L"SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\";

// The product key's path for |productName|, as a 130-character buffer holds it.
std::wstring ProductKeyPath(const std::wstring& productName) {
  return (L"Software\\" + productName).substr(0, 129);
}

// Opens |path| under |root| with |access|, creating it when it is missing.
HKEY OpenOrCreateKey(HKEY root, const std::wstring& path, REGSAM access) {
  HKEY key = nullptr;
  if (RegCreateKeyExW(root, path.c_str(), 0, nullptr, REG_OPTION_NON_VOLATILE, access, nullptr,
                      &key, nullptr) != ERROR_SUCCESS)
    return nullptr;
  return key;
}

// Sets a REG_SZ value, its size counting the terminating NUL or not. The
// system counts a NUL that follows the data in memory, so text stored
// without one is handed over followed by a non-NUL character.
LONG SetStringValue(HKEY key, const wchar_t* name, const std::wstring& text, bool terminated) {
  const std::wstring data = terminated ? text : text + L'.';
  const DWORD size = static_cast<DWORD>((text.size() + (terminated ? 1 : 0)) * sizeof(wchar_t));
  return RegSetValueExW(key, name, 0, REG_SZ, reinterpret_cast<const BYTE*>(data.c_str()), size);
}

// Reads a REG_SZ value of at most 259 characters (a terminator is not
// required); false for a missing, longer or other-typed value.
bool QueryStringValue(HKEY key, const wchar_t* name, std::wstring* text) {
  wchar_t buffer[MAX_PATH + 1] = {};
  DWORD size = MAX_PATH * sizeof(wchar_t);
  DWORD type = 0;
  if (RegQueryValueExW(key, name, nullptr, &type, reinterpret_cast<BYTE*>(buffer), &size) !=
          ERROR_SUCCESS ||
      type != REG_SZ)
    return false;
  *text = buffer;
  return true;
}

}  // namespace

void FillInstallInfo(InstallInfo* info, const wchar_t* installFolder) {
  info->installFolder = installFolder ? installFolder : L"";
  info->exePath = info->installFolder + ProductExeName;
  info->uninstallerPath = info->installFolder + UninstallerFileName;
}

bool WriteAppPath(const InstallInfo& info) {
  HKEY key = OpenOrCreateKey(HKEY_CURRENT_USER, L"Software\\" + ExeName, KEY_ALL_ACCESS);
  if (!key) return false;
  SetStringValue(key, L"AppPath", info.installFolder, true);
  SetStringValue(key, L"Version", info.version, true);
  RegCloseKey(key);
  return true;
}

bool WriteUninstallKey(const InstallInfo& info) {
  HKEY key = OpenOrCreateKey(HKEY_LOCAL_MACHINE, kUninstallKeyBase + ExeName,
                             KEY_ALL_ACCESS | KEY_WOW64_32KEY);
  if (!key) return false;
  SetStringValue(key, L"DisplayIcon", info.exePath, true);
  SetStringValue(key, L"DisplayName", ClientName, true);
  SetStringValue(key, L"DisplayVersion", info.version, true);
  SetStringValue(key, L"Publisher", CompanyName, true);
  SetStringValue(key, L"UninstallString", info.uninstallerPath, true);
  SetStringValue(key, L"URLInfoAbout", CompanyUrl, true);
  RegCloseKey(key);
  return true;
}

std::wstring ReadAppPath(const std::wstring& productName) {
  HKEY key = nullptr;
  if (RegOpenKeyExW(HKEY_CURRENT_USER, ProductKeyPath(productName).c_str(), 0, KEY_READ, &key) !=
      ERROR_SUCCESS)
    return std::wstring();
  std::wstring path;
  QueryStringValue(key, L"AppPath", &path);
  RegCloseKey(key);
  return path;
}

int ReadGuid(std::wstring* guid) {
  HKEY key = OpenOrCreateKey(HKEY_CURRENT_USER, ProductKeyPath(ExeName), KEY_READ | KEY_WRITE);
  if (!key) return 0;
  const int read = QueryStringValue(key, L"Guid", guid) ? 1 : 0;
  RegCloseKey(key);
  return read;
}

int WriteGuid(const std::wstring& guid) {
  HKEY key = OpenOrCreateKey(HKEY_CURRENT_USER, ProductKeyPath(ExeName), KEY_READ | KEY_WRITE);
  if (!key) return 0;
  const int written = SetStringValue(key, L"Guid", guid, false) == ERROR_SUCCESS ? 1 : 0;
  RegCloseKey(key);
  return written;
}
