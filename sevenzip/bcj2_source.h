// The BCJ2 filter as a stream: merges its four inputs (main, call, jump and
// range-coder streams) into the original x86 code.
#pragma once

#include <array>
#include <cstdint>
#include <memory>

#include "Bcj2.h"
#include "sevenzip/byte_source.h"
#include "sevenzip/staging_buffer.h"

namespace SevenZip {

class Bcj2Source : public ByteSource {
 public:
  // |inputs| in the SDK's order: BCJ2_STREAM_MAIN, _CALL, _JUMP, _RC.
  // Produces |unpackSize| bytes.
  Bcj2Source(std::array<std::unique_ptr<ByteSource>, BCJ2_NUM_STREAMS> inputs, uint64_t unpackSize);

  // SZ_ERROR_MEM when the buffers cannot be had. Call once before Next.
  SRes Init();

  // SZ_ERROR_DATA when an input ends early or the streams do not fit.
  SRes Next(const Byte** data, size_t* size) override;

 private:
  SRes Refill(unsigned stream);
  SRes RefillPiece(ByteSource* source, unsigned stream);
  SRes RefillWords(StagingBuffer* words, unsigned stream);

  std::unique_ptr<ByteSource> m_main;
  std::unique_ptr<ByteSource> m_rangeCoder;
  StagingBuffer m_call;  // staged: the decoder reads whole aligned words
  StagingBuffer m_jump;
  uint64_t m_remaining;
  std::unique_ptr<Byte[]> m_output;
  CBcj2Dec m_decoder;
};

}  // namespace SevenZip
