/*
 * Gives the installer tests raw registry access. ReadRegistryValue returns a value's type, stored
 * size and UTF-16 text without reading it through the installer's own code. SetRegistryValue
 * writes arbitrary typed data under HKEY_CURRENT_USER. DeleteProductKeys removes the product key
 * and the 32-bit view's uninstall key, so each test starts empty.
 */
#include "registry_reader.h"

#include <vector>

#include <gtest/gtest.h>

const wchar_t kProductKey[] = L"Software\\koviMirovue";
const wchar_t kUninstallKey[] =
    L"SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\koviMirovue";

RegistryValue ReadRegistryValue(HKEY root, const std::wstring& key, const wchar_t* name,
                                REGSAM view) {
  RegistryValue value;
  HKEY handle = nullptr;
  if (RegOpenKeyExW(root, key.c_str(), 0, KEY_READ | view, &handle) != ERROR_SUCCESS)
    return value;
  // A value larger than 4096 bytes makes the query fail, and it is reported as not found.
  std::vector<BYTE> data(4096);
  DWORD size = static_cast<DWORD>(data.size());
  if (RegQueryValueExW(handle, name, nullptr, &value.type, data.data(), &size) ==
      ERROR_SUCCESS) {
    value.found = true;
    value.size = size;
    // size / 2 units are kept, so a stored NUL stays in the text and an odd trailing byte is
    // dropped.
    value.text.assign(reinterpret_cast<const wchar_t*>(data.data()), size / sizeof(wchar_t));
  }
  RegCloseKey(handle);
  return value;
}

void SetRegistryValue(const std::wstring& key, const wchar_t* name, DWORD type,
                      const void* data, DWORD size) {
  HKEY handle = nullptr;
  // ASSERT_EQ returns from this function on failure, so no write is tried without a key.
  ASSERT_EQ(RegCreateKeyExW(HKEY_CURRENT_USER, key.c_str(), 0, nullptr, 0, KEY_ALL_ACCESS,
                            nullptr, &handle, nullptr),
            ERROR_SUCCESS);
  EXPECT_EQ(RegSetValueExW(handle, name, 0, type, static_cast<const BYTE*>(data), size),
            ERROR_SUCCESS);
  RegCloseKey(handle);
}

void DeleteProductKeys() {
  RegDeleteTreeW(HKEY_CURRENT_USER, kProductKey);
  HKEY uninstall = nullptr;
  // RegDeleteTreeW takes no registry view, so the key is first opened in the 32-bit view and its
  // contents deleted through that handle.
  if (RegOpenKeyExW(HKEY_LOCAL_MACHINE, kUninstallKey, 0, KEY_ALL_ACCESS | KEY_WOW64_32KEY,
                    &uninstall) == ERROR_SUCCESS) {
    RegDeleteTreeW(uninstall, nullptr);
    RegCloseKey(uninstall);
  }
  // Deleting the contents leaves the key itself behind; this removes the now-empty key from the
  // 32-bit view.
  RegDeleteKeyExW(HKEY_LOCAL_MACHINE, kUninstallKey, KEY_WOW64_32KEY, 0);
}
