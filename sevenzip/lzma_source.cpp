/*
 * Wraps the SDK's LZMA and LZMA2 decoders as a ByteSource. Init builds the probability state from
 * the coder properties and allocates a dictionary buffer that doubles as the output ring. Next
 * decodes at most kStep bytes at the current dictionary position, hands out that stretch, and
 * wraps to the start once the buffer is full. DecodeUntil drives the decoder, pulls packed pieces
 * from the input as needed, and turns stalls and early end marks into errors.
 */
#include "sevenzip/lzma_source.h"

#include <algorithm>
#include <new>

#include "Alloc.h"

namespace SevenZip {

namespace {

// Output handed out per Next at most, and the smallest dictionary buffer.
constexpr SizeT kStep = 1 << 20;

}  // namespace

LzmaSource::LzmaSource(Method method, uint64_t unpackSize, std::unique_ptr<ByteSource> input)
    : m_method(method), m_remaining(unpackSize), m_input(std::move(input)) {
  Lzma2Dec_CONSTRUCT(&m_state);
}

LzmaSource::~LzmaSource() { Lzma2Dec_FreeProbs(&m_state, &g_Alloc); }

SRes LzmaSource::AllocateProbs(const Byte* props, unsigned propsSize) {
  if (m_method == Method::kLzma) return LzmaDec_AllocateProbs(&m_state.decoder, props, propsSize, &g_Alloc);
  // LZMA2 properties are exactly one byte, so any other size is rejected before the SDK sees it.
  if (propsSize != 1) return SZ_ERROR_UNSUPPORTED;
  return Lzma2Dec_AllocateProbs(&m_state, props[0], &g_Alloc);
}

SRes LzmaSource::Init(const Byte* props, unsigned propsSize) {
  const SRes res = AllocateProbs(props, propsSize);
  if (res != SZ_OK) return res;
  // The buffer is at least kStep, at most the unpack size, and never 0 bytes. A 64 KiB dictionary
  // with 5 MiB to unpack gets 1 MiB; a 16 MiB dictionary with 3 MiB gets 3 MiB.
  const uint64_t wanted = std::max<uint64_t>(m_state.decoder.prop.dicSize, kStep);
  const SizeT size = static_cast<SizeT>(std::max<uint64_t>(1, std::min(wanted, m_remaining)));
  m_dictionary.reset(new (std::nothrow) Byte[size]);
  if (!m_dictionary) return SZ_ERROR_MEM;
  // The SDK decodes straight into this buffer, so Next can hand out slices of it without copying.
  m_state.decoder.dic = m_dictionary.get();
  m_state.decoder.dicBufSize = size;
  if (m_method == Method::kLzma) {
    LzmaDec_Init(&m_state.decoder);
  } else {
    Lzma2Dec_Init(&m_state);
  }
  return SZ_OK;
}

SRes LzmaSource::Decode(SizeT dicLimit, SizeT* inProcessed, ELzmaStatus* status) {
  *inProcessed = m_inSize;
  if (m_method == Method::kLzma) {
    return LzmaDec_DecodeToDic(&m_state.decoder, dicLimit, m_in, inProcessed, LZMA_FINISH_ANY, status);
  }
  return Lzma2Dec_DecodeToDic(&m_state, dicLimit, m_in, inProcessed, LZMA_FINISH_ANY, status);
}

// Decodes until the dictionary position reaches |dicLimit|, pulling packed
// input as the decoder needs it.
SRes LzmaSource::DecodeUntil(SizeT dicLimit) {
  CLzmaDec& decoder = m_state.decoder;
  while (decoder.dicPos < dicLimit) {
    if (m_inSize == 0 && !m_inputEnded) {
      const SRes res = m_input->Next(&m_in, &m_inSize);
      if (res != SZ_OK) return res;
      m_inputEnded = m_inSize == 0;
    }
    const SizeT before = decoder.dicPos;
    SizeT inProcessed = 0;
    ELzmaStatus status = LZMA_STATUS_NOT_SPECIFIED;
    const SRes res = Decode(dicLimit, &inProcessed, &status);
    m_in += inProcessed;
    m_inSize -= inProcessed;
    if (res != SZ_OK) return res;
    // An end mark before the limit means the stream ends short of the unpack size.
    if (decoder.dicPos < dicLimit && status == LZMA_STATUS_FINISHED_WITH_MARK) return SZ_ERROR_DATA;
    // No input consumed and no output made is a stall: either the packed input has run out, or the
    // decoder refuses bytes it still has.
    if (inProcessed == 0 && decoder.dicPos == before) {
      if (m_inputEnded) return SZ_ERROR_INPUT_EOF;
      if (m_inSize != 0) return SZ_ERROR_DATA;
    }
  }
  return SZ_OK;
}

SRes LzmaSource::Next(const Byte** data, size_t* size) {
  CLzmaDec& decoder = m_state.decoder;
  // Once the last stretch reached the buffer's end, decoding restarts at offset 0, overwriting
  // what the previous call handed out.
  if (decoder.dicPos == decoder.dicBufSize) decoder.dicPos = 0;
  const SizeT start = decoder.dicPos;
  *data = decoder.dic + start;
  *size = 0;
  if (m_remaining == 0) return SZ_OK;
  // The stretch stops at the buffer's end, at kStep and at the remainder. With a 3 MiB buffer and
  // dicPos at 2.5 MiB, at most 0.5 MiB is decoded.
  const SizeT room = std::min(decoder.dicBufSize - start, kStep);
  const SizeT wanted = static_cast<SizeT>(std::min<uint64_t>(room, m_remaining));
  const SRes res = DecodeUntil(start + wanted);
  if (res != SZ_OK) return res;
  *size = wanted;
  m_remaining -= wanted;
  return SZ_OK;
}

}  // namespace SevenZip
