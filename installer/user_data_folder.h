// The user-data folder that the options page proposes: the one an earlier
// installation's settings name, or a default on the fixed drive with the
// most free space.
#pragma once

#include <string>

#include "installer/install_options.h"

// The proposal for an earlier install folder |previous| ("" for none):
// without one, GetDefaultUserDataFolder; with one, the "path" key of section
// "Network" in |previous| + setting.cfg (at most 519 characters; the default
// when the file or key is missing), with doubled backslashes made single and
// its hex escapes decoded.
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

// |text| with each pair of backslashes, scanned left to right without
// overlap, replaced by one.
std::wstring CollapseDoubledBackslashes(const std::wstring& text);

// The text of |bytes|: "\x" followed by up to four hexadecimal digits (of
// the next four bytes, fewer at the end) is one UTF-16 unit and consumes six
// bytes (or the rest); other bytes are UTF-8 and give the characters they
// encode (ill-formed ones U+FFFD). Never reads past |bytes|. The text ends
// at its first NUL unit, so an escape without digits ends it.
std::wstring DecodeHexEscapes(const std::string& bytes);
