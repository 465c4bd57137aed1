// The shell's folder chooser as the options page uses it.
#pragma once

#include <windows.h>

#include <string>

// Shows the folder chooser (edit box, new dialog style, file-system folders
// only) owned by |owner|, with |initial| preselected. Returns the chosen
// folder with a trailing backslash, or "" when the dialog is cancelled or
// yields no file-system folder. The chosen folder is remembered (at most
// 259 characters) as the next preselection until a caller passes another.
std::wstring BrowseForFolder(const std::wstring& initial, HWND owner);
