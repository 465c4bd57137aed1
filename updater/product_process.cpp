#include "updater/product_process.h"

#include <psapi.h>
#include <tlhelp32.h>

#include "common/unique_handle.h"

namespace {

wchar_t FoldAscii(wchar_t c) { return c >= L'A' && c <= L'Z' ? c + (L'a' - L'A') : c; }

bool SamePathAsciiNoCase(const wchar_t* a, const std::wstring& b) {
  size_t i = 0;
  for (; a[i] && i < b.size(); ++i)
    if (FoldAscii(a[i]) != FoldAscii(b[i])) return false;
  return !a[i] && i == b.size();
}

// True when the main module of process |id| lies at |path|.
bool RunsFrom(DWORD id, const std::wstring& path) {
  UniqueHandle process(OpenProcess(PROCESS_QUERY_INFORMATION | PROCESS_VM_READ, FALSE, id));
  if (!process) return false;
  wchar_t module[MAX_PATH] = {};
  return GetModuleFileNameExW(process.get(), nullptr, module, MAX_PATH) &&
         SamePathAsciiNoCase(module, path);
}

}  // namespace

DWORD FindProcessByPath(const std::wstring& path) {
  const UniqueHandle snapshot = AdoptHandle(CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0));
  if (!snapshot) return 0;
  HANDLE handle = snapshot.get();
  PROCESSENTRY32W entry = {};
  entry.dwSize = sizeof(entry);
  for (BOOL more = Process32FirstW(handle, &entry); more; more = Process32NextW(handle, &entry))
    if (RunsFrom(entry.th32ProcessID, path)) return entry.th32ProcessID;
  return 0;
}

int TerminateProcessById(DWORD id) {
  UniqueHandle process(OpenProcess(PROCESS_TERMINATE, FALSE, id));
  return process && TerminateProcess(process.get(), 0xFFFFFFFF) ? 0 : -1;
}

bool KillProcessByPath(const std::wstring& path) {
  const DWORD id = FindProcessByPath(path);
  return id == 0 || TerminateProcessById(id) == 0;
}
