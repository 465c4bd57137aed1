// The messages the update worker posts to the main window, and their posting
// routines. Every routine may run on any thread; each posts to the main
// window with wParam 0 and returns the result of PostMessageW (FALSE, and
// nothing left allocated, when there is no window or the post fails).
#pragma once

#include <windows.h>

#include <cstdarg>
#include <string>

namespace DuiLib {
class CWindowWnd;
}

constexpr UINT WM_UPDATE_PROGRESS = WM_APP + 1;   // lParam: 0..100
constexpr UINT WM_UPDATE_SPEED = WM_APP + 2;      // lParam: bytes per second, < 0 none
constexpr UINT WM_UPDATE_STATUS = WM_APP + 3;     // lParam: new'd CDuiString* or null
constexpr UINT WM_UPDATE_ERROR = WM_APP + 4;      // lParam: new'd CDuiString*
constexpr UINT WM_UPDATE_WARNING = WM_APP + 5;    // lParam: new'd CDuiString*
constexpr UINT WM_UPDATE_DONE_VIEW = WM_APP + 6;  // lParam: 2
constexpr UINT WM_UPDATE_FINISHED = WM_APP + 7;   // lParam: 2
constexpr UINT WM_UPDATE_SHOW = WM_APP + 8;
constexpr UINT WM_UPDATE_QUIT = WM_APP + 9;
constexpr UINT WM_UPDATE_PERCENT = WM_APP + 10;   // lParam: percent, < 0 none

// The updater's one main window; null when there is none (cleared when the
// window goes). The object belongs to the UI thread: other threads use
// GetMainWindowHandle instead of reading it.
extern DuiLib::CWindowWnd* MainWindowInstance;

// The main window's handle for any thread (posts, box owners); null before
// the window exists and once it is being destroyed.
HWND GetMainWindowHandle();

// Makes |window| the target of the posting routines (UI thread, once the
// window exists).
void AttachMainWindow(HWND window);

// Stops posting to |window| and frees the texts of the messages still
// queued for it (UI thread, while the window is being destroyed).
void DetachMainWindow(HWND window);

// The status line: |format| is converted to the OEM code page and applied,
// narrow printf style, to the arguments ("%s": OEM narrow strings, "%d":
// 32-bit ints); at most 1023 bytes, then back to UTF-16.
BOOL PostStatusText(const wchar_t* format, ...);

// The text PostStatusText posts for |format| and |args|.
std::wstring FormatStatusText(const wchar_t* format, va_list args);

// An error (warning) box on the UI thread, after which the window closes and
// the updater quits; |format| is applied to the arguments in UTF-16.
BOOL PostErrorBox(const wchar_t* format, ...);
BOOL PostWarningBox(const wchar_t* format, ...);

// WM_UPDATE_PROGRESS with |value| as lParam.
BOOL PostProgress(int value);
// WM_UPDATE_SPEED with lParam -1: no speed shown.
BOOL PostSpeedReset();
// WM_UPDATE_PERCENT with |value| as lParam.
BOOL PostPercent(int value);
// WM_UPDATE_DONE_VIEW with |value| as lParam.
BOOL PostDoneView(int value);
// |message| with |lparam|, for the messages without a routine of their own.
BOOL PostToMainWindow(UINT message, LPARAM lparam);
