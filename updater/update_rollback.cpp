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

void RestorePair(const BackupPair& pair) {
  const std::wstring scratch = pair.path + kScratchSuffix;
  if (pair.backup.empty()) {
    if (!PathFileExistsW(pair.path.c_str())) return;
    MoveReplacing(pair.path, scratch);
  } else {
    MoveReplacing(pair.path, scratch);
    MoveReplacing(pair.backup, pair.path);
  }
  DeleteFileW(scratch.c_str());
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
