// Readers for the value syntax of layout attributes: numbers, "l,t,r,b"
// rectangles, "cx,cy" sizes, ARGB colours and booleans.
#pragma once

#include <windows.h>

#include <string>
#include <utility>
#include <vector>

namespace DuiLib {

// Leading white space and a sign allowed; reading stops at the first other
// character; 0 without digits.
int ParseInt(const wchar_t* text);

// "l,t,r,b" (spaces allowed); missing numbers are 0.
RECT ParseRect(const wchar_t* text);

// "cx,cy"; missing numbers are 0.
SIZE ParseSize(const wchar_t* text);

// "#AARRGGBB", "#RRGGBB" (opaque) or "0xAARRGGBB"; the result is 0xAARRGGBB.
// Anything else gives 0 (fully transparent: nothing is drawn).
DWORD ParseColor(const wchar_t* text);

// "true" (any case) or "1" is true; everything else false.
bool ParseBool(const wchar_t* text);

// Splits name="value" pairs (either quote kind) as used by the values of
// Default elements, e.g. L"width=\"20\" bkcolor='#FF000000'".
std::vector<std::pair<std::wstring, std::wstring>> ParseAttributeList(const wchar_t* text);

// True when |a| equals |b| without regard to case.
bool SameText(const wchar_t* a, const wchar_t* b);

}  // namespace DuiLib
