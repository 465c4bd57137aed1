/*
 * Reads a link file through the shell's link object, loaded through its IPersistFile interface,
 * and copies the fields the installer sets into a plain struct; special folder paths come from the
 * shell as well.
 */
#include "link_reader.h"

#include <windows.h>
#include <objbase.h>
#include <shlobj.h>

namespace {

// Fills |info| from the loaded |link|.
void ReadLoadedLink(IShellLinkW* link, LinkInfo* info) {
  wchar_t text[MAX_PATH] = {};
  LPITEMIDLIST items = nullptr;
  // The target is taken from the item list and stays empty when the list cannot be turned into a
  // file-system path. The shell allocates the list, so it is freed with CoTaskMemFree.
  if (SUCCEEDED(link->GetIDList(&items)) && items) {
    SHGetPathFromIDListW(items, text);
    CoTaskMemFree(items);
  }
  info->target = text;
  // The buffer is cleared between reads so that a getter that fails leaves an empty field instead
  // of the previous one.
  text[0] = 0;
  link->GetWorkingDirectory(text, MAX_PATH);
  info->workingFolder = text;
  text[0] = 0;
  link->GetDescription(text, MAX_PATH);
  info->description = text;
  link->GetShowCmd(&info->showCommand);
}

}  // namespace

LinkInfo ReadLink(const std::wstring& path) {
  LinkInfo info;
  IShellLinkW* link = nullptr;
  if (FAILED(CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER, IID_IShellLinkW,
                              reinterpret_cast<void**>(&link))))
    return info;
  IPersistFile* file = nullptr;
  if (SUCCEEDED(link->QueryInterface(IID_IPersistFile, reinterpret_cast<void**>(&file)))) {
    if (SUCCEEDED(file->Load(path.c_str(), STGM_READ))) {
      // loaded is set only after Load succeeds, so a loaded link with empty fields can be told
      // apart from a link that failed to load.
      info.loaded = true;
      ReadLoadedLink(link, &info);
    }
    file->Release();
  }
  link->Release();
  return info;
}

std::wstring SpecialFolder(int csidl) {
  wchar_t path[MAX_PATH] = {};
  // If the call fails, the zeroed buffer is returned as an empty string.
  SHGetFolderPathW(nullptr, csidl, nullptr, 0, path);
  return path;
}
