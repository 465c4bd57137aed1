/*
 * Detects update items whose destination, backup or scratch names collide. It keeps every name of
 * earlier items and compares each item's three names with them, ordinally and ignoring case.
 */
#include "updater/update_destinations.h"

#include <windows.h>

#include <iterator>
#include <string>

#include "common/folder_tree.h"
#include "updater/file_moves.h"

namespace {

bool SameFileName(const std::wstring& a, const std::wstring& b) {
  return CompareStringOrdinal(a.c_str(), static_cast<int>(a.size()), b.c_str(),
                              static_cast<int>(b.size()), TRUE) == CSTR_EQUAL;
}

}  // namespace

bool HasClashingDestination(const std::vector<FileItem>& files) {
  std::vector<std::wstring> taken;  // every name that an earlier item uses
  for (const FileItem& item : files) {
    const std::wstring destination = FullPath(item.path);
    const std::wstring names[] = {destination, destination + kBackupSuffix,
                                  destination + kScratchSuffix};
    for (const std::wstring& earlier : taken)
      for (const std::wstring& name : names)
        if (SameFileName(name, earlier)) return true;
    // An item's own names join only after its check; "C:\a.dll" followed by "c:\A.DLL.bak" clashes
    // with the first item's backup.
    taken.insert(taken.end(), std::begin(names), std::end(names));
  }
  return false;
}
