/*
 * Parses the text of layout attribute values with the C wide-string routines. A null input gives
 * 0, false or an empty list.
 */
#include "kit/attribute_values.h"

#include <cwchar>
#include <cwctype>

namespace DuiLib {

namespace {

// Reads the next integer of a comma list and moves |text| past its comma.
int NextListNumber(const wchar_t*& text) {
  // An exhausted list returns 0 without moving, so any later fields stay 0. For example, "1,2"
  // read as a rectangle gives 1,2,0,0.
  if (!text || !*text) return 0;
  wchar_t* end = nullptr;
  long value = wcstol(text, &end, 10);
  text = end;
  while (*text && *text != L',') ++text;
  if (*text == L',') ++text;
  return static_cast<int>(value);
}

void SkipSpaces(const wchar_t*& text) {
  while (*text && iswspace(*text)) ++text;
}

}  // namespace

int ParseInt(const wchar_t* text) {
  if (!text) return 0;
  return static_cast<int>(wcstol(text, nullptr, 10));
}

RECT ParseRect(const wchar_t* text) {
  RECT rect;
  rect.left = NextListNumber(text);
  rect.top = NextListNumber(text);
  rect.right = NextListNumber(text);
  rect.bottom = NextListNumber(text);
  return rect;
}

SIZE ParseSize(const wchar_t* text) {
  SIZE size;
  size.cx = NextListNumber(text);
  size.cy = NextListNumber(text);
  return size;
}

DWORD ParseColor(const wchar_t* text) {
  if (!text) return 0;
  SkipSpaces(text);
  if (*text == L'#') {
    ++text;
  } else if (text[0] == L'0' && (text[1] == L'x' || text[1] == L'X')) {
    text += 2;
  } else {
    return 0;
  }
  wchar_t* end = nullptr;
  unsigned long value = wcstoul(text, &end, 16);
  // The count of hex digits picks the form: 6 digits get alpha 0xFF and 8 digits are taken whole.
  // For example, "#336699" gives 0xFF336699, while "#369" gives 0.
  size_t digits = static_cast<size_t>(end - text);
  if (digits == 6) return 0xFF000000u | static_cast<DWORD>(value);
  if (digits == 8) return static_cast<DWORD>(value);
  return 0;
}

bool ParseBool(const wchar_t* text) {
  return text && (_wcsicmp(text, L"true") == 0 || wcscmp(text, L"1") == 0);
}

std::vector<std::pair<std::wstring, std::wstring>> ParseAttributeList(const wchar_t* text) {
  std::vector<std::pair<std::wstring, std::wstring>> pairs;
  if (!text) return pairs;
  for (;;) {
    SkipSpaces(text);
    const wchar_t* name_start = text;
    while (*text && *text != L'=' && !iswspace(*text)) ++text;
    std::wstring name(name_start, text);
    SkipSpaces(text);
    // A missing name or a missing '=' ends parsing, and the pairs read so far are kept.
    if (name.empty() || *text != L'=') break;
    ++text;
    SkipSpaces(text);
    wchar_t quote = *text;
    if (quote != L'"' && quote != L'\'') break;
    const wchar_t* value_start = ++text;
    while (*text && *text != quote) ++text;
    pairs.emplace_back(name, std::wstring(value_start, text));
    // An unclosed quote keeps the value up to the end of the text, then parsing stops.
    if (!*text) break;
    ++text;
  }
  return pairs;
}

bool SameText(const wchar_t* a, const wchar_t* b) {
  return a && b && _wcsicmp(a, b) == 0;
}

}  // namespace DuiLib
