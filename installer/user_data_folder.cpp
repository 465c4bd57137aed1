/*
 * Works out the proposed user-data folder. It uses either the escaped value in an earlier
 * install's setting.cfg or a default on the fixed drive with the most free space, falling back to
 * AppData. Drives are ranked by free bytes, and any the volume reports as removable or hot-plug
 * are skipped. The chosen path must also pass a shape-and-name check.
 */
#include "installer/user_data_folder.h"

#include <windows.h>
#include <shlobj.h>
#include <shlwapi.h>
#include <winioctl.h>

#include <algorithm>

#include "common/text_encoding.h"
#include "installer/product_constants.h"

namespace {

// Buffer length in characters. GetPrivateProfileStringW truncates a longer value to 519 characters
// plus the terminator.
constexpr DWORD kProfileValueChars = 520;

int HexDigitValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// The unit of the hexadecimal digits that lead |digits|.
wchar_t ParseHexUnit(const std::string& digits) {
  unsigned long value = 0;
  for (char c : digits) {
    int digit = HexDigitValue(c);
    // Reading stops at the first non-hex byte, so "41zz" gives 0x41. Only the low 16 bits are
    // kept.
    if (digit < 0) break;
    value = value * 16 + static_cast<unsigned long>(digit);
  }
  return static_cast<wchar_t>(value & 0xFFFF);
}

std::wstring AppDataFolder() {
  LPITEMIDLIST items = nullptr;
  if (FAILED(SHGetSpecialFolderLocation(nullptr, CSIDL_APPDATA, &items)) || !items) return std::wstring();
  wchar_t path[MAX_PATH] = {};
  BOOL found = SHGetPathFromIDListW(items, path);
  CoTaskMemFree(items);
  if (!found) return std::wstring();
  PathAddBackslashW(path);
  return path;
}

}  // namespace

std::wstring GetUserDataFolder(const std::wstring& previous) {
  std::wstring fallback = GetDefaultUserDataFolder();
  if (previous.empty()) return fallback;
  wchar_t value[kProfileValueChars] = {};
  GetPrivateProfileStringW(L"Network", L"path", L"", value, kProfileValueChars,
                           (previous + SettingsFileName).c_str());
  // The default is a plain path: decoding could read "\x" in it as an escape.
  if (!value[0]) return fallback;
  return DecodeHexEscapes(WideToUtf8(value));
}

std::wstring GetDefaultUserDataFolder() {
  std::wstring onDrive = FindDriveWithMostFreeSpace() + ExeName;
  if (IsWellFormedDataFolder(onDrive)) return onDrive;
  std::wstring appData = AppDataFolder();
  return appData.empty() ? onDrive : appData + ExeName;
}

std::wstring FindDriveWithMostFreeSpace(FreeSpaceQuery query) {
  wchar_t roots[512] = {};
  DWORD length = GetLogicalDriveStringsW(512, roots);
  // A return larger than the buffer is the size it needs, so a drive list longer than 512
  // characters yields no drive.
  if (length == 0 || length > 512) return std::wstring();
  std::wstring best;
  unsigned long long mostFree = 0;
  for (const wchar_t* root = roots; *root; root += wcslen(root) + 1) {
    if (GetDriveTypeW(root) != DRIVE_FIXED || IsRemovableOrHotplugDrive(root[0])) continue;
    ULARGE_INTEGER available{}, total{}, free{};
    if (!query(root, &available, &total, &free)) continue;
    // The comparison is strictly greater. A later drive with equal free space does not replace the
    // earlier one, and a drive with 0 free bytes is never chosen.
    if (free.QuadPart > mostFree) {
      mostFree = free.QuadPart;
      best = root;
    }
  }
  return best;
}

bool IsRemovableOrHotplugDrive(wchar_t letter) {
  wchar_t volume[16] = {};
  _snwprintf(volume, 15, L"\\\\.\\%c:", letter);
  HANDLE device = CreateFileW(volume, GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                              OPEN_EXISTING, 0, nullptr);
  if (device == INVALID_HANDLE_VALUE) return false;
  STORAGE_HOTPLUG_INFO info{};
  DWORD returned = 0;
  BOOL asked = DeviceIoControl(device, IOCTL_STORAGE_GET_HOTPLUG_INFO, nullptr, 0, &info, sizeof(info), &returned,
                               nullptr);
  CloseHandle(device);
  return asked && (info.MediaRemovable || info.DeviceHotplug);
}

bool IsWellFormedDataFolder(const std::wstring& folder) {
  if (folder.size() < 3 || folder[1] != L':' || folder[2] != L'\\') return false;
  SetLastError(0);
  // The error is cleared first, so an error left over from earlier is not mistaken for one from
  // PathFileExistsW.
  return PathFileExistsW(folder.c_str()) || GetLastError() != ERROR_INVALID_NAME;
}

std::wstring DecodeHexEscapes(const std::string& bytes) {
  std::wstring text;
  std::string run;
  auto flushRun = [&]() {
    text += Utf8ToWide(run.c_str());
    run.clear();
  };
  size_t i = 0;
  while (i < bytes.size() && bytes[i] != '\0') {
    // The double backslash is tested first, so "\\x41" decodes to a backslash followed by "x41"
    // rather than to an escape.
    if (bytes.compare(i, 2, "\\\\") == 0) {
      run += '\\';
      i += 2;
    } else if (bytes.compare(i, 2, "\\x") == 0 && i + 2 < bytes.size() && HexDigitValue(bytes[i + 2]) >= 0) {
      flushRun();
      // Up to four bytes after \x are parsed, but all six bytes are consumed even when fewer are
      // digits. For example, "\x41zz" gives the unit 0x41 and skips "zz".
      wchar_t unit = ParseHexUnit(bytes.substr(i + 2, 4));
      if (unit == L'\0') return text;
      text += unit;
      i = std::min(bytes.size(), i + 6);
    } else {
      run += bytes[i++];
    }
  }
  flushRun();
  return text;
}
