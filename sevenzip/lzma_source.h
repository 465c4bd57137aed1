// The LZMA and LZMA2 coders as a stream: decodes into a circular dictionary
// and hands out each decoded stretch of it.
#pragma once

#include <cstdint>
#include <memory>

#include "Lzma2Dec.h"
#include "sevenzip/byte_source.h"

namespace SevenZip {

class LzmaSource : public ByteSource {
 public:
  enum class Method { kLzma, kLzma2 };

  // Decodes |unpackSize| bytes of |method| from |input|.
  LzmaSource(Method method, uint64_t unpackSize, std::unique_ptr<ByteSource> input);
  ~LzmaSource() override;
  LzmaSource(const LzmaSource&) = delete;
  LzmaSource& operator=(const LzmaSource&) = delete;

  // Reads the coder's properties and allocates its state and dictionary
  // (the dictionary size, capped at the unpack size). SZ_ERROR_UNSUPPORTED
  // for bad properties, SZ_ERROR_MEM. Call once before Next.
  SRes Init(const Byte* props, unsigned propsSize);

  // SZ_ERROR_DATA when the data is damaged or ends before the unpack size,
  // SZ_ERROR_INPUT_EOF when the packed stream ends first.
  SRes Next(const Byte** data, size_t* size) override;

 private:
  SRes AllocateProbs(const Byte* props, unsigned propsSize);
  SRes DecodeUntil(SizeT dicLimit);
  SRes Decode(SizeT dicLimit, SizeT* inProcessed, ELzmaStatus* status);

  Method m_method;
  uint64_t m_remaining;
  std::unique_ptr<ByteSource> m_input;
  const Byte* m_in = nullptr;
  size_t m_inSize = 0;
  bool m_inputEnded = false;
  CLzma2Dec m_state;  // LZMA uses its inner decoder
  std::unique_ptr<Byte[]> m_dictionary;
};

}  // namespace SevenZip
