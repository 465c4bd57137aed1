/*
 * Collects machine facts for the report: a GUID from the registry, the OS version and bitness, and
 * a channel marker from a file beside the executable. Each fact is returned as a narrow string,
 * with a fixed fallback when its source cannot be read.
 */
#include "updater/machine_facts.h"

#include <windows.h>

#include "updater/file_io.h"
#include "updater/path_utils.h"
#include "updater/product_names.h"

namespace {

using IsWow64ProcessFunction = BOOL(WINAPI*)(HANDLE, PBOOL);

const DWORD kGuidBufferBytes = 2048;
const unsigned long kChannelMarkerBytes = 1024;

// The low byte of each of |count| units, up to the first zero one.
std::string LowBytes(const wchar_t* units, size_t count) {
  std::string text;
  // Stops at the first unit whose low byte is zero. L"AB\0" gives "AB", and a unit of 0x4100 also
  // ends the text.
  for (size_t i = 0; i < count && (units[i] & 0xFF); ++i)
    text += static_cast<char>(units[i] & 0xFF);
  return text;
}

}  // namespace

std::string ReadProductGuid() {
  const std::wstring key_path = std::wstring(L"SOFTWARE\\WOW6432Node\\") + ProductExeName;
  HKEY key;
  if (RegOpenKeyExW(HKEY_LOCAL_MACHINE, key_path.c_str(), 0, KEY_READ, &key) != ERROR_SUCCESS)
    return "N/A";
  // The zero fill ends the text inside the buffer even when the stored value has no terminator.
  wchar_t data[kGuidBufferBytes / sizeof(wchar_t)] = {};
  // Goes in as the buffer's capacity in bytes and comes back as the value's size; a larger value
  // fails with ERROR_MORE_DATA.
  DWORD size = kGuidBufferBytes;
  const LONG result =
      RegQueryValueExW(key, L"GUID", nullptr, nullptr, reinterpret_cast<BYTE*>(data), &size);
  // The key is closed before the result is checked, so both return paths release it.
  RegCloseKey(key);
  if (result != ERROR_SUCCESS) return "N/A";
  // Bytes to UTF-16 units: a size of 20 bytes gives 10 units.
  return LowBytes(data, size / sizeof(wchar_t));
}

std::string GetOsVersionString() {
  OSVERSIONINFOEXW info = {};
  info.dwOSVersionInfoSize = sizeof info;
  GetVersionExW(reinterpret_cast<OSVERSIONINFOW*>(&info));
  return std::to_string(info.dwMajorVersion) + "_" + std::to_string(info.dwMinorVersion) + "_" +
         (info.wProductType == VER_NT_SERVER ? "1" : "0") + "_" + (Is64BitOs() ? "64" : "32");
}

bool Is64BitOs() {
  // A 64-bit process can only run on 64-bit Windows.
  if (sizeof(void*) == 8) return true;
  // Looked up at run time, so the program still starts where kernel32 lacks the function.
  const auto is_wow64_process = reinterpret_cast<IsWow64ProcessFunction>(reinterpret_cast<void*>(
      GetProcAddress(GetModuleHandleW(L"kernel32"), "IsWow64Process")));
  BOOL wow64 = FALSE;
  if (is_wow64_process) is_wow64_process(GetCurrentProcess(), &wow64);
  // wow64 stays FALSE when the function is missing or the call fails.
  return wow64 == TRUE;
}

std::string ReadChannelMarker() {
  const std::wstring path = GetModuleFolder() + L"\\source.dat";
  const std::string bytes = ReadFileStart(path.c_str(), kChannelMarkerBytes);
  // With no zero byte, find returns npos and the whole read is kept.
  return bytes.substr(0, bytes.find('\0'));
}
