// Puts an archive's items on disk: folders, and files written from their
// folder decoder's stream, with their times and attributes.
#pragma once

#include <windows.h>

#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "sevenzip/archive_reader.h"
#include "sevenzip/folder_decoder.h"
#include "sevenzip/progress_callback.h"

namespace SevenZip {

class ItemWriter {
 public:
  // |callback| hears OnRatio as data is written; |reader| counts the bytes
  // read. Both must outlive the writer.
  ItemWriter(ProgressCallback* callback, const ArchiveReader* reader);

  // Creates folder |path| and its missing parents and sets its attributes;
  // its times are set by RestoreFolderTimes. kResultFolderNotCreated when a
  // folder cannot be created (or a file stands in the way).
  int WriteFolderItem(const std::wstring& path, const ArchiveItem& item);

  // Writes |item| to file |path|, taking its data from |data| (null when the
  // item has none): creates the parent folders (kResultFolderNotCreated),
  // deletes an existing file, writes, checks the CRC, sets times and
  // attributes. File errors give HRESULT_FROM_WIN32 of the Win32 error, data
  // errors ResultFromSdk; a file that was not completed is deleted.
  int WriteFileItem(const std::wstring& path, const ArchiveItem& item, FolderDecoder* data);

  // Decodes and drops the data of an item that is not written.
  int SkipData(const ArchiveItem& item, FolderDecoder* data);

  // Sets the times of the folders written, now that their files are in them.
  void RestoreFolderTimes() const;

 private:
  struct FolderTimes {
    std::wstring path;
    ArchiveItem item;
  };

  bool MakeParentFolder(const std::wstring& path);
  int CopyData(const ArchiveItem& item, FolderDecoder* data, HANDLE file);
  int FillFile(HANDLE file, const ArchiveItem& item, FolderDecoder* data);

  ProgressCallback* m_callback;
  const ArchiveReader* m_reader;
  uint64_t m_bytesWritten = 0;
  std::vector<FolderTimes> m_folders;
  std::set<std::wstring> m_foldersMade;  // known to exist, as made or found
};

}  // namespace SevenZip
