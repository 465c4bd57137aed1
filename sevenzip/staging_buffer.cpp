/*
 * Copies pieces from a ByteSource into one buffer of fixed capacity, keeping the bytes not yet
 * taken at its front. m_piece and m_pieceSize hold what is left of the source's last piece between
 * Refill calls, so a piece larger than the free space is copied over several calls.
 */
#include "sevenzip/staging_buffer.h"

#include <algorithm>
#include <cstring>
#include <new>

namespace SevenZip {

StagingBuffer::StagingBuffer(std::unique_ptr<ByteSource> source, size_t capacity)
    : m_source(std::move(source)), m_capacity(capacity) {}

SRes StagingBuffer::Init() {
  m_buffer.reset(new (std::nothrow) Byte[m_capacity]);
  return m_buffer ? SZ_OK : SZ_ERROR_MEM;
}

SRes StagingBuffer::Refill(size_t taken) {
  m_filled -= taken;
  memmove(m_buffer.get(), m_buffer.get() + taken, m_filled);
  while (m_filled < m_capacity && !m_ended) {
    if (m_pieceSize == 0) {
      const SRes res = m_source->Next(&m_piece, &m_pieceSize);
      if (res != SZ_OK) return res;
      // A zero-size piece marks the end; the loop then stops with whatever has been filled.
      m_ended = m_pieceSize == 0;
    }
    const size_t count = std::min(m_pieceSize, m_capacity - m_filled);
    memcpy(m_buffer.get() + m_filled, m_piece, count);
    m_filled += count;
    m_piece += count;
    m_pieceSize -= count;
  }
  return SZ_OK;
}

}  // namespace SevenZip
