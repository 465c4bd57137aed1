/*
 * Picks the largest unit the speed strictly exceeds, so exactly 1024 gives "1024 B/s" and 1536
 * gives "1.50 KB/s"; a negative speed falls through to "%d B/s".
 */
#include "updater/speed_text.h"

DuiLib::CDuiString FormatSpeedText(int bytes_per_second) {
  struct Unit {
    double size;
    const wchar_t* format;
  };
  static const Unit kUnits[] = {
      {1073741824.0, L"%.2f GB/s"}, {1048576.0, L"%.2f MB/s"}, {1024.0, L"%.2f KB/s"}};
  DuiLib::CDuiString text;
  for (const Unit& unit : kUnits) {
    if (bytes_per_second > unit.size) {
      text.Format(unit.format, bytes_per_second / unit.size);
      return text;
    }
  }
  text.Format(L"%d B/s", bytes_per_second);
  return text;
}
