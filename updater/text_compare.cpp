/*
 * Compares text tails by walking both runs backwards from their ends, optionally lower-casing each
 * unit; the suffix check guards the lengths before it calls the walk.
 */
#include "updater/text_compare.h"

#include <cwctype>

bool EndsWithNoCase(const std::wstring& suffix, const std::wstring& text) {
  // This length check keeps the backward walk inside |text|; suffix "DLL" against "a.dll" compares
  // l/l, l/l, d/d and is true.
  if (suffix.size() > text.size()) return false;
  const wchar_t* suffix_begin = suffix.c_str();
  return CompareTailBackward(suffix_begin + suffix.size(), suffix_begin,
                             text.c_str() + text.size(), true);
}

bool CompareTailBackward(const wchar_t* end_a, const wchar_t* begin_a, const wchar_t* end_b,
                         bool ignore_case) {
  while (end_a != begin_a) {
    wchar_t a = *--end_a;
    wchar_t b = *--end_b;
    if (ignore_case) {
      a = static_cast<wchar_t>(std::towlower(a));
      b = static_cast<wchar_t>(std::towlower(b));
    }
    if (a != b) return false;
  }
  return true;
}

bool CompareTailBackwardW(const wchar_t* end_a, const wchar_t* begin_a, const wchar_t* end_b,
                          bool ignore_case) {
  return CompareTailBackward(end_a, begin_a, end_b, ignore_case);
}
