// The installer's registry entries: the product key under HKEY_CURRENT_USER
// ("Software\" + ExeName) and the uninstall entry in the 32-bit view of
// HKEY_LOCAL_MACHINE. Every value is REG_SZ.
#pragma once

#include <string>

#include "installer/product_constants.h"

// The paths and version that the registry writers store.
struct InstallInfo {
  std::wstring installFolder;    // with its trailing backslash
  std::wstring exePath;          // installFolder + ProductExeName
  std::wstring uninstallerPath;  // installFolder + "Uninstall.exe"
  std::wstring version = ProductVersion;
};

// Sets the three paths of |info| from |installFolder| ("" for null); the
// version stays.
void FillInstallInfo(InstallInfo* info, const wchar_t* installFolder);

// Writes "AppPath" (the install folder) and "Version" of the product key,
// each with its terminating NUL counted in the data size. False only when
// the key can be neither opened nor created.
bool WriteAppPath(const InstallInfo& info);

// Writes DisplayIcon, DisplayName, DisplayVersion, Publisher, UninstallString
// and URLInfoAbout of "SOFTWARE\Microsoft\Windows\CurrentVersion\Uninstall\"
// + ExeName in HKEY_LOCAL_MACHINE's 32-bit view, each with its terminator.
// False only when the key can be neither opened nor created.
bool WriteUninstallKey(const InstallInfo& info);

// The REG_SZ "AppPath" of HKEY_CURRENT_USER "Software\" + |productName| (the
// key path cut to 129 characters); "" when missing, of another type or longer
// than 259 characters.
std::wstring ReadAppPath(const std::wstring& productName);

// Opens or creates the product key and reads its REG_SZ "Guid" into |guid|:
// 1 when read, else 0 with |guid| unchanged.
int ReadGuid(std::wstring* guid);

// Opens or creates the product key and sets "Guid" to |guid| without its
// terminating NUL (data size 2 x length): 1 when written, else 0.
int WriteGuid(const std::wstring& guid);
