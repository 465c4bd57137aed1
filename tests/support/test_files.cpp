/*
 * Wraps Win32 file calls for tests and reports failures through gtest. WriteFileBytes and
 * ReadFileBytes each open, transfer and close a whole file in one call. PathExists checks a path.
 * TestOutputDir turns the build's Unix output path into a Wine drive path and creates that folder.
 */
#include "test_files.h"

#include <windows.h>
#include <shlwapi.h>

#include <cstdlib>

#include <gtest/gtest.h>

namespace test_support {

void WriteFileBytes(const std::wstring& path, const std::string& bytes) {
  HANDLE file = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                            FILE_ATTRIBUTE_NORMAL, nullptr);
  // ASSERT_NE returns from this void function when it fails, so WriteFile is never called with an
  // invalid handle.
  ASSERT_NE(file, INVALID_HANDLE_VALUE) << "cannot create file, error " << GetLastError();
  DWORD written = 0;
  BOOL ok = WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
  CloseHandle(file);
  ASSERT_TRUE(ok && written == bytes.size());
}

std::string ReadFileBytes(const std::wstring& path) {
  // The share flags let the file be read while another handle still has it open for reading or
  // writing.
  HANDLE file = CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE,
                            nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) {
    ADD_FAILURE() << "cannot open file, error " << GetLastError();
    return {};
  }
  std::string bytes;
  char chunk[65536];
  // The loop below appends chunks until ReadFile fails or reports zero bytes, which marks the end
  // of the file.
  DWORD got = 0;
  while (ReadFile(file, chunk, sizeof chunk, &got, nullptr) && got > 0) bytes.append(chunk, got);
  CloseHandle(file);
  return bytes;
}

bool PathExists(const std::wstring& path) { return PathFileExistsW(path.c_str()) != FALSE; }

std::wstring TestOutputDir() {
  // The build sets a Unix path; Wine shows the Unix root as drive Z:.
  const wchar_t* unix_dir = _wgetenv(L"TEST_OUTPUT_DIR");
  std::wstring dir;
  if (unix_dir && *unix_dir) {
    // For example /build/out becomes Z:/build/out, and the loop below turns it into Z:\build\out.
    dir = unix_dir[0] == L'/' ? std::wstring(L"Z:") + unix_dir : unix_dir;
    for (wchar_t& c : dir)
      if (c == L'/') c = L'\\';
  } else {
    wchar_t temp[MAX_PATH];
    GetTempPathW(MAX_PATH, temp);
    dir = temp;
  }
  if (dir.back() != L'\\') dir += L'\\';
  // Creating the folder each time is harmless when it already exists; the call then just fails.
  CreateDirectoryW(dir.c_str(), nullptr);
  return dir;
}

}  // namespace test_support
