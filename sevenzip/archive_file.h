// Positioned reads from an open archive file, counting what was read.
#pragma once

#include <windows.h>

#include <atomic>
#include <cstddef>
#include <cstdint>

namespace SevenZip {

class ArchiveFile {
 public:
  // |handle| is a file opened for reading; the caller keeps it open and owns it.
  explicit ArchiveFile(HANDLE handle) : m_handle(handle) {}

  // Reads up to |size| bytes at |offset| into |buffer|; *read is 0 at the end
  // of the file. False when the read fails.
  bool ReadAt(uint64_t offset, void* buffer, size_t size, size_t* read);

  // Bytes read through ReadAt so far; may be asked from another thread than
  // the one that reads.
  uint64_t BytesRead() const { return m_bytesRead.load(std::memory_order_relaxed); }

 private:
  HANDLE m_handle;
  std::atomic<uint64_t> m_bytesRead{0};
};

}  // namespace SevenZip
