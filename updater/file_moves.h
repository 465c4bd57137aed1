// The one kind of move that an update makes, and the names it moves to.
#pragma once

#include <windows.h>

#include <string>

// Where a destination waits while the update runs, and where the rollback
// puts the new content before deleting it.
inline constexpr wchar_t kBackupSuffix[] = L".bak";
inline constexpr wchar_t kScratchSuffix[] = L".tmp";

// MoveFileExW with MOVEFILE_REPLACE_EXISTING | MOVEFILE_COPY_ALLOWED |
// MOVEFILE_WRITE_THROUGH (0xB): replaces a file of the new name and may copy
// across volumes. True on success.
inline bool MoveReplacing(const std::wstring& from, const std::wstring& to) {
  return MoveFileExW(from.c_str(), to.c_str(),
                     MOVEFILE_REPLACE_EXISTING | MOVEFILE_COPY_ALLOWED | MOVEFILE_WRITE_THROUGH) != FALSE;
}
