/*
 * Shows the shell's folder dialog with a folder preselected and returns the choice with a trailing
 * backslash. The file-scope buffer carries the preselection to the callback through lParam and
 * remembers the last choice.
 */
#include "installer/folder_chooser.h"

#include <shlobj.h>

namespace {

// The folder the next dialog preselects.
wchar_t LastBrowsedFolder[MAX_PATH] = {};

int CALLBACK BrowseForFolderCallback(HWND dialog, UINT message, LPARAM, LPARAM data) {
  // TRUE tells the dialog that data is a path string rather than an item list.
  if (message == BFFM_INITIALIZED) SendMessageW(dialog, BFFM_SETSELECTIONW, TRUE, data);
  return 0;
}

}  // namespace

std::wstring BrowseForFolder(const std::wstring& initial, HWND owner) {
  // lstrcpynW truncates to 259 characters plus the NUL.
  lstrcpynW(LastBrowsedFolder, initial.c_str(), MAX_PATH);
  BROWSEINFOW info{};
  info.hwndOwner = owner;
  info.lpszTitle = L"";
  info.ulFlags = BIF_RETURNONLYFSDIRS | BIF_EDITBOX | BIF_NEWDIALOGSTYLE;
  info.lpfn = BrowseForFolderCallback;
  info.lParam = reinterpret_cast<LPARAM>(LastBrowsedFolder);
  LPITEMIDLIST items = SHBrowseForFolderW(&info);
  if (!items) return std::wstring();
  wchar_t path[MAX_PATH] = {};
  BOOL found = SHGetPathFromIDListW(items, path);
  CoTaskMemFree(items);
  if (!found) return std::wstring();
  std::wstring chosen = path;
  // L"C:\\Games" becomes L"C:\\Games\\", while a drive root L"C:\\" keeps its single backslash.
  if (chosen.empty() || chosen.back() != L'\\') chosen += L'\\';
  lstrcpynW(LastBrowsedFolder, chosen.c_str(), MAX_PATH);
  return chosen;
}
