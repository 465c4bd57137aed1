// Extracts a whole 7z archive into a folder, streaming each solid block
// straight into the output files.
#pragma once

#include <string>

#include "sevenzip/extract_result.h"
#include "sevenzip/progress_callback.h"

namespace SevenZip {

// Reads 7z archives with LZMA, LZMA2 or Copy coders, alone, behind the BCJ
// (x86) filter or under BCJ2, with plain or LZMA-compressed headers, without
// encryption. Its format is 7z and its overwrite mode is replace: an existing
// file is deleted before the item is written. Each solid block is decoded on
// a thread of its own, a few MiB ahead of the writes. Memory stays bounded by
// the coders' dictionaries plus a few buffers of 1 MiB, whatever the archive's size.
class SevenZipExtractor {
 public:
  // The archive that ExtractArchive reads.
  void SetArchivePath(const std::wstring& path) { m_archivePath = path; }

  // Extracts every item, in archive order, to |destination| (a folder; a
  // trailing backslash is added when missing) + the item's relative path,
  // creating folders as needed and restoring times and attributes; calls
  // |callback| (not null) as ProgressCallback describes. Returns kResultOk,
  // kResultCannotOpen, kResultNotArchive, kResultRefused when a callback says
  // false, kResultUnsafePath for an item whose path would leave the
  // destination (checked for every item before anything is written, and
  // again for a path the callback changed), kResultFolderNotCreated,
  // HRESULT_FROM_WIN32 of a file error, or ResultFromSdk of a data error.
  // Items written before a failure stay.
  int ExtractArchive(const std::wstring& destination, ProgressCallback* callback) const;

 private:
  std::wstring m_archivePath;
};

}  // namespace SevenZip
