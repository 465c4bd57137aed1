// An open 7z archive: its item table, read by the SDK, and the decoders of
// its folders.
#pragma once

#include <windows.h>

#include <cstdint>
#include <memory>
#include <string>

#include "7z.h"
#include "7zFile.h"
#include "sevenzip/archive_file.h"
#include "sevenzip/folder_decoder.h"

namespace SevenZip {

// One entry of the item table.
struct ArchiveItem {
  std::wstring name;  // as stored: UTF-16, "/" or "\" between folders
  bool isFolder = false;
  uint64_t size = 0;
  bool hasData = false;  // false for folders and empty files
  uint32_t folderIndex = 0;
  bool hasCrc = false;
  uint32_t crc = 0;
  bool hasAttributes = false;
  uint32_t attributes = 0;
  bool hasModified = false;
  FILETIME modified = {};
  bool hasCreated = false;
  FILETIME created = {};
};

class ArchiveReader {
 public:
  ArchiveReader();
  ~ArchiveReader();
  ArchiveReader(const ArchiveReader&) = delete;
  ArchiveReader& operator=(const ArchiveReader&) = delete;

  // Opens the archive at |path| and reads its headers. kResultOk,
  // kResultCannotOpen when the file cannot be opened, kResultNotArchive when
  // it is not a 7z archive or its headers are damaged, E_OUTOFMEMORY. Call once.
  int Open(const std::wstring& path);

  // After a successful Open: the number of items and each of them.
  uint32_t ItemCount() const { return m_archive.NumFiles; }
  ArchiveItem Item(uint32_t index) const;

  // A decoder for folder |folderIndex| (see FolderDecoder::Open).
  SRes OpenFolder(uint32_t folderIndex, std::unique_ptr<FolderDecoder>* decoder);

  // Packed bytes read by the folder decoders so far.
  uint64_t BytesRead() const { return m_reads ? m_reads->BytesRead() : 0; }

 private:
  CFileInStream m_file;
  CLookToRead2 m_look;
  std::unique_ptr<Byte[]> m_lookBuffer;
  CSzArEx m_archive;
  std::unique_ptr<ArchiveFile> m_reads;
};

}  // namespace SevenZip
