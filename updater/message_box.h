// The updater's modal, skinned message box. Each function builds a box on
// its own stack, runs it modally over |parent| (disabled for the run) and
// returns 6 for the first button, 7 for the second, 8 for the close button.
#pragma once

#include <windows.h>

// A box of |type| (low four bits: 0 one button, 4 two; icon bits 0x10 cross,
// 0x20 question mark, 0x30 exclamation mark, 0x100 tick) with the bundle's
// "ok" and "cancel" texts on its buttons.
int ShowMessageBox(HWND parent, const wchar_t* caption, const wchar_t* text, int type);

// The two-button question (type 0x34); its close button is disabled.
int ShowQuestionBox(HWND parent, const wchar_t* caption, const wchar_t* text,
                    const wchar_t* first, const wchar_t* second);

// A failure box (type 0x10) with a link button that opens the maker's web
// address and leaves the box open; |second| may be null for one button.
int ShowLinkMessageBox(HWND parent, const wchar_t* caption, const wchar_t* text,
                       const wchar_t* first, const wchar_t* second, const wchar_t* link);
