// Where the archives and inputs made at build time are, and small helpers
// that the wrapper tests share.
#pragma once

#include <windows.h>

#include <string>

#include "recording_callback.h"
#include "sevenzip/seven_zip_extractor.h"

// An archive that make_test_archives.py packed.
inline std::wstring TestArchive(const std::wstring& name) { return std::wstring(SEVENZIP_TEST_DATA) + name; }

// A file of the tree that the coder archives hold (|relative| uses "\").
inline std::wstring TreeInput(const std::wstring& relative) {
  return std::wstring(SEVENZIP_TEST_DATA) + L"tree\\" + relative;
}

// Extracts |archive| into |destination| with |callback|.
inline int Extract(const std::wstring& archive, const std::wstring& destination, RecordingCallback* callback) {
  SevenZip::SevenZipExtractor extractor;
  extractor.SetArchivePath(archive);
  return extractor.ExtractArchive(destination, callback);
}

inline DWORD Attributes(const std::wstring& path) { return GetFileAttributesW(path.c_str()); }
