#include "sevenzip/x86_filter_source.h"

#include "Bra.h"

namespace SevenZip {

namespace {
constexpr size_t kBufferSize = 1 << 20;
}  // namespace

X86FilterSource::X86FilterSource(std::unique_ptr<ByteSource> input)
    : m_input(std::move(input), kBufferSize), m_state(Z7_BRANCH_CONV_ST_X86_STATE_INIT_VAL) {}

SRes X86FilterSource::Init() { return m_input.Init(); }

// Converts what the buffer holds; the converter leaves the last bytes of an
// instruction that may go on in the next piece for the next call.
SRes X86FilterSource::Next(const Byte** data, size_t* size) {
  const SRes res = m_input.Refill(m_handedOut);
  if (res != SZ_OK) return res;
  Byte* buffer = m_input.data();
  size_t converted = z7_BranchConvSt_X86_Dec(buffer, m_input.size(), m_position, &m_state) - buffer;
  if (m_input.ended()) converted = m_input.size();  // the stream's tail stays as it is
  m_position += static_cast<uint32_t>(converted);
  m_handedOut = converted;
  *data = buffer;
  *size = converted;
  return SZ_OK;
}

}  // namespace SevenZip
