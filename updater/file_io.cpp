/*
 * Reads and writes whole files through handles that close themselves. All three functions open
 * with the same sharing and flags and make a single ReadFile or WriteFile call. Failures come back
 * as an empty string or false.
 */
#include "updater/file_io.h"

#include <windows.h>

#include <new>

#include "common/unique_handle.h"

namespace {

UniqueHandle OpenFile(const wchar_t* path, DWORD access, DWORD disposition) {
  // FILE_SHARE_READ lets other readers in but refuses writers while this handle is open; the
  // sequential-scan flag hints read-ahead.
  return AdoptHandle(CreateFileW(path, access, FILE_SHARE_READ, nullptr, disposition,
                                 FILE_FLAG_SEQUENTIAL_SCAN | FILE_ATTRIBUTE_NORMAL, nullptr));
}

}  // namespace

std::string ReadWholeFile(const wchar_t* path) {
  UniqueHandle file = OpenFile(path, GENERIC_READ, OPEN_EXISTING);
  if (!file) return std::string();
  const DWORD size = GetFileSize(file.get(), nullptr);
  // The nothrow form gives null instead of throwing when size bytes cannot be allocated.
  std::unique_ptr<char[]> bytes(new (std::nothrow) char[size]);
  if (!bytes) return std::string();
  DWORD read = 0;
  if (!ReadFile(file.get(), bytes.get(), size, &read, nullptr)) return std::string();
  // Only the bytes actually read are kept.
  return std::string(bytes.get(), read);
}

std::string ReadFileStart(const wchar_t* path, unsigned long max_bytes) {
  UniqueHandle file = OpenFile(path, GENERIC_READ, OPEN_EXISTING);
  if (!file) return std::string();
  // The buffer is sized up front and trimmed to the bytes read below.
  std::string bytes(max_bytes, '\0');
  DWORD read = 0;
  if (!ReadFile(file.get(), &bytes[0], max_bytes, &read, nullptr)) return std::string();
  bytes.resize(read);
  return bytes;
}

bool WriteWholeFile(const wchar_t* path, const std::string& bytes) {
  UniqueHandle file = OpenFile(path, GENERIC_READ | GENERIC_WRITE, CREATE_ALWAYS);
  if (!file) return false;
  DWORD written = 0;
  const BOOL ok = WriteFile(file.get(), bytes.data(), static_cast<DWORD>(bytes.size()), &written,
                            nullptr);
  // A short write returns false, but the file keeps what was written.
  return ok && written == bytes.size();
}
