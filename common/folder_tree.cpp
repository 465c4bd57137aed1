#include "common/folder_tree.h"

#include <windows.h>
#include <shlwapi.h>

namespace {

bool IsSeparator(wchar_t c) { return c == L'\\' || c == L'/'; }

bool IsDotEntry(const wchar_t* name) { return !wcscmp(name, L".") || !wcscmp(name, L".."); }

// |path| as a full path without a trailing backslash (a drive root keeps
// its own), for comparing folders.
std::wstring ComparablePath(const std::wstring& path) {
  std::wstring full = FullPath(path);
  while (full.size() > 3 && full.back() == L'\\') full.pop_back();
  return full;
}

// True when |path| is |folder| (a ComparablePath; "" for none) or lies in it.
bool IsSameOrInside(const std::wstring& path, const std::wstring& folder) {
  if (folder.empty()) return false;
  const std::wstring inner = ComparablePath(path);
  if (inner.size() < folder.size() ||
      CompareStringOrdinal(inner.c_str(), static_cast<int>(folder.size()), folder.c_str(),
                           static_cast<int>(folder.size()), TRUE) != CSTR_EQUAL)
    return false;
  return inner.size() == folder.size() || folder.back() == L'\\' || inner[folder.size()] == L'\\';
}

// True when |folder| is a junction or a directory link: its entries belong
// to the link's target, outside the tree.
bool IsReparsePoint(std::wstring folder) {
  if (!folder.empty() && IsSeparator(folder.back())) folder.pop_back();
  const DWORD attributes = GetFileAttributesW(folder.c_str());
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_REPARSE_POINT);
}

void DeleteTree(const std::wstring& folder, const std::wstring& kept);

// Empties |folder| but for |kept| (a ComparablePath; "" for none); false
// when it cannot be enumerated.
bool DeleteFolderEntries(const std::wstring& folder, const std::wstring& kept) {
  WIN32_FIND_DATAW entry;
  HANDLE find = FindFirstFileW((folder + L"\\*").c_str(), &entry);
  if (find == INVALID_HANDLE_VALUE) return false;
  do {
    if (IsDotEntry(entry.cFileName)) continue;
    const std::wstring path = folder + L"\\" + entry.cFileName;
    if (IsSameOrInside(path, kept)) continue;
    if (entry.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) {
      DeleteTree(path, kept);
      RemoveDirectoryW(path.c_str());  // also when it could not be listed
    } else if (!(entry.dwFileAttributes & (FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM))) {
      DeleteFileW(path.c_str());
    }
  } while (FindNextFileW(find, &entry));
  FindClose(find);
  return true;
}

// DeleteFolderTree of a |folder| that lies outside |kept|.
void DeleteTree(const std::wstring& folder, const std::wstring& kept) {
  if (folder.size() > 3 && !IsReparsePoint(folder) && !DeleteFolderEntries(folder, kept)) return;
  if (PathFileExistsW(folder.c_str())) RemoveDirectoryW(folder.c_str());
}

}  // namespace

std::wstring FullPath(const std::wstring& path) {
  const DWORD size = GetFullPathNameW(path.c_str(), 0, nullptr, nullptr);
  if (size == 0) return path;
  std::wstring full(size, L'\0');
  const DWORD length = GetFullPathNameW(path.c_str(), size, &full[0], nullptr);
  if (length == 0 || length >= size) return path;
  full.resize(length);
  return full;
}

int CreateDirectoryChain(const wchar_t* path) {
  if (!*path) return 0;
  for (size_t i = 0; path[i]; ++i) {
    if (!IsSeparator(path[i])) continue;
    const std::wstring prefix(path, i);
    if (!PathFileExistsW(prefix.c_str()) && !CreateDirectoryW(prefix.c_str(), nullptr)) return 0;
  }
  return 1;
}

void DeleteFolderTree(const std::wstring& folder, const std::wstring& kept) {
  const std::wstring keptPath = kept.empty() ? kept : ComparablePath(kept);
  if (!IsSameOrInside(folder, keptPath)) DeleteTree(folder, keptPath);
}
