/*
 * Converts Win32 errors and 7z SDK results into the HRESULT-style ints the extractor returns.
 * Damaged data of any kind, archive errors included, is reported as a CRC failure.
 */
#include "sevenzip/extract_result.h"

#include <windows.h>

#include "7zTypes.h"

namespace SevenZip {

int ResultFromWin32(uint32_t error) {
  return static_cast<int>(HRESULT_FROM_WIN32(error));
}

int ResultFromSdk(int sdkResult) {
  switch (sdkResult) {
    case SZ_ERROR_DATA:
    case SZ_ERROR_CRC:
    case SZ_ERROR_ARCHIVE:
      return ResultFromWin32(ERROR_CRC);
    case SZ_ERROR_INPUT_EOF:
      return ResultFromWin32(ERROR_HANDLE_EOF);
    case SZ_ERROR_READ:
      return ResultFromWin32(ERROR_READ_FAULT);
    case SZ_ERROR_UNSUPPORTED:
      return static_cast<int>(E_NOTIMPL);
    case SZ_ERROR_MEM:
      return static_cast<int>(E_OUTOFMEMORY);
    default:
      return static_cast<int>(E_FAIL);
  }
}

}  // namespace SevenZip
