/*
 * Formats wide text into fixed buffers and turns byte counts into two-decimal figures with binary
 * units.
 */
#include "updater/text_format.h"

#include <cstdarg>
#include <cstdio>

int FormatToBuffer(wchar_t* buffer, int size, const wchar_t* format, ...) {
  if (size <= 0) return -1;
  va_list args;
  va_start(args, format);
  // The C runtime's own formatter: "%s" is a wide string, as in the callers.
  const int written = _vsnwprintf(buffer, size, format, args);
  va_end(args);
  // The runtime gives a negative count on overflow, and size with no terminator on an exact fit;
  // both end cut and terminated.
  if (written >= 0 && written < size) return written;
  buffer[size - 1] = L'\0';
  return -1;
}

std::wstring FormatByteCount(uint64_t count) {
  struct Unit {
    double size;
    const wchar_t* name;
  };
  static const Unit kUnits[] = {
      {1073741824.0, L"GB"}, {1048576.0, L"MB"}, {1024.0, L"KB"}, {1.0, L"B"}};
  const double bytes = static_cast<double>(count);
  // Stops at the first unit not above the count, or at bytes; 1024 gives "1.00 KB".
  const Unit* unit = kUnits;
  while (unit->size > 1.0 && bytes < unit->size) ++unit;
  wchar_t number[100];
  FormatToBuffer(number, 100, L"%.2f", bytes / unit->size);
  return std::wstring(number) + L" " + unit->name;
}
