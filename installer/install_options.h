// The install folder as the options page turns it into one, and the checks
// made on it before the install starts.
#pragma once

#include <windows.h>

#include <string>

// The install folder for the text of the install-folder box: "." and ".."
// resolved, a trailing backslash, then ExeName and a backslash appended
// unless the text already holds ExeName (case-sensitive, anywhere). "" when
// the result has no drive letter (fewer than 3 characters or no ':' second:
// empty, relative and network paths).
std::wstring ResolveInstallFolder(const std::wstring& text);

// Creates every missing folder along |path| (each prefix before a
// backslash; a trailing one is added when missing). 0 when at least one
// folder was created, 1 when all existed, else the HRESULT of the first
// failure (E_FAIL when the last error is 0); folders made before it stay.
int CreateFolderPath(const std::wstring& path);

// GetDiskFreeSpaceExW's shape, so that tests can answer for a drive.
using FreeSpaceQuery = BOOL(WINAPI*)(LPCWSTR, PULARGE_INTEGER, PULARGE_INTEGER, PULARGE_INTEGER);

// The text of |folder| before its first ':' followed by ":\".
std::wstring DriveRootOf(const std::wstring& folder);

// False when |query| on the drive root of |folder| reports less than 1 GiB
// of free bytes on the volume (not the caller's quota); true otherwise,
// also when the query fails.
bool HasRoomToInstall(const std::wstring& folder, FreeSpaceQuery query = GetDiskFreeSpaceExW);

// Writes |installFolder| + temp_userdata.txt for the product: FF FE, then
// the UTF-16LE units of |userDataFolder|, nothing else. False when the file
// cannot be written.
bool WriteUserDataFile(const std::wstring& installFolder, const std::wstring& userDataFolder);
