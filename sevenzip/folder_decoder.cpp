/*
 * Hands out one folder's unpacked bytes in bounded slices. Open builds the coder chain and puts a
 * ReadAheadSource in front of it, so decoding runs ahead of the consumer. Open also records the
 * folder's size and, when present, its CRC. Take cuts slices from the current piece and runs the
 * CRC over each, and Finish compares the digest once every byte is out.
 */
#include "sevenzip/folder_decoder.h"

#include <algorithm>

#include "7zCrc.h"
#include "sevenzip/coder_chain.h"
#include "sevenzip/read_ahead_source.h"

namespace SevenZip {

FolderDecoder::FolderDecoder(std::unique_ptr<ByteSource> chain, uint64_t size, bool hasCrc, uint32_t crc)
    : m_chain(std::move(chain)), m_remaining(size), m_hasCrc(hasCrc), m_expectedCrc(crc), m_crc(CRC_INIT_VAL) {}

SRes FolderDecoder::Open(const CSzArEx& archive, uint32_t folderIndex, ArchiveFile* file,
                         std::unique_ptr<FolderDecoder>* decoder) {
  std::unique_ptr<ByteSource> chain;
  SRes res = BuildCoderChain(archive.db, archive.dataPos, folderIndex, file, &chain);
  if (res != SZ_OK) return res;
  const uint64_t size = SzAr_GetFolderUnpackSize(&archive.db, folderIndex);
  auto readAhead = std::make_unique<ReadAheadSource>(std::move(chain), size);
  res = readAhead->Init();
  if (res != SZ_OK) return res;
  const bool hasCrc = SzBitWithVals_Check(&archive.db.FolderCRCs, folderIndex);
  decoder->reset(new FolderDecoder(std::move(readAhead), size, hasCrc,
                                   hasCrc ? archive.db.FolderCRCs.Vals[folderIndex] : 0));
  return SZ_OK;
}

SRes FolderDecoder::Take(uint64_t maxSize, const Byte** data, size_t* size) {
  // A new piece is fetched only when the last one is used up. An empty piece while bytes are still
  // owed is a data error; without that check, callers would loop on empty takes.
  if (m_pieceSize == 0 && m_remaining != 0) {
    const SRes res = m_chain->Next(&m_piece, &m_pieceSize);
    if (res != SZ_OK) return res;
    if (m_pieceSize == 0) return SZ_ERROR_DATA;
  }
  // The slice is the smallest of the caller's limit, the piece and the folder's remainder. With
  // maxSize 10, a 4-byte piece and 100 remaining, 4 bytes go out and the next call fetches a new
  // piece.
  const size_t count = static_cast<size_t>(std::min<uint64_t>({maxSize, m_pieceSize, m_remaining}));
  // The CRC covers exactly the bytes handed out, in order, so Finish checks what callers received.
  if (m_hasCrc) m_crc = CrcUpdate(m_crc, m_piece, count);
  *data = m_piece;
  *size = count;
  m_piece += count;
  m_pieceSize -= count;
  m_remaining -= count;
  return SZ_OK;
}

SRes FolderDecoder::Finish() const {
  return m_hasCrc && CRC_GET_DIGEST(m_crc) != m_expectedCrc ? SZ_ERROR_CRC : SZ_OK;
}

}  // namespace SevenZip
