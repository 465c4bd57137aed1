// printf-style formatting into fixed buffers, and byte counts for people.
#pragma once

#include <cstdint>
#include <string>

// Formats |format| (wide printf style, "%s" taking a wide string) into
// |buffer| of |size| characters, terminator included. Returns the number of
// characters written; -1 when the text does not fit, and then |buffer| holds
// it cut to size - 1 characters and a terminator (nothing for size 0).
int FormatToBuffer(wchar_t* buffer, int size, const wchar_t* format, ...);

// |count| with two decimals and its unit: "<n> B" below 1024, "<n> KB" below
// 1024^2, "<n> MB" below 1024^3, "<n> GB" above; a border value takes the
// larger unit. 1536 gives "1.50 KB".
std::wstring FormatByteCount(uint64_t count);
