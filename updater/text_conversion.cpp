/*
 * Builds ANSI and OEM conversions by going through UTF-16 with the common encoding helpers.
 */
#include "updater/text_conversion.h"

#include <windows.h>

#include "common/text_encoding.h"

std::wstring AnsiToWide(const char* text) { return CodePageToWide(CP_ACP, text); }

std::string Utf8ToOem(const char* text) { return WideToOem(Utf8ToWide(text).c_str()); }

std::string AnsiToUtf8(const char* text) { return WideToUtf8(AnsiToWide(text).c_str()); }
