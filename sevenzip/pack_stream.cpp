/*
 * Reads one byte range of the archive file front to back into a single reusable buffer and hands
 * out each read as the next piece. The buffer holds the smaller of 1 MiB and the range, and at
 * least one byte. Offset and count advance by what ReadAt actually returned, so short reads simply
 * give smaller pieces.
 */
#include "sevenzip/pack_stream.h"

#include <algorithm>
#include <new>

namespace SevenZip {

namespace {
constexpr size_t kReadSize = 1 << 20;
}  // namespace

PackStream::PackStream(ArchiveFile* file, uint64_t offset, uint64_t size)
    : m_file(file), m_offset(offset), m_remaining(size) {}

SRes PackStream::Init() {
  m_bufferSize = static_cast<size_t>(std::max<uint64_t>(1, std::min<uint64_t>(kReadSize, m_remaining)));
  m_buffer.reset(new (std::nothrow) Byte[m_bufferSize]);
  return m_buffer ? SZ_OK : SZ_ERROR_MEM;
}

SRes PackStream::Next(const Byte** data, size_t* size) {
  *data = m_buffer.get();
  *size = 0;
  if (m_remaining == 0) return SZ_OK;
  const size_t wanted = static_cast<size_t>(std::min<uint64_t>(m_bufferSize, m_remaining));
  size_t read = 0;
  if (!m_file->ReadAt(m_offset, m_buffer.get(), wanted, &read)) return SZ_ERROR_READ;
  // A read that returns nothing before the range is done means the file is shorter than the
  // archive says.
  if (read == 0) return SZ_ERROR_INPUT_EOF;
  m_offset += read;
  m_remaining -= read;
  *size = read;
  return SZ_OK;
}

}  // namespace SevenZip
