/*
 * Extracts an archive in two passes. ReadItemTable first gathers every item with its checked
 * relative path and size. Once the callback has seen that list and no path was unsafe, Extraction
 * walks the items in archive order. For each item it asks the callback, opens a decoder when the
 * item's data lies in a different folder from the previous one, and hands the item to ItemWriter
 * with that decoder. The open decoder and its folder index are the state carried from item to
 * item.
 */
#include "sevenzip/seven_zip_extractor.h"

#include <cstdint>
#include <memory>
#include <vector>

#include "sevenzip/archive_reader.h"
#include "sevenzip/folder_decoder.h"
#include "sevenzip/item_writer.h"
#include "sevenzip/safe_path.h"

namespace SevenZip {

namespace {

// Matches no real folder index, so the first item with data opens its folder.
constexpr uint32_t kNoFolder = static_cast<uint32_t>(-1);

std::wstring WithBackslash(std::wstring folder) {
  if (folder.empty() || (folder.back() != L'\\' && folder.back() != L'/')) folder += L'\\';
  return folder;
}

// The item table with each item's relative path; an unsafe path is kept as
// stored and marks the table unsafe.
struct ItemTable {
  std::vector<ArchiveItem> items;
  std::vector<std::wstring> paths;
  std::vector<uint64_t> sizes;
  uint64_t totalSize = 0;
  bool safe = true;
};

ItemTable ReadItemTable(const ArchiveReader& reader) {
  ItemTable table;
  for (uint32_t i = 0; i < reader.ItemCount(); ++i) {
    table.items.push_back(reader.Item(i));
    const ArchiveItem& item = table.items.back();
    std::wstring path = item.name;
    // The check is left of the && so it runs for every item; on failure |path| keeps the stored
    // name, which MakeSafeRelativePath leaves alone.
    table.safe = MakeSafeRelativePath(item.name, &path) && table.safe;
    table.paths.push_back(path);
    table.sizes.push_back(item.size);
    table.totalSize += item.size;
  }
  return table;
}

// One pass over the items of an open archive, in archive order.
class Extraction {
 public:
  Extraction(ArchiveReader* reader, const std::wstring& destination, ProgressCallback* callback)
      : m_reader(reader), m_destination(destination), m_callback(callback), m_writer(callback, reader) {}

  int Run(const ItemTable& table) {
    for (size_t i = 0; i < table.items.size(); ++i) {
      const int result = ExtractItem(table.items[i], table.paths[i]);
      if (result != kResultOk) return result;
    }
    m_writer.RestoreFolderTimes();
    return kResultOk;
  }

 private:
  int ExtractItem(const ArchiveItem& item, const std::wstring& relative) {
    std::wstring path = relative;
    // The callback may rewrite |path|; the folder is still selected for an item it empties, so
    // SkipData gets that folder's decoder.
    if (!m_callback->OnItemStart(m_destination, path, item.isFolder)) return kResultRefused;
    const int result = SelectFolder(item);
    if (result != kResultOk) return result;
    if (path.empty()) return m_writer.SkipData(item, m_decoder.get());
    // Only a path the callback changed is checked again; the stored one already passed in
    // ReadItemTable.
    if (path != relative && !MakeSafeRelativePath(path, &path)) return kResultUnsafePath;
    return PutItem(m_destination + path, item);
  }

  // Opens the decoder of the item's folder when the item starts a new one.
  int SelectFolder(const ArchiveItem& item) {
    if (!item.hasData || item.folderIndex == m_folder) return kResultOk;
    // The old decoder is released before the next is opened, so one folder's decoder is held at a
    // time.
    m_decoder.reset();
    m_folder = item.folderIndex;
    const SRes res = m_reader->OpenFolder(m_folder, &m_decoder);
    return res == SZ_OK ? kResultOk : ResultFromSdk(res);
  }

  int PutItem(const std::wstring& path, const ArchiveItem& item) {
    const int result = item.isFolder ? m_writer.WriteFolderItem(path, item)
                                     : m_writer.WriteFileItem(path, item, m_decoder.get());
    if (result != kResultOk) return result;
    if (!m_callback->OnFileFinished(path, item.size)) return kResultRefused;
    m_callback->OnFileWritten(path, item.size);
    return kResultOk;
  }

  ArchiveReader* m_reader;
  std::wstring m_destination;
  ProgressCallback* m_callback;
  ItemWriter m_writer;
  std::unique_ptr<FolderDecoder> m_decoder;
  uint32_t m_folder = kNoFolder;
};

}  // namespace

int SevenZipExtractor::ExtractArchive(const std::wstring& destination, ProgressCallback* callback) const {
  ArchiveReader reader;
  const int opened = reader.Open(m_archivePath);
  if (opened != kResultOk) return opened;
  const ItemTable table = ReadItemTable(reader);
  // Only when OnItemCount returns true is the list offered; a false from OnItemList then ends with
  // kResultOk before anything is written.
  if (callback->OnItemCount(reader.ItemCount()) && !callback->OnItemList(table.paths, table.sizes)) {
    return kResultOk;
  }
  // Comes after the list was offered, so nothing is written for an archive holding even one unsafe
  // path.
  if (!table.safe) return kResultUnsafePath;
  callback->OnTotalSize(m_archivePath, table.totalSize);
  const int result = Extraction(&reader, WithBackslash(destination), callback).Run(table);
  callback->OnDone(m_archivePath);
  return result;
}

}  // namespace SevenZip
