/*
 * Keeps the main window's handle under a lock and posts updater messages to it from any thread,
 * passing heap-allocated texts through lParam. Posts land only after AttachMainWindow. Each post
 * checks the handle while holding the lock, so once DetachMainWindow clears it no new post
 * arrives, and its drain frees every text still queued.
 */
#include "updater/window_messages.h"

#include <cstdio>
#include <memory>
#include <mutex>

#include "common/text_encoding.h"
#include "kit/ui_string.h"

DuiLib::CWindowWnd* MainWindowInstance = nullptr;

namespace {

// Guards the target handle, so that no post lands between the window's
// detachment and its destruction.
std::mutex g_targetLock;
HWND g_target = nullptr;

BOOL PostLocked(UINT message, LPARAM lparam) {
  std::lock_guard<std::mutex> lock(g_targetLock);
  // The lock is held across PostMessageW so a detach cannot clear the handle between the check and
  // the post.
  return g_target ? PostMessageW(g_target, message, 0, lparam) : FALSE;
}

// Posts |text|; the window owns it once the post succeeds, else it is freed.
BOOL PostText(UINT message, std::unique_ptr<DuiLib::CDuiString> text) {
  const BOOL posted = PostLocked(message, reinterpret_cast<LPARAM>(text.get()));
  // Ownership passes to the window only on success; otherwise the unique_ptr frees the text.
  if (posted) text.release();
  return posted;
}

BOOL PostFormattedBox(UINT message, const wchar_t* format, va_list args) {
  auto text = std::make_unique<DuiLib::CDuiString>();
  text->FormatV(format, args);
  return PostText(message, std::move(text));
}

}  // namespace

HWND GetMainWindowHandle() {
  std::lock_guard<std::mutex> lock(g_targetLock);
  return g_target;
}

void AttachMainWindow(HWND window) {
  std::lock_guard<std::mutex> lock(g_targetLock);
  g_target = window;
}

void DetachMainWindow(HWND window) {
  {
    std::lock_guard<std::mutex> lock(g_targetLock);
    // Only the current target is cleared, so detaching an older window leaves a newer attachment
    // in place.
    if (g_target == window) g_target = nullptr;
  }
  MSG msg;
  // The range covers the three text-carrying messages (status, error, warning); deleting a null
  // status text does nothing.
  while (PeekMessageW(&msg, window, WM_UPDATE_STATUS, WM_UPDATE_WARNING, PM_REMOVE))
    delete reinterpret_cast<DuiLib::CDuiString*>(msg.lParam);
}

std::wstring FormatStatusText(const wchar_t* format, va_list args) {
  const std::string oem_format = WideToOem(format);
  char line[1024] = {};
  // The zeroed buffer and the 1023-byte limit keep the last byte a terminator even when the text
  // is truncated.
  _vsnprintf(line, sizeof line - 1, oem_format.c_str(), args);
  return CodePageToWide(CP_OEMCP, line);
}

BOOL PostStatusText(const wchar_t* format, ...) {
  va_list args;
  va_start(args, format);
  const std::wstring line = FormatStatusText(format, args);
  va_end(args);
  std::unique_ptr<DuiLib::CDuiString> text(new (std::nothrow) DuiLib::CDuiString(line));
  return PostText(WM_UPDATE_STATUS, std::move(text));
}

BOOL PostErrorBox(const wchar_t* format, ...) {
  va_list args;
  va_start(args, format);
  const BOOL posted = PostFormattedBox(WM_UPDATE_ERROR, format, args);
  va_end(args);
  return posted;
}

BOOL PostWarningBox(const wchar_t* format, ...) {
  va_list args;
  va_start(args, format);
  const BOOL posted = PostFormattedBox(WM_UPDATE_WARNING, format, args);
  va_end(args);
  return posted;
}

BOOL PostProgress(int value) { return PostLocked(WM_UPDATE_PROGRESS, value); }

BOOL PostSpeedReset() { return PostLocked(WM_UPDATE_SPEED, -1); }

BOOL PostPercent(int value) { return PostLocked(WM_UPDATE_PERCENT, value); }

BOOL PostDoneView(int value) { return PostLocked(WM_UPDATE_DONE_VIEW, value); }

BOOL PostToMainWindow(UINT message, LPARAM lparam) { return PostLocked(message, lparam); }
