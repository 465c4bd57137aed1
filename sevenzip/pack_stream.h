// A packed stream of an archive: a byte range of the file, read in buffers.
#pragma once

#include <cstdint>
#include <memory>

#include "sevenzip/archive_file.h"
#include "sevenzip/byte_source.h"

namespace SevenZip {

class PackStream : public ByteSource {
 public:
  // The |size| bytes at |offset| of |file|, which must outlive the stream.
  PackStream(ArchiveFile* file, uint64_t offset, uint64_t size);

  // SZ_ERROR_MEM when the buffer cannot be had. Call once before Next.
  SRes Init();

  // SZ_ERROR_INPUT_EOF when the file ends inside the range, SZ_ERROR_READ
  // when a read fails.
  SRes Next(const Byte** data, size_t* size) override;

 private:
  ArchiveFile* m_file;
  uint64_t m_offset;
  uint64_t m_remaining;
  size_t m_bufferSize = 0;
  std::unique_ptr<Byte[]> m_buffer;
};

}  // namespace SevenZip
