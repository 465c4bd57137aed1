// One folder (solid block) of an archive decoded as a stream: its unpacked
// bytes are handed out in order, in pieces, and checked against the folder's
// CRC when the archive has one.
#pragma once

#include <cstdint>
#include <memory>

#include "7z.h"
#include "sevenzip/archive_file.h"
#include "sevenzip/byte_source.h"

namespace SevenZip {

class FolderDecoder {
 public:
  // Builds the coder chain of folder |folderIndex| of |archive| (see
  // BuildCoderChain) and starts decoding it ahead on a thread of its own
  // (SZ_ERROR_THREAD when none can be started). |archive| and |file| must
  // outlive the decoder.
  static SRes Open(const CSzArEx& archive, uint32_t folderIndex, ArchiveFile* file,
                   std::unique_ptr<FolderDecoder>* decoder);

  // Points |*data| at up to |maxSize| next unpacked bytes (at least one while
  // Remaining() is not 0). SZ_ERROR_DATA when the coders end early.
  SRes Take(uint64_t maxSize, const Byte** data, size_t* size);

  // Unpacked bytes not handed out yet.
  uint64_t Remaining() const { return m_remaining; }

  // Once Remaining() is 0: SZ_ERROR_CRC when the folder's CRC is known and
  // does not match, else SZ_OK.
  SRes Finish() const;

 private:
  FolderDecoder(std::unique_ptr<ByteSource> chain, uint64_t size, bool hasCrc, uint32_t crc);

  std::unique_ptr<ByteSource> m_chain;
  const Byte* m_piece = nullptr;
  size_t m_pieceSize = 0;
  uint64_t m_remaining;
  bool m_hasCrc;
  uint32_t m_expectedCrc;
  uint32_t m_crc;
};

}  // namespace SevenZip
