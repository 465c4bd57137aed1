// Conversions between UTF-16 text and narrow byte strings.
#pragma once

#include <string>

// |text| up to its first NUL in the system's OEM code page; characters the
// code page lacks become its default character. "" for null or on failure.
std::string WideToOem(const wchar_t* text);

// |text| up to its first NUL as UTF-8; ill-formed UTF-16 becomes U+FFFD.
// "" for null or on failure.
std::string WideToUtf8(const wchar_t* text);

// UTF-8 |text| up to its first NUL as UTF-16; ill-formed UTF-8 becomes
// U+FFFD. "" for null or on failure.
std::wstring Utf8ToWide(const char* text);

// |text| up to its first NUL, read in |code_page| (a Windows code page
// number such as CP_ACP), as UTF-16. "" for null or on failure.
std::wstring CodePageToWide(unsigned code_page, const char* text);
