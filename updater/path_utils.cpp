#include "updater/path_utils.h"

#include <windows.h>
#include <shlwapi.h>

#include "updater/product_names.h"

namespace {

wchar_t g_extension[1024];

}  // namespace

std::wstring GetModuleFolder() {
  wchar_t path[MAX_PATH] = {};
  if (!GetModuleFileNameW(nullptr, path, MAX_PATH)) return std::wstring();
  PathRemoveFileSpecW(path);
  return path;
}

std::wstring GetProductExePath(const wchar_t* folder) {
  if (!folder || !*folder) return std::wstring();
  std::wstring path = folder;
  if (path.back() != L'\\') path += L'\\';
  return path + ProductExeName;
}

std::wstring GetNameAfterLastBackslash(const wchar_t* path) {
  const wchar_t* last = path ? wcsrchr(path, L'\\') : nullptr;
  return last ? std::wstring(last + 1) : std::wstring();
}

std::wstring GetFolderBeforeLastBackslash(const wchar_t* path) {
  const wchar_t* last = path ? wcsrchr(path, L'\\') : nullptr;
  return last ? std::wstring(path, last) : std::wstring();
}

std::wstring GetNameAfterLastSeparator(const std::wstring& path) {
  const size_t last = path.find_last_of(L"\\/");
  return last == std::wstring::npos ? path : path.substr(last + 1);
}

const wchar_t* GetFileExtension(const wchar_t* path) {
  const wchar_t* dot = path ? wcsrchr(path, L'.') : nullptr;
  lstrcpynW(g_extension, dot ? dot + 1 : L"", ARRAYSIZE(g_extension));
  return g_extension;
}

std::wstring MakeUniqueFileName(const wchar_t* path) {
  if (!PathFileExistsW(path)) return path;
  const wchar_t* name = PathFindFileNameW(path);
  const wchar_t* extension = PathFindExtensionW(name);
  const std::wstring base(name, extension);
  // The folder is kept as given, its separator included. Cutting the name
  // off and joining with a backslash would give "C:\\a(1).txt" for "C:\a.txt"
  // (the root keeps its backslash) and "\a(1).txt", in the root of the
  // drive, for "a.txt".
  const std::wstring folder(path, name);
  for (int n = 1;; ++n) {
    const std::wstring candidate = folder + base + L"(" + std::to_wstring(n) + L")" + extension;
    if (!PathFileExistsW(candidate.c_str())) return candidate;
  }
}
