#include "updater/update_rollback.h"

#include <windows.h>
#include <shlwapi.h>

#include "common/folder_tree.h"
#include "common/text_encoding.h"
#include "updater/file_moves.h"
#include "updater/path_utils.h"
#include "updater/string_bundle.h"
#include "updater/window_messages.h"

namespace {

constexpr DWORD kPauseAfterPairMs = 10;

void PostPairStatus(int number, int count, const std::wstring& path) {
  const std::string name = WideToOem(GetNameAfterLastBackslash(path.c_str()).c_str());
  PostStatusText(GetString(L"pro_rollback_dds").c_str(), number, count, name.c_str());
}

// Moves |from| to |to| only when nothing has that name yet.
bool MoveWithoutReplacing(const std::wstring& from, const std::wstring& to) {
  return MoveFileExW(from.c_str(), to.c_str(), MOVEFILE_COPY_ALLOWED | MOVEFILE_WRITE_THROUGH) != FALSE;
}

// The new content goes aside under a free scratch name, so that a file that
// already has the name "<path>.tmp" stays. It is deleted only once the
// original is back; otherwise it returns, and the destination holds a whole
// file either way.
void RestorePair(const BackupPair& pair) {
  if (pair.backup.empty() && !PathFileExistsW(pair.path.c_str())) return;
  const std::wstring scratch = MakeUniqueFileName((pair.path + kScratchSuffix).c_str());
  const bool aside = MoveWithoutReplacing(pair.path, scratch);
  const bool restored = pair.backup.empty() || MoveReplacing(pair.backup, pair.path);
  if (!aside) return;  // missing or held open: nothing to delete or put back
  if (restored)
    DeleteFileW(scratch.c_str());
  else
    MoveReplacing(scratch, pair.path);
}

}  // namespace

void RollbackUpdate(const UpdateEngine& engine) {
  const int count = static_cast<int>(engine.backups.size());
  for (int k = 0; k < count; ++k) {
    PostPairStatus(k + 1, count, engine.backups[k].path);
    RestorePair(engine.backups[k]);
    Sleep(kPauseAfterPairMs);
  }
}

void DeleteUpdateCache() { DeleteFolderTree(GetModuleFolder() + L"\\cache\\update\\"); }
