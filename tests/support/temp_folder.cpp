/*
 * Gives each TempFolder a newly created folder under the Windows temporary folder and removes it,
 * with everything below it, when the object goes. The constructor tries names until one is created
 * or creation fails for a reason other than an existing folder. ForceDeleteTree walks the tree
 * depth first, clearing each entry's attributes before deleting it.
 */
#include "temp_folder.h"

#include <windows.h>

#include <gtest/gtest.h>

namespace test_support {

TempFolder::TempFolder() {
  wchar_t base[MAX_PATH];
  GetTempPathW(MAX_PATH, base);
  // Shared by every TempFolder in the process; with the process id it gives names such as
  // mstest-1234-1\, and InterlockedIncrement keeps two threads from taking the same number.
  static LONG counter = 0;
  for (;;) {
    wchar_t name[64];
    swprintf(name, 64, L"mstest-%lu-%ld\\", GetCurrentProcessId(),
             InterlockedIncrement(&counter));
    m_path = std::wstring(base) + name;
    if (CreateDirectoryW(m_path.c_str(), nullptr)) return;
    // An existing folder of that name only moves on to the next number; any other error fails the
    // test and leaves m_path naming a folder that was not created.
    if (GetLastError() != ERROR_ALREADY_EXISTS) {
      ADD_FAILURE() << "cannot create a temporary folder, error " << GetLastError();
      return;
    }
  }
}

TempFolder::~TempFolder() { ForceDeleteTree(m_path); }

void ForceDeleteTree(const std::wstring& folder) {
  std::wstring base = folder;
  if (!base.empty() && base.back() != L'\\') base += L'\\';
  WIN32_FIND_DATAW entry;
  HANDLE find = FindFirstFileW((base + L"*").c_str(), &entry);
  if (find != INVALID_HANDLE_VALUE) {
    do {
      std::wstring name = entry.cFileName;
      // Skipping these two entries keeps the recursion inside the tree.
      if (name == L"." || name == L"..") continue;
      std::wstring path = base + name;
      SetFileAttributesW(path.c_str(), FILE_ATTRIBUTE_NORMAL);
      if (entry.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)
        ForceDeleteTree(path);
      else
        DeleteFileW(path.c_str());
    } while (FindNextFileW(find, &entry));
    FindClose(find);
  }
  SetFileAttributesW(base.c_str(), FILE_ATTRIBUTE_NORMAL);
  RemoveDirectoryW(base.c_str());
}

}  // namespace test_support
