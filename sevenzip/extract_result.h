// Results of SevenZipExtractor::ExtractArchive and how failures map to them.
#pragma once

#include <cstdint>

namespace SevenZip {

// Every item was written (or the item list stopped the extraction).
constexpr int kResultOk = 0;
// The file is not a 7z archive, or its headers are damaged or truncated.
constexpr int kResultNotArchive = 1;
// The archive file cannot be opened (ERROR_OPEN_FAILED).
constexpr int kResultCannotOpen = 110;
// An item's folder, or one of its parents, cannot be created (ERROR_CREATE_FAILED).
constexpr int kResultFolderNotCreated = 1631;
// A callback refused to go on (E_FAIL).
constexpr int kResultRefused = static_cast<int>(0x80004005);
// An item's path would leave the destination folder:
// HRESULT_FROM_WIN32(ERROR_BAD_PATHNAME).
constexpr int kResultUnsafePath = static_cast<int>(0x800700A1);

// HRESULT_FROM_WIN32(|error|): 0x80070000 combined with the Win32 error.
int ResultFromWin32(uint32_t error);

// The result for a failed SDK step (an SRes other than SZ_OK): data and CRC
// errors give HRESULT_FROM_WIN32(ERROR_CRC), a stream that ends early
// ERROR_HANDLE_EOF, a read failure ERROR_READ_FAULT, a coder this extractor
// does not read E_NOTIMPL, lack of memory E_OUTOFMEMORY, anything else E_FAIL.
int ResultFromSdk(int sdkResult);

}  // namespace SevenZip
