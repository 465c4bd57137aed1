/*
 * Holds the globals shared by the main window and the install worker, and posts to the window only
 * while it exists and is not closing.
 */
#include "installer/install_params.h"

#include "kit/kit.h"

DuiLib::CWindowWnd* MainWindowInstance = nullptr;
std::atomic<int> WindowClosedFlag{0};

bool PostToMainWindow(UINT message, WPARAM wparam, LPARAM lparam) {
  // A closed flag or a missing window both make the post fail, so the caller keeps and frees
  // whatever lparam points to.
  if (WindowClosedFlag || !MainWindowInstance) return false;
  HWND window = MainWindowInstance->GetHWND();
  return window && PostMessageW(window, message, wparam, lparam);
}
