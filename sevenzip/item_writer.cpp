#include "sevenzip/item_writer.h"

#include "7zCrc.h"
#include "common/folder_tree.h"
#include "common/unique_handle.h"
#include "sevenzip/extract_result.h"

namespace SevenZip {

namespace {

constexpr DWORD kRestoredAttributes = FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_HIDDEN |
                                      FILE_ATTRIBUTE_SYSTEM | FILE_ATTRIBUTE_ARCHIVE |
                                      FILE_ATTRIBUTE_NOT_CONTENT_INDEXED;

bool IsFolder(const std::wstring& path) {
  const DWORD attributes = GetFileAttributesW(path.c_str());
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
}

// Creates the folders of every prefix of |path| that ends before a
// separator; true when the last of them is a folder afterwards.
bool CreateParents(const std::wstring& path) {
  const size_t last = path.find_last_of(L"\\/");
  return CreateDirectoryChain(path.c_str()) && (last == std::wstring::npos || IsFolder(path.substr(0, last)));
}

void SetAttributes(const std::wstring& path, const ArchiveItem& item) {
  if (!item.hasAttributes) return;
  const DWORD attributes = item.attributes & kRestoredAttributes;
  SetFileAttributesW(path.c_str(), attributes ? attributes : FILE_ATTRIBUTE_NORMAL);
}

void SetTimes(HANDLE file, const ArchiveItem& item) {
  SetFileTime(file, item.hasCreated ? &item.created : nullptr, nullptr,
              item.hasModified ? &item.modified : nullptr);
}

// A new file gets the item's attributes except read-only, which would stop
// the file from being deleted should its data turn out bad.
DWORD CreationAttributes(const ArchiveItem& item) {
  const DWORD attributes = item.hasAttributes ? item.attributes & kRestoredAttributes & ~FILE_ATTRIBUTE_READONLY : 0;
  return attributes ? attributes : FILE_ATTRIBUTE_NORMAL;
}

// True when a written file's attributes still differ from the item's: it is
// read-only, or lacks the archive bit that every new file gets.
bool NeedsAttributesAfterWriting(const ArchiveItem& item) {
  const DWORD attributes = item.attributes & kRestoredAttributes;
  return item.hasAttributes && ((attributes & FILE_ATTRIBUTE_READONLY) || !(attributes & FILE_ATTRIBUTE_ARCHIVE));
}

UniqueHandle CreateNewFile(const std::wstring& path, DWORD attributes) {
  return AdoptHandle(CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                 attributes | FILE_FLAG_SEQUENTIAL_SCAN, nullptr));
}

// Creates file |path| for |item|, deleting a file that is in the way.
int CreateItemFile(const std::wstring& path, const ArchiveItem& item, UniqueHandle* file) {
  *file = CreateNewFile(path, CreationAttributes(item));
  if (!*file && GetLastError() == ERROR_FILE_EXISTS) {
    if (!DeleteFileW(path.c_str())) return ResultFromWin32(GetLastError());
    *file = CreateNewFile(path, CreationAttributes(item));
  }
  return *file ? kResultOk : ResultFromWin32(GetLastError());
}

}  // namespace

ItemWriter::ItemWriter(ProgressCallback* callback, const ArchiveReader* reader)
    : m_callback(callback), m_reader(reader) {}

int ItemWriter::WriteFolderItem(const std::wstring& path, const ArchiveItem& item) {
  if (!MakeParentFolder(path + L"\\")) return kResultFolderNotCreated;
  SetAttributes(path, item);
  m_folders.push_back({path, item});
  return kResultOk;
}

int ItemWriter::WriteFileItem(const std::wstring& path, const ArchiveItem& item, FolderDecoder* data) {
  if (!MakeParentFolder(path)) return kResultFolderNotCreated;
  UniqueHandle file;
  const int created = CreateItemFile(path, item, &file);
  if (created != kResultOk) return created;
  const int result = FillFile(file.get(), item, data);
  file.reset();
  if (result != kResultOk) {
    DeleteFileW(path.c_str());
    return result;
  }
  if (NeedsAttributesAfterWriting(item)) SetAttributes(path, item);
  return kResultOk;
}

int ItemWriter::SkipData(const ArchiveItem& item, FolderDecoder* data) {
  return item.hasData ? CopyData(item, data, nullptr) : kResultOk;
}

void ItemWriter::RestoreFolderTimes() const {
  for (const FolderTimes& folder : m_folders) {
    const UniqueHandle handle =
        AdoptHandle(CreateFileW(folder.path.c_str(), FILE_WRITE_ATTRIBUTES,
                                FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
                                FILE_FLAG_BACKUP_SEMANTICS, nullptr));
    if (handle) SetTimes(handle.get(), folder.item);
  }
}

// Creates the folder that holds |path| and its missing parents, once per
// folder: a folder made or found before is taken as there.
bool ItemWriter::MakeParentFolder(const std::wstring& path) {
  const size_t last = path.find_last_of(L"\\/");
  if (last == std::wstring::npos) return true;
  const std::wstring parent = path.substr(0, last);
  if (m_foldersMade.count(parent)) return true;
  if (!CreateParents(path)) return false;
  m_foldersMade.insert(parent);
  return true;
}

// Writes the item's data into |file| and sets its times.
int ItemWriter::FillFile(HANDLE file, const ArchiveItem& item, FolderDecoder* data) {
  const int result = item.hasData ? CopyData(item, data, file) : kResultOk;
  if (result == kResultOk) SetTimes(file, item);
  return result;
}

// Moves the item's bytes from |data| to |file| (dropped when null), checks
// its CRC, and the folder's once its last byte is taken.
int ItemWriter::CopyData(const ArchiveItem& item, FolderDecoder* data, HANDLE file) {
  uint32_t crc = CRC_INIT_VAL;
  for (uint64_t left = item.size; left != 0;) {
    const Byte* piece = nullptr;
    size_t size = 0;
    const SRes res = data->Take(left, &piece, &size);
    if (res != SZ_OK) return ResultFromSdk(res);
    DWORD written = 0;
    if (file && (!::WriteFile(file, piece, static_cast<DWORD>(size), &written, nullptr) || written != size)) {
      return ResultFromWin32(GetLastError());
    }
    crc = CrcUpdate(crc, piece, size);
    left -= size;
    m_bytesWritten += written;
    m_callback->OnRatio(m_reader->BytesRead(), m_bytesWritten);
  }
  if (item.hasCrc && CRC_GET_DIGEST(crc) != item.crc) return ResultFromSdk(SZ_ERROR_CRC);
  const SRes folderCheck = data->Remaining() == 0 ? data->Finish() : SZ_OK;
  return folderCheck == SZ_OK ? kResultOk : ResultFromSdk(folderCheck);
}

}  // namespace SevenZip
