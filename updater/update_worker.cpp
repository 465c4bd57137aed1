#include "updater/update_worker.h"

#include <string>

#include "updater/apply_update.h"
#include "updater/failure_report.h"
#include "updater/message_box.h"
#include "updater/report_upload.h"
#include "updater/startup_options.h"
#include "updater/string_bundle.h"
#include "updater/update_config.h"
#include "updater/update_engine.h"
#include "updater/update_rollback.h"
#include "updater/update_worker_state.h"
#include "updater/window_messages.h"

namespace {

constexpr int kAnswerFirstButton = 6;

// A failure box with the link to the maker's site; |second| may be null.
int ShowFailureBox(const std::wstring& first, const wchar_t* second) {
  return ShowLinkMessageBox(GetMainWindowHandle(), GetString(L"update").c_str(),
                            GetString(L"box_update_failed_goto_offical_site").c_str(),
                            first.c_str(), second, GetString(L"goto_offical_site").c_str());
}

int LoadAttempt(UpdateEngine* engine) {
  engine->files.clear();
  PostStatusText(GetString(L"pro_parsing_config").c_str());
  PostProgress(0);
  PostSpeedReset();
  return LoadUpdateConfig(engine, GetStartupOptions().GetConfigPath());
}

// Loads the configuration until it is good or the user stops retrying.
int LoadConfiguration(UpdateEngine* engine) {
  for (;;) {
    const int result = LoadAttempt(engine);
    if (result == UPDATE_OK) return result;
    PostStatusText(GetString(L"pro_parse_config_failed").c_str());
    if (ShowFailureBox(GetString(L"retry"), GetString(L"ok").c_str()) != kAnswerFirstButton)
      return result;
  }
}

// After a failed update: tells the user, undoes the moves, clears the cache
// and reports |result|.
void RecoverFromFailure(const UpdateEngine& engine, int result) {
  ShowFailureBox(GetString(L"ok"), nullptr);
  RollbackUpdate(engine);
  DeleteUpdateCache();
  PostReport(BuildUpdateReport(engine, result, GetStartupOptions().version));
}

}  // namespace

DWORD WINAPI UpdateWorker(LPVOID parameter) {
  UpdateEngine* engine = static_cast<UpdateEngine*>(parameter);
  int result = LoadConfiguration(engine);
  if (result != UPDATE_OK) {
    PostToMainWindow(WM_UPDATE_QUIT, 0);
    return result;
  }
  result = ApplyUpdate(engine);
  if (result != UPDATE_OK) RecoverFromFailure(*engine, result);
  EndFileWork();
  if (result == UPDATE_OK)
    PostToMainWindow(WM_UPDATE_FINISHED, 2);
  else
    PostToMainWindow(WM_UPDATE_QUIT, 0);
  return result;
}
