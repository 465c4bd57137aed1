/*
 * Parses an image string into an ImageSpec. Text with no "=" is a bare file name, trimmed of
 * surrounding whitespace. Otherwise NextPair reads key=value pairs from left to right, and
 * ApplyPair stores the known keys and ignores the rest.
 */
#include "kit/image_string.h"

#include <cwchar>
#include <cwctype>

#include "kit/attribute_values.h"

namespace DuiLib {

namespace {

void SkipSpaces(const wchar_t*& text) {
  while (*text && iswspace(*text)) ++text;
}

// Reads one key='value' (or key="value", or key=value) pair.
bool NextPair(const wchar_t*& text, std::wstring* key, std::wstring* value) {
  SkipSpaces(text);
  const wchar_t* key_start = text;
  while (*text && *text != L'=' && !iswspace(*text)) ++text;
  key->assign(key_start, text);
  SkipSpaces(text);
  // An empty key or a missing "=" ends the parse, and any pairs after it are dropped.
  if (key->empty() || *text != L'=') return false;
  ++text;
  SkipSpaces(text);
  wchar_t quote = (*text == L'\'' || *text == L'"') ? *text++ : 0;
  const wchar_t* value_start = text;
  while (*text && (quote ? *text != quote : !iswspace(*text))) ++text;
  value->assign(value_start, text);
  if (quote && *text) ++text;
  return true;
}

void ApplyPair(const std::wstring& key, const std::wstring& value, ImageSpec* spec) {
  const wchar_t* k = key.c_str();
  if (SameText(k, L"file") || SameText(k, L"res")) {
    // "res" works the same as "file", and whichever comes later overwrites the other.
    spec->file = value;
  } else if (SameText(k, L"restype")) {
    spec->restype = value;
  } else if (SameText(k, L"source")) {
    spec->source = ParseRect(value.c_str());
    spec->has_source = true;
  } else if (SameText(k, L"dest")) {
    spec->dest = ParseRect(value.c_str());
    spec->has_dest = true;
  } else if (SameText(k, L"corner")) {
    spec->corner = ParseRect(value.c_str());
  } else if (SameText(k, L"fade")) {
    int fade = ParseInt(value.c_str());
    // The value is clamped to a byte: fade='300' gives 255 and fade='-5' gives 0.
    spec->fade = static_cast<BYTE>(fade < 0 ? 0 : fade > 255 ? 255 : fade);
  } else if (SameText(k, L"hole")) {
    spec->hole = ParseBool(value.c_str());
  }
}

}  // namespace

bool ParseImageString(const wchar_t* text, ImageSpec* spec) {
  *spec = ImageSpec();
  if (!text) return false;
  if (!wcschr(text, L'=')) {
    const wchar_t* start = text;
    SkipSpaces(start);
    spec->file = start;
    while (!spec->file.empty() && iswspace(spec->file.back())) spec->file.pop_back();
    return !spec->file.empty();
  }
  std::wstring key, value;
  while (NextPair(text, &key, &value)) ApplyPair(key, value, spec);
  return !spec->file.empty();
}

}  // namespace DuiLib
