// A stream copied into a buffer of its own, for stages that need more of it
// at once than one piece, or bytes kept over from one piece to the next.
#pragma once

#include <cstddef>
#include <memory>

#include "sevenzip/byte_source.h"

namespace SevenZip {

class StagingBuffer {
 public:
  // Holds up to |capacity| bytes of |source|.
  StagingBuffer(std::unique_ptr<ByteSource> source, size_t capacity);

  // SZ_ERROR_MEM when the buffer cannot be had. Call once before Refill.
  SRes Init();

  // Drops the first |taken| bytes, moves the rest to the front and copies
  // more from the source until the buffer is full or the source has ended.
  SRes Refill(size_t taken);

  Byte* data() const { return m_buffer.get(); }
  size_t size() const { return m_filled; }
  // True once the source has ended: size() is all that is left.
  bool ended() const { return m_ended; }

 private:
  std::unique_ptr<ByteSource> m_source;
  size_t m_capacity;
  std::unique_ptr<Byte[]> m_buffer;
  size_t m_filled = 0;
  const Byte* m_piece = nullptr;
  size_t m_pieceSize = 0;
  bool m_ended = false;
};

}  // namespace SevenZip
