// The user-data folder that the options page proposes: the one an earlier
// installation's settings name, or a default on the fixed drive with the
// most free space.
#pragma once

#include <string>

#include "installer/install_options.h"

// The proposal for an earlier install folder |previous| ("" for none):
// without one, GetDefaultUserDataFolder; with one, the "path" key of section
// "Network" in |previous| + setting.cfg (at most 519 characters) decoded by
// DecodeHexEscapes, or GetDefaultUserDataFolder as it is when the file, the
// key or its value is missing.
std::wstring GetUserDataFolder(const std::wstring& previous);

// FindDriveWithMostFreeSpace + ExeName when that is a well-formed folder;
// else the AppData folder + "\" + ExeName, or that first text when AppData
// cannot be found.
std::wstring GetDefaultUserDataFolder();

// The root ("X:\") of the fixed, non-removable, non-hot-plug drive with the
// most free bytes as |query| reports them, the first listed on equal counts;
// "" when none qualifies.
std::wstring FindDriveWithMostFreeSpace(FreeSpaceQuery query = GetDiskFreeSpaceExW);

// True when the volume of drive |letter| reports removable media or a
// hot-plug device; false also when it cannot be asked.
bool IsRemovableOrHotplugDrive(wchar_t letter);

// True when |folder| reads X:\... (3 characters at least, ':' second, '\'
// third) and is no malformed name: it exists, or looking for it fails with
// an error other than ERROR_INVALID_NAME. A folder yet to be made passes.
bool IsWellFormedDataFolder(const std::wstring& folder);

// The text of |bytes| as setting.cfg stores it, decoded in one pass from
// left to right: "\\" is one backslash; "\x" followed by a hexadecimal digit
// is an escape: the hexadecimal digits that lead the next four bytes give one
// UTF-16 unit and the escape takes six bytes (or the rest); any other
// backslash is itself. Other bytes are UTF-8 and give the characters they
// encode (ill-formed ones U+FFFD). Never reads past |bytes|. The text ends at
// its first NUL unit, so an escape of value 0 ends it.
std::wstring DecodeHexEscapes(const std::string& bytes);
