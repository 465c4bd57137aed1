// Registry access for the installer's tests: raw reads with type and size,
// raw writes, and removal of the product's keys.
#pragma once

#include <windows.h>

#include <string>

// "Software\koviMirovue" under HKEY_CURRENT_USER.
extern const wchar_t kProductKey[];
// The product's uninstall key, in HKEY_LOCAL_MACHINE's 32-bit view.
extern const wchar_t kUninstallKey[];

struct RegistryValue {
  bool found = false;
  DWORD type = REG_NONE;
  DWORD size = 0;     // data size in bytes, as stored
  std::wstring text;  // the data as UTF-16, without an added terminator
};

// The value |name| of |root|\|key| opened with KEY_READ | |view|.
RegistryValue ReadRegistryValue(HKEY root, const std::wstring& key, const wchar_t* name,
                                REGSAM view = 0);

// Sets |name| of HKEY_CURRENT_USER\|key| (created when missing) to raw data.
void SetRegistryValue(const std::wstring& key, const wchar_t* name, DWORD type,
                      const void* data, DWORD size);

// Deletes the product key and the uninstall key with everything below them.
void DeleteProductKeys();
