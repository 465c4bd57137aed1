/*
 * Moves each prepared file of the engine onto its destination and records every step in
 * engine->backups so it can be undone. DeleteBackups later removes the backups the records name.
 * ReplaceFiles posts one status line per item and then either replaces an existing file or places
 * a new one.
 */
#include "updater/file_replacement.h"

#include <windows.h>
#include <shlwapi.h>

#include "common/folder_tree.h"
#include "common/text_encoding.h"
#include "updater/file_moves.h"
#include "updater/path_utils.h"
#include "updater/string_bundle.h"
#include "updater/window_messages.h"

namespace {

void PostItemStatus(int number, int count, const std::wstring& path) {
  // The file name alone, narrowed to the OEM code page for the status format.
  const std::string name = WideToOem(GetNameAfterLastSeparator(path).c_str());
  PostStatusText(GetString(L"pro_update_file_dds").c_str(), number, count, name.c_str());
}

int ReplaceExisting(UpdateEngine* engine, const FileItem& item) {
  // "C:\App\a.dll" is kept as "C:\App\a.dll.bak".
  const std::wstring backup = item.path + kBackupSuffix;
  if (!MoveReplacing(item.path, backup)) return UPDATE_MOVE_FAILED;
  // Recorded before the new file is moved in, so a failed second move still leaves the pair for
  // the rollback.
  engine->backups.push_back(BackupPair{item.path, backup});
  return MoveReplacing(item.tmp, item.path) ? UPDATE_OK : UPDATE_MOVE_FAILED;
}

int PlaceNew(UpdateEngine* engine, const FileItem& item) {
  // Recorded before the move; the empty backup name marks a destination that had no earlier file.
  engine->backups.push_back(BackupPair{item.path, std::wstring()});
  CreateDirectoryChain(item.path.c_str());
  return MoveReplacing(item.tmp, item.path) ? UPDATE_OK : UPDATE_MOVE_FAILED;
}

}  // namespace

int ReplaceFiles(UpdateEngine* engine) {
  const int count = static_cast<int>(engine->files.size());
  for (int i = 0; i < count; ++i) {
    const FileItem item = engine->files[i];
    // Items are numbered from 1, so the last reads count of count.
    PostItemStatus(i + 1, count, item.path);
    const int result = PathFileExistsW(item.path.c_str()) ? ReplaceExisting(engine, item)
                                                          : PlaceNew(engine, item);
    // Later items are left untouched after the first failure.
    if (result != UPDATE_OK) return result;
  }
  return UPDATE_OK;
}

void DeleteBackups(const UpdateEngine& engine) {
  // An empty backup name means the file was new and nothing needs deleting.
  for (const BackupPair& pair : engine.backups)
    if (!pair.backup.empty() && PathFileExistsW(pair.backup.c_str()))
      DeleteFileW(pair.backup.c_str());
}
