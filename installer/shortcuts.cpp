/*
 * Creates shell links through the COM ShellLink object and finds the special folders that they go
 * into. CreateShortcut builds the link path and the object. SaveLink fills in the target, working
 * folder, description and show command, and saves the link through IPersistFile. GetSpecialFolder
 * turns a CSIDL id into a path for the folder helpers. CreateDesktopShortcut brackets its work
 * with CoInitialize and CoUninitialize, deletes the user's own desktop copy of the link and writes
 * the link to the all-users desktop.
 */
#include "installer/shortcuts.h"

#include <windows.h>
#include <objbase.h>
#include <shlobj.h>
#include <shlwapi.h>

#include <algorithm>

#include "installer/product_constants.h"
#include "installer/string_bundle.h"

namespace {

// The target's folder with its separator: up to the last "\", else the last "/".
std::wstring WorkingFolderOf(const std::wstring& target) {
  size_t end = target.rfind(L'\\');
  // For example, "C:/App/app.exe" gives "C:/App/", and a target with no separator at all gives "".
  if (end == std::wstring::npos) end = target.rfind(L'/');
  if (end == std::wstring::npos) return std::wstring();
  // The result is capped at MAX_PATH characters, separator included.
  return target.substr(0, std::min<size_t>(end + 1, MAX_PATH));
}

// The path of a special folder; false when it cannot be located or converted.
bool GetSpecialFolder(int csidl, std::wstring* folder) {
  LPITEMIDLIST items = nullptr;
  if (FAILED(SHGetSpecialFolderLocation(nullptr, csidl, &items))) return false;
  wchar_t path[MAX_PATH] = {};
  const BOOL converted = SHGetPathFromIDListW(items, path);
  // The item list is freed before the conversion result is checked, so both paths release it.
  CoTaskMemFree(items);
  if (!converted) return false;
  *folder = path;
  return true;
}

HRESULT SaveLink(IShellLinkW* link, const std::wstring& target, const wchar_t* description,
                 const std::wstring& linkPath) {
  IPersistFile* file = nullptr;
  HRESULT result = link->QueryInterface(IID_IPersistFile, reinterpret_cast<void**>(&file));
  if (FAILED(result)) return result;
  // The setters' results are not checked; only the save's result decides the return value.
  link->SetPath(target.c_str());
  link->SetWorkingDirectory(WorkingFolderOf(target).c_str());
  if (description) link->SetDescription(description);
  link->SetShowCmd(SW_SHOWNORMAL);
  result = file->Save(linkPath.c_str(), TRUE);
  file->Release();
  return result;
}

}  // namespace

bool CreateShortcut(const std::wstring& name, const std::wstring& target,
                    const wchar_t* description, const wchar_t* folder) {
  if (!folder) return false;
  const std::wstring linkPath = std::wstring(folder) + L"\\" + name;
  // A path of 260 characters or more is refused before any COM object is made.
  if (linkPath.size() >= MAX_PATH) return false;
  IShellLinkW* link = nullptr;
  if (FAILED(CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER, IID_IShellLinkW,
                              reinterpret_cast<void**>(&link))))
    return false;
  const HRESULT result = SaveLink(link, target, description, linkPath);
  link->Release();
  return SUCCEEDED(result);
}

bool GetCommonProgramsFolder(std::wstring* folder) {
  return GetSpecialFolder(CSIDL_COMMON_PROGRAMS, folder);
}

bool GetQuickLaunchFolder(std::wstring* folder) {
  if (!GetSpecialFolder(CSIDL_APPDATA, folder)) return false;
  *folder += L"\\Microsoft\\Internet Explorer\\Quick Launch";
  return true;
}

void CreateDesktopShortcut(const std::wstring& installFolder) {
  const std::wstring name = ClientName + L".lnk";
  // CreateShortcut below needs COM on this thread.
  CoInitialize(nullptr);
  std::wstring common;
  std::wstring user;
  if (GetSpecialFolder(CSIDL_DESKTOP, &user)) {
    const std::wstring oldLink = user + L"\\" + name;
    // The user's desktop and the all-users desktop are shown together, so an old per-user link of
    // the same name is removed first.
    if (PathFileExistsW(oldLink.c_str())) DeleteFileW(oldLink.c_str());
  }
  if (GetSpecialFolder(CSIDL_COMMON_DESKTOPDIRECTORY, &common)) {
    const std::wstring comment = GetString(L"DESKTOP_SHORTCUT_COMMENT");
    CreateShortcut(name, installFolder + ProductExeName, comment.c_str(), common.c_str());
  }
  CoUninitialize();
}
