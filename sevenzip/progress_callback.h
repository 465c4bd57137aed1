// The extractor's progress interface: what it reports while it extracts an
// archive, and where the callee can stop it.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace SevenZip {

// A file moved aside by a rollback overwrite mode: where it was, where it went.
struct RollbackEntry {
  std::wstring originalPath;
  std::wstring backupPath;
};

// Operations in the order of the virtual table. SevenZipExtractor calls them
// on the thread that extracts, in this order: OnItemCount, [OnItemList],
// OnTotalSize, then per item OnItemStart, OnRatio (while its data is
// decoded), OnFileFinished, OnFileWritten, and OnDone at the end.
class ProgressCallback {
 public:
  // Once, after the archive is opened, with the number of items. True asks
  // for OnItemList before anything is extracted.
  virtual bool OnItemCount(uint32_t count) = 0;
  // Every item's relative path (Windows separators) and unpacked size, in
  // archive order. False ends the extraction with result 0, nothing extracted.
  virtual bool OnItemList(const std::vector<std::wstring>& paths,
                          const std::vector<uint64_t>& sizes) = 0;
  // Before the first item: the archive's path and the sum of item sizes.
  virtual void OnTotalSize(const std::wstring& path, uint64_t total) = 0;
  // While data is decoded: archive bytes read and item bytes written so far
  // in this extraction.
  virtual void OnRatio(uint64_t bytesRead, uint64_t bytesWritten) = 0;
  // After OnFileFinished returned true for an item (file or folder).
  virtual void OnFileWritten(const std::wstring& fullPath, uint64_t size) = 0;
  // Once the items have begun (after OnTotalSize): at the end, also after a
  // failure, with the archive's path, before the archive is closed.
  virtual void OnDone(const std::wstring& path) = 0;
  // Before an item is created. |destination| ends in a backslash; the callee
  // may change |relativePath| (an emptied one skips the item). False stops
  // the extraction with E_FAIL.
  virtual bool OnItemStart(const std::wstring& destination, std::wstring& relativePath,
                           bool isFolder) = 0;
  // After an item is complete: a file written with its times and attributes
  // set, or a folder created with its attributes set (folder times are set
  // at the end, once their files are in). False stops with E_FAIL.
  virtual bool OnFileFinished(const std::wstring& fullPath, uint64_t size) = 0;
  // Only in a rollback overwrite mode; SevenZipExtractor only replaces, so it
  // never calls this.
  virtual void OnRollbackEntry(const RollbackEntry& entry) = 0;

 protected:
  ~ProgressCallback() = default;
};

}  // namespace SevenZip
