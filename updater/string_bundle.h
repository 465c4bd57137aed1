// The updater's texts: its string bundle (resource "LANG" 107), loaded once
// per process on first use.
#pragma once

#include <string>

// The text of |id| with leading and trailing white space removed; "" when
// the bundle lacks the id or could not be loaded.
std::wstring GetString(const std::wstring& id);

// GetString(|id|) used as a wide printf format for the arguments; the result
// is cut to 2047 characters.
std::wstring GetFormattedString(const wchar_t* id, ...);
