/*
 * Writes one of the program's own resources into a file.
 */
#include "installer/resource_file.h"

bool ExtractResourceToFile(const std::wstring& path, WORD id, const wchar_t* type) {
  // CREATE_ALWAYS truncates an existing file, so a failed lookup below still leaves it empty.
  HANDLE file = CreateFileW(path.c_str(), GENERIC_WRITE, FILE_SHARE_WRITE, nullptr, CREATE_ALWAYS,
                            FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return false;
  HMODULE module = GetModuleHandleW(nullptr);
  HRSRC found = FindResourceW(module, MAKEINTRESOURCEW(id), type);
  HGLOBAL loaded = found ? LoadResource(module, found) : nullptr;
  if (loaded) {
    DWORD written = 0;
    // The resource's whole size goes out in a single WriteFile, whose outcome and byte count are
    // not checked.
    WriteFile(file, LockResource(loaded), SizeofResource(module, found), &written, nullptr);
  }
  CloseHandle(file);
  return true;
}
