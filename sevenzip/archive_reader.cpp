/*
 * Wraps the 7z SDK's archive reader. Open opens the file, puts a 256 KiB look-ahead buffer over
 * it, builds the CRC table once per process and lets SzArEx_Open read the headers into m_archive.
 * Item copies one file's fields out of m_archive and marks which optional ones are present.
 * OpenFolder passes m_archive and an ArchiveFile over the same handle to FolderDecoder, whose
 * reads are counted. The destructor frees the header data and closes the file.
 */
#include "sevenzip/archive_reader.h"

#include <new>

#include "7zCrc.h"
#include "Alloc.h"
#include "sevenzip/extract_result.h"

namespace SevenZip {

namespace {

constexpr size_t kLookBufferSize = 1 << 18;

void MakeCrcTable() {
  // A function-local static, so the table is generated only once, on the first Open, even across
  // threads.
  static const bool made = (CrcGenerateTable(), true);
  (void)made;
}

bool ReadTime(const CSzBitUi64s& times, uint32_t index, FILETIME* time) {
  // Times are optional per item, so the defined bit is checked before the 64-bit value is split
  // into FILETIME's halves.
  if (!SzBitWithVals_Check(&times, index)) return false;
  time->dwLowDateTime = times.Vals[index].Low;
  time->dwHighDateTime = times.Vals[index].High;
  return true;
}

std::wstring ItemName(const CSzArEx& archive, uint32_t index) {
  // A null buffer asks for the length in UTF-16 units including the terminating zero, which is
  // then cut off. Example: "a.txt" gives 6 and ends as 5 characters.
  const size_t length = SzArEx_GetFileNameUtf16(&archive, index, nullptr);
  std::wstring name(length, L'\0');
  SzArEx_GetFileNameUtf16(&archive, index, reinterpret_cast<UInt16*>(&name[0]));
  name.resize(length ? length - 1 : 0);
  return name;
}

}  // namespace

ArchiveReader::ArchiveReader() {
  File_Construct(&m_file.file);
  SzArEx_Init(&m_archive);
}

ArchiveReader::~ArchiveReader() {
  SzArEx_Free(&m_archive, &g_Alloc);
  File_Close(&m_file.file);
}

int ArchiveReader::Open(const std::wstring& path) {
  if (InFile_OpenW(&m_file.file, path.c_str()) != 0) return kResultCannotOpen;
  // Allocation does not throw, so a failure maps to E_OUTOFMEMORY.
  m_lookBuffer.reset(new (std::nothrow) Byte[kLookBufferSize]);
  if (!m_lookBuffer) return static_cast<int>(E_OUTOFMEMORY);
  FileInStream_CreateVTable(&m_file);
  LookToRead2_CreateVTable(&m_look, False);
  m_look.buf = m_lookBuffer.get();
  m_look.bufSize = kLookBufferSize;
  m_look.realStream = &m_file.vt;
  LookToRead2_INIT(&m_look);
  MakeCrcTable();
  const SRes res = SzArEx_Open(&m_archive, &m_look.vt, &g_Alloc, &g_Alloc);
  // A memory failure is reported as such; every other SDK error counts as not an archive.
  if (res == SZ_ERROR_MEM) return static_cast<int>(E_OUTOFMEMORY);
  if (res != SZ_OK) return kResultNotArchive;
  // Created only after the headers are read, so BytesRead reports 0 until then and the header
  // reads are not counted.
  m_reads = std::make_unique<ArchiveFile>(m_file.file.handle);
  return kResultOk;
}

ArchiveItem ArchiveReader::Item(uint32_t index) const {
  ArchiveItem item;
  item.name = ItemName(m_archive, index);
  item.isFolder = SzArEx_IsDir(&m_archive, index);
  item.size = SzArEx_GetFileSize(&m_archive, index);
  item.folderIndex = m_archive.FileToFolder[index];
  item.hasData = item.folderIndex != static_cast<uint32_t>(-1);
  item.hasCrc = SzBitWithVals_Check(&m_archive.CRCs, index);
  if (item.hasCrc) item.crc = m_archive.CRCs.Vals[index];
  item.hasAttributes = SzBitWithVals_Check(&m_archive.Attribs, index);
  if (item.hasAttributes) item.attributes = m_archive.Attribs.Vals[index];
  item.hasModified = ReadTime(m_archive.MTime, index, &item.modified);
  item.hasCreated = ReadTime(m_archive.CTime, index, &item.created);
  return item;
}

SRes ArchiveReader::OpenFolder(uint32_t folderIndex, std::unique_ptr<FolderDecoder>* decoder) {
  return FolderDecoder::Open(m_archive, folderIndex, m_reads.get(), decoder);
}

}  // namespace SevenZip
