// Code-page conversions beyond the common UTF-8 and OEM ones.
#pragma once

#include <string>

// |text| up to its first NUL, read in the system's ANSI code page, as
// UTF-16. "" for null or on failure.
std::wstring AnsiToWide(const char* text);

// UTF-8 |text| in the system's OEM code page (through UTF-16). "" for null.
std::string Utf8ToOem(const char* text);

// ANSI |text| as UTF-8 (through UTF-16). "" for null.
std::string AnsiToUtf8(const char* text);
