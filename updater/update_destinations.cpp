#include "updater/update_destinations.h"

#include <windows.h>

#include <string>

namespace {

// |path| as the file system resolves it; unchanged when it cannot be resolved.
std::wstring FullPath(const std::wstring& path) {
  const DWORD size = GetFullPathNameW(path.c_str(), 0, nullptr, nullptr);
  if (size == 0) return path;
  std::wstring full(size, L'\0');
  const DWORD length = GetFullPathNameW(path.c_str(), size, &full[0], nullptr);
  if (length == 0 || length >= size) return path;
  full.resize(length);
  return full;
}

bool SameFileName(const std::wstring& a, const std::wstring& b) {
  return CompareStringOrdinal(a.c_str(), static_cast<int>(a.size()), b.c_str(),
                              static_cast<int>(b.size()), TRUE) == CSTR_EQUAL;
}

}  // namespace

bool HasDuplicateDestination(const std::vector<FileItem>& files) {
  std::vector<std::wstring> seen;
  for (const FileItem& item : files) {
    const std::wstring destination = FullPath(item.path);
    for (const std::wstring& earlier : seen)
      if (SameFileName(destination, earlier)) return true;
    seen.push_back(destination);
  }
  return false;
}
