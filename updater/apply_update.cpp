#include "updater/apply_update.h"

#include "updater/file_replacement.h"
#include "updater/path_utils.h"
#include "updater/product_closing.h"
#include "updater/string_bundle.h"
#include "updater/update_destinations.h"
#include "updater/update_worker_state.h"
#include "updater/window_messages.h"

namespace {

// Tells the window why the product stayed as it was.
void PostClosingFailure(int result) {
  if (result == UPDATE_CANCELLED)
    PostToMainWindow(WM_QUIT, 0);
  else
    PostErrorBox(GetString(L"box_exit_reboot").c_str());
}

}  // namespace

int ApplyUpdate(UpdateEngine* engine) {
  if (HasClashingDestination(engine->files)) {
    BeginFileWork();
    return UPDATE_MOVE_FAILED;
  }
  int result = CloseProduct(GetProductExePath(GetModuleFolder().c_str()));
  // Past this point the process waits for the worker to settle the files.
  BeginFileWork();
  if (result != UPDATE_OK) {
    PostClosingFailure(result);
    return result;
  }
  result = ReplaceFiles(engine);
  if (result != UPDATE_OK) return result;
  DeleteBackups(*engine);
  PostProgress(100);
  PostStatusText(GetString(L"pro_update_finished").c_str());
  return UPDATE_OK;
}
