// What the main window and the install worker share: the install record, the
// window messages the worker posts, and the globals both read.
#pragma once

#include <windows.h>

#include <atomic>
#include <string>

namespace DuiLib {
class CWindowWnd;
}

// One installation, created by the window when the install starts, owned by
// the worker until it posts it back in WM_INSTALL_FINISHED.
struct InstallParams {
  unsigned char createStartMenuShortcuts = 1;
  std::wstring installFolder;   // trailing backslash
  std::wstring previousFolder;  // "" or an earlier install folder, trailing backslash
  std::wstring userDataFolder;  // handed to the product; kept when previousFolder is deleted
  int result = 0;               // 0 installed, anything else failed
  std::wstring errorText;
};

constexpr UINT WM_INSTALL_PROGRESS = WM_USER + 100;     // wParam: whole percent
constexpr UINT WM_INSTALL_STATUS = WM_USER + 101;       // lParam: new'd CDuiString* or null
constexpr UINT WM_INSTALL_FINISHED = WM_USER + 102;     // lParam: the InstallParams*
constexpr UINT WM_SHOW_USER_AGREEMENT = WM_USER + 103;
constexpr UINT WM_SHOW_PRIVACY_POLICY = WM_USER + 107;

// The one main window; null until it is constructed.
extern DuiLib::CWindowWnd* MainWindowInstance;

// 1 once the main window has been asked to close; posters then post nothing
// and free what they would have passed.
extern std::atomic<int> WindowClosedFlag;

// Posts |message| to the main window unless it is closed or gone; false when
// nothing was posted (the caller then still owns what |lparam| carries).
bool PostToMainWindow(UINT message, WPARAM wparam, LPARAM lparam);
