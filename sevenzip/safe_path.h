// Item paths that stay inside the destination folder.
#pragma once

#include <string>

namespace SevenZip {

// Turns an item's path into a relative Windows path (every "/" becomes "\")
// and stores it in |relative|. False, leaving |relative| alone, for a path
// that could leave the destination or reach something other than a file
// below it: empty, rooted or UNC (leading separator), holding ":" (drive
// letters, streams), with a segment made only of dots and spaces (".", "..")
// or a device name (CON, NUL, COM1, LPT1, ...).
bool MakeSafeRelativePath(const std::wstring& itemPath, std::wstring* relative);

}  // namespace SevenZip
