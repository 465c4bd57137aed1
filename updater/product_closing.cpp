/*
 * Makes sure the product process is gone before its files are replaced, escalating step by step.
 * CloseProduct first waits, then asks the user and posts a quit message to the product's window,
 * then terminates the process. It checks by executable path before each step.
 */
#include "updater/product_closing.h"

#include <windows.h>

#include "updater/message_box.h"
#include "updater/product_names.h"
#include "updater/product_process.h"
#include "updater/string_bundle.h"
#include "updater/update_engine.h"
#include "updater/window_messages.h"

namespace {

constexpr int kWaitingChecks = 5;
constexpr DWORD kWaitingPauseMs = 1000;
constexpr DWORD kAfterQuitMessageMs = 1000;
constexpr DWORD kAfterTerminationMs = 2000;
constexpr int kLastAttempt = 5;
constexpr int kAnswerSecondButton = 7;

void WaitForProductToEnd(const std::wstring& product_path) {
  for (int check = 0; check < kWaitingChecks; ++check) {
    if (FindProcessByPath(product_path) == 0) return;
    Sleep(kWaitingPauseMs);
  }
}

bool UserAllowsClosing() {
  const std::wstring update = GetString(L"update");
  // Only the second button counts as a refusal. The close button is disabled in a question box, so
  // any other answer allows closing.
  return ShowQuestionBox(GetMainWindowHandle(), update.c_str(), GetString(L"box_close_tool").c_str(),
                         update.c_str(), GetString(L"cancel").c_str()) != kAnswerSecondButton;
}

void AskProductToQuit() {
  HWND window = FindWindowW(ProductWindowClass, ProductDisplayName);
  if (!window) return;
  PostMessageW(window, WM_QUIT, 0, 0);
  Sleep(kAfterQuitMessageMs);
}

void TerminateProduct(const std::wstring& product_path) {
  const DWORD id = FindProcessByPath(product_path);
  if (id != 0) TerminateProcessById(id);
  Sleep(kAfterTerminationMs);
}

}  // namespace

int CloseProduct(const std::wstring& product_path) {
  WaitForProductToEnd(product_path);
  // Six checks in all: attempt 0 asks the user and posts the quit message, attempts 1 to 4
  // terminate, and attempt 5 only checks once more.
  for (int attempt = 0; attempt <= kLastAttempt; ++attempt) {
    if (FindProcessByPath(product_path) == 0) return UPDATE_OK;
    if (attempt == 0) {
      // The user is asked only once; later attempts terminate without asking.
      if (!UserAllowsClosing()) return UPDATE_CANCELLED;
      AskProductToQuit();
    } else if (attempt < kLastAttempt) {
      TerminateProduct(product_path);
    }
  }
  return UPDATE_PRODUCT_NOT_CLOSED;
}
