/*
 * Positions each read by its OVERLAPPED offset instead of seeking, and adds the bytes read to an
 * atomic counter for BytesRead.
 */
#include "sevenzip/archive_file.h"

#include <algorithm>

namespace SevenZip {

bool ArchiveFile::ReadAt(uint64_t offset, void* buffer, size_t size, size_t* read) {
  OVERLAPPED position = {};
  position.Offset = static_cast<DWORD>(offset);
  position.OffsetHigh = static_cast<DWORD>(offset >> 32);
  // The size is capped at 1 GiB so it fits a DWORD; a larger request comes back as a short read.
  const DWORD wanted = static_cast<DWORD>(std::min<size_t>(size, 1u << 30));
  DWORD got = 0;
  // ERROR_HANDLE_EOF counts as success with 0 bytes.
  if (!ReadFile(m_handle, buffer, wanted, &got, &position) && GetLastError() != ERROR_HANDLE_EOF) {
    return false;
  }
  *read = got;
  m_bytesRead.fetch_add(got, std::memory_order_relaxed);
  return true;
}

}  // namespace SevenZip
