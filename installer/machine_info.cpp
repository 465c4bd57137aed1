/*
 * Reads the machine facts for the installation report. The OS functions are looked up at run time
 * in modules that are already loaded, and a missing export gives the empty or false answer. The
 * GUID text comes from COM's CoCreateGuid, formatted by hand.
 */
#include "installer/machine_info.h"

#include <windows.h>
#include <objbase.h>

#include <stdio.h>

namespace {

// Signatures of the functions looked up at run time.
using RtlGetVersionFunction = LONG(WINAPI*)(OSVERSIONINFOEXW*);
using IsWow64ProcessFunction = BOOL(WINAPI*)(HANDLE, BOOL*);
using GetNativeSystemInfoFunction = void(WINAPI*)(SYSTEM_INFO*);

// |name| in the already loaded |module|, or null.
template <typename Function>
Function FindFunction(const wchar_t* module, const char* name) {
  // GetModuleHandleW never loads a module; kernel32.dll and ntdll.dll are mapped into every Win32
  // process.
  HMODULE handle = GetModuleHandleW(module);
  if (!handle) return nullptr;
  // The cast goes through void* to turn GetProcAddress's FARPROC into the requested signature.
  return reinterpret_cast<Function>(reinterpret_cast<void*>(GetProcAddress(handle, name)));
}

bool RunsUnderWow64() {
  const auto isWow64Process = FindFunction<IsWow64ProcessFunction>(L"kernel32.dll", "IsWow64Process");
  BOOL wow64 = FALSE;
  // False when the function is missing, the call fails or the process is not under WOW64.
  return isWow64Process && isWow64Process(GetCurrentProcess(), &wow64) && wow64;
}

}  // namespace

std::wstring NewGuidString() {
  GUID guid;
  // A failed CoCreateGuid gives "" rather than an uninitialized GUID.
  if (FAILED(CoCreateGuid(&guid))) return std::wstring();
  // 38 characters plus the terminator; Data1 0x1A2B is written as "00001A2B".
  wchar_t text[39];
  swprintf(text, 39, L"{%08lX-%04X-%04X-%02X%02X-%02X%02X%02X%02X%02X%02X}", guid.Data1,
           guid.Data2, guid.Data3, guid.Data4[0], guid.Data4[1], guid.Data4[2], guid.Data4[3],
           guid.Data4[4], guid.Data4[5], guid.Data4[6], guid.Data4[7]);
  return text;
}

std::string GetOsVersionString(int* server) {
  const auto rtlGetVersion = FindFunction<RtlGetVersionFunction>(L"ntdll.dll", "RtlGetVersion");
  if (!rtlGetVersion) return std::string();
  OSVERSIONINFOEXW version = {};
  version.dwOSVersionInfoSize = sizeof(version);
  // The structure is zeroed first, so a call that fills nothing gives "0.0".
  rtlGetVersion(&version);
  char text[32];
  snprintf(text, sizeof(text), "%lu.%lu", version.dwMajorVersion, version.dwMinorVersion);
  *server = version.wProductType == VER_NT_SERVER ? 1 : 0;
  return text;
}

bool Is64BitOs() {
  // A 64-bit build runs on 64-bit Windows only; a 32-bit one there runs under WOW64.
  if (sizeof(void*) == 4 && !RunsUnderWow64()) return false;
  const auto getNativeSystemInfo =
      FindFunction<GetNativeSystemInfoFunction>(L"kernel32.dll", "GetNativeSystemInfo");
  if (!getNativeSystemInfo) return false;
  SYSTEM_INFO info = {};
  getNativeSystemInfo(&info);
  // Only the AMD64 and IA64 architectures count as 64-bit here.
  return info.wProcessorArchitecture == PROCESSOR_ARCHITECTURE_AMD64 ||
         info.wProcessorArchitecture == PROCESSOR_ARCHITECTURE_IA64;
}
