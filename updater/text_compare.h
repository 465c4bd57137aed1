// Comparing the tails of UTF-16 texts.
#pragma once

#include <string>

// True when |text| ends in |suffix|, ignoring case (towlower); an empty
// suffix is true, one longer than |text| false.
bool EndsWithNoCase(const std::wstring& suffix, const std::wstring& text);

// Compares run A [begin_a, end_a) with the same number of units that end at
// |end_b|, walking backwards; with |ignore_case| both sides are lower-cased
// by towlower. True at the beginning of A (an empty A is true). Run B must
// be at least as long as run A.
bool CompareTailBackward(const wchar_t* end_a, const wchar_t* begin_a, const wchar_t* end_b,
                         bool ignore_case);

// The same comparison as CompareTailBackward, through a second entry with
// the same arguments; forwards to it.
bool CompareTailBackwardW(const wchar_t* end_a, const wchar_t* begin_a, const wchar_t* end_b,
                          bool ignore_case);
