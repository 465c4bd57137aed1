/*
 * Produces a BCJ2 folder's output by driving the SDK's Bcj2Dec over four inputs pulled from
 * ByteSources. Main and range-coder pieces go to the decoder as they arrive. Call and jump streams
 * pass through StagingBuffers so the decoder sees whole 4-byte words only. Init must run before
 * Next. Each Next fills up to 1 MiB of m_output and returns it, and the following call overwrites
 * that buffer. m_remaining caps the total at the folder's unpack size.
 */
#include "sevenzip/bcj2_source.h"

#include <algorithm>
#include <new>

namespace SevenZip {

namespace {
constexpr size_t kWordBufferSize = 1 << 16;
constexpr size_t kOutputSize = 1 << 20;
}  // namespace

Bcj2Source::Bcj2Source(std::array<std::unique_ptr<ByteSource>, BCJ2_NUM_STREAMS> inputs, uint64_t unpackSize)
    : m_main(std::move(inputs[BCJ2_STREAM_MAIN])),
      m_rangeCoder(std::move(inputs[BCJ2_STREAM_RC])),
      m_call(std::move(inputs[BCJ2_STREAM_CALL]), kWordBufferSize),
      m_jump(std::move(inputs[BCJ2_STREAM_JUMP]), kWordBufferSize),
      m_remaining(unpackSize) {}

SRes Bcj2Source::Init() {
  m_output.reset(new (std::nothrow) Byte[kOutputSize]);
  if (!m_output || m_call.Init() != SZ_OK || m_jump.Init() != SZ_OK) return SZ_ERROR_MEM;
  Bcj2Dec_Init(&m_decoder);
  // Every input starts empty, with buf equal to lim, so the decoder stops and names each stream
  // when it first needs data.
  for (unsigned i = 0; i < BCJ2_NUM_STREAMS; ++i) m_decoder.bufs[i] = m_decoder.lims[i] = m_output.get();
  m_decoder.bufs[BCJ2_STREAM_CALL] = m_decoder.lims[BCJ2_STREAM_CALL] = m_call.data();
  m_decoder.bufs[BCJ2_STREAM_JUMP] = m_decoder.lims[BCJ2_STREAM_JUMP] = m_jump.data();
  return SZ_OK;
}

SRes Bcj2Source::Refill(unsigned stream) {
  switch (stream) {
    case BCJ2_STREAM_MAIN:
      return RefillPiece(m_main.get(), stream);
    case BCJ2_STREAM_RC:
      return RefillPiece(m_rangeCoder.get(), stream);
    case BCJ2_STREAM_CALL:
      return RefillWords(&m_call, stream);
    default:
      return RefillWords(&m_jump, stream);
  }
}

// The decoder has taken all of the last piece: it gets the next one as is.
SRes Bcj2Source::RefillPiece(ByteSource* source, unsigned stream) {
  const Byte* data = nullptr;
  size_t size = 0;
  const SRes res = source->Next(&data, &size);
  if (res != SZ_OK) return res;
  // An empty piece means the source ended while the decoder still needed data.
  if (size == 0) return SZ_ERROR_DATA;
  m_decoder.bufs[stream] = data;
  m_decoder.lims[stream] = data + size;
  return SZ_OK;
}

// The decoder has taken every whole word; a split one is carried over.
SRes Bcj2Source::RefillWords(StagingBuffer* words, unsigned stream) {
  // Tells the buffer how many bytes the decoder took from its start.
  const SRes res = words->Refill(static_cast<size_t>(m_decoder.bufs[stream] - words->data()));
  if (res != SZ_OK) return res;
  // Only whole words are offered: 10 buffered bytes give 8.
  const size_t offered = words->size() & ~size_t{3};
  // Fewer than 4 bytes means the stream ended early or mid-word.
  if (offered == 0) return SZ_ERROR_DATA;
  m_decoder.bufs[stream] = words->data();
  m_decoder.lims[stream] = words->data() + offered;
  return SZ_OK;
}

SRes Bcj2Source::Next(const Byte** data, size_t* size) {
  // At most 1 MiB per call, less at the tail: with 1.5 MiB left, the calls give 1 MiB and then 0.5
  // MiB.
  const size_t wanted = static_cast<size_t>(std::min<uint64_t>(kOutputSize, m_remaining));
  m_decoder.dest = m_output.get();
  m_decoder.destLim = m_output.get() + wanted;
  while (m_decoder.dest != m_decoder.destLim) {
    const SRes res = Bcj2Dec_Decode(&m_decoder);
    if (res != SZ_OK) return res;
    // Decode returns when the output is full or an input runs dry; a full output ends the loop
    // without a refill.
    if (m_decoder.dest == m_decoder.destLim) break;
    // A state below BCJ2_NUM_STREAMS names the input that ran dry. Any other state while output is
    // still short cannot be refilled.
    if (m_decoder.state >= BCJ2_NUM_STREAMS) return SZ_ERROR_DATA;
    const SRes refill = Refill(m_decoder.state);
    if (refill != SZ_OK) return refill;
  }
  *data = m_output.get();
  *size = wanted;
  // Once m_remaining reaches 0, the loop is skipped and later calls return size 0.
  m_remaining -= wanted;
  return SZ_OK;
}

}  // namespace SevenZip
