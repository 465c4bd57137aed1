/*
 * Decides whether an archive item's path stays below the destination and, if it does, hands it
 * back with every "/" turned into "\". MakeSafeRelativePath turns away empty, colon-holding and
 * separator-led paths, then passes each non-empty segment to IsSafeSegment, which joins the
 * dots-and-spaces and device-name tests.
 */
#include "sevenzip/safe_path.h"

#include <algorithm>
#include <cwctype>

namespace SevenZip {

namespace {

bool IsDotsAndSpaces(const std::wstring& segment) {
  return segment.find_first_not_of(L". ") == std::wstring::npos;
}

// CON, PRN, AUX, NUL, COM1-9 and LPT1-9, whatever follows a dot.
bool IsDeviceName(const std::wstring& segment) {
  // Only the text before the first dot counts, trailing spaces dropped and upper-cased: "nul .txt"
  // gives "NUL", while "COM10" fails the four-character test.
  std::wstring base = segment.substr(0, segment.find(L'.'));
  while (!base.empty() && base.back() == L' ') base.pop_back();
  for (wchar_t& c : base) c = static_cast<wchar_t>(std::towupper(c));
  if (base == L"CON" || base == L"PRN" || base == L"AUX" || base == L"NUL") return true;
  return base.size() == 4 && (base.compare(0, 3, L"COM") == 0 || base.compare(0, 3, L"LPT") == 0) &&
         base[3] >= L'1' && base[3] <= L'9';
}

bool IsSafeSegment(const std::wstring& segment) {
  return !IsDotsAndSpaces(segment) && !IsDeviceName(segment);
}

}  // namespace

bool MakeSafeRelativePath(const std::wstring& itemPath, std::wstring* relative) {
  if (itemPath.empty() || itemPath.find(L':') != std::wstring::npos) return false;
  std::wstring path = itemPath;
  for (wchar_t& c : path) {
    if (c == L'/') c = L'\\';
  }
  if (path.front() == L'\\') return false;
  size_t start = 0;
  // Runs up to start == size() so the last segment is checked; empty segments from doubled or
  // trailing separators are passed over.
  while (start <= path.size()) {
    const size_t end = std::min(path.find(L'\\', start), path.size());
    if (end > start && !IsSafeSegment(path.substr(start, end - start))) return false;
    start = end + 1;
  }
  *relative = path;
  return true;
}

}  // namespace SevenZip
