/*
 * Converts between UTF-16 and narrow strings with the Windows code-page calls. Each conversion
 * makes two passes: the first measures and the second writes.
 */
#include "common/text_encoding.h"

#include <windows.h>

namespace {

std::string WideToCodePage(UINT code_page, const wchar_t* text) {
  if (!text) return std::string();
  // A length of -1 makes the count include the terminating NUL: "ab" gives 3, and the resize below
  // drops the NUL, leaving 2.
  int size = WideCharToMultiByte(code_page, 0, text, -1, nullptr, 0, nullptr, nullptr);
  if (size <= 0) return std::string();
  std::string result(size, '\0');
  size = WideCharToMultiByte(code_page, 0, text, -1, &result[0], size, nullptr, nullptr);
  if (size <= 0) return std::string();
  result.resize(size - 1);
  return result;
}

}  // namespace

std::string WideToOem(const wchar_t* text) { return WideToCodePage(CP_OEMCP, text); }

std::string WideToUtf8(const wchar_t* text) { return WideToCodePage(CP_UTF8, text); }

std::wstring Utf8ToWide(const char* text) { return CodePageToWide(CP_UTF8, text); }

std::wstring CodePageToWide(unsigned code_page, const char* text) {
  if (!text) return std::wstring();
  // This is the same two-pass scheme as WideToCodePage: the measured size includes the NUL, which
  // the resize then removes.
  int size = MultiByteToWideChar(code_page, 0, text, -1, nullptr, 0);
  if (size <= 0) return std::wstring();
  std::wstring result(size, L'\0');
  size = MultiByteToWideChar(code_page, 0, text, -1, &result[0], size);
  if (size <= 0) return std::wstring();
  result.resize(size - 1);
  return result;
}
