// The BCJ (x86) filter as a stream: undoes the branch conversion of its
// input in a buffer of its own.
#pragma once

#include <cstdint>
#include <memory>

#include "sevenzip/byte_source.h"
#include "sevenzip/staging_buffer.h"

namespace SevenZip {

class X86FilterSource : public ByteSource {
 public:
  explicit X86FilterSource(std::unique_ptr<ByteSource> input);

  // SZ_ERROR_MEM when the buffer cannot be had. Call once before Next.
  SRes Init();

  SRes Next(const Byte** data, size_t* size) override;

 private:
  StagingBuffer m_input;
  size_t m_handedOut = 0;  // bytes converted and handed out by the last Next
  uint32_t m_position = 0;
  uint32_t m_state;
};

}  // namespace SevenZip
