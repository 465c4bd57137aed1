// One stage of a folder's coder chain: a stream handed out in pieces.
#pragma once

#include <cstddef>

#include "7zTypes.h"

namespace SevenZip {

class ByteSource {
 public:
  virtual ~ByteSource() = default;

  // Points |*data| at the next |*size| bytes of the stream, valid until the
  // next call; *size 0 means the stream has ended. Returns SZ_OK or an SDK
  // error (SZ_ERROR_DATA, SZ_ERROR_INPUT_EOF, SZ_ERROR_READ, ...).
  virtual SRes Next(const Byte** data, size_t* size) = 0;
};

}  // namespace SevenZip
