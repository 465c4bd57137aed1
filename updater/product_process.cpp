/*
 * Finds the product process by comparing each running process's main module path with a given
 * path, and terminates processes by id. FindProcessByPath also serves as the lookup for the
 * path-based kill.
 */
#include "updater/product_process.h"

#include <psapi.h>

#include "common/process_walk.h"
#include "common/unique_handle.h"

namespace {

wchar_t FoldAscii(wchar_t c) { return c >= L'A' && c <= L'Z' ? c + (L'a' - L'A') : c; }

bool SamePathAsciiNoCase(const wchar_t* a, const std::wstring& b) {
  size_t i = 0;
  for (; a[i] && i < b.size(); ++i)
    if (FoldAscii(a[i]) != FoldAscii(b[i])) return false;
  // The paths are equal only when both strings end together, so a prefix match fails.
  return !a[i] && i == b.size();
}

// True when the main module of process |id| lies at |path|.
bool RunsFrom(DWORD id, const std::wstring& path) {
  // Both rights are needed to read another process's module path; processes that deny them are
  // skipped.
  UniqueHandle process(OpenProcess(PROCESS_QUERY_INFORMATION | PROCESS_VM_READ, FALSE, id));
  if (!process) return false;
  wchar_t module[MAX_PATH] = {};
  return GetModuleFileNameExW(process.get(), nullptr, module, MAX_PATH) &&
         SamePathAsciiNoCase(module, path);
}

}  // namespace

DWORD FindProcessByPath(const std::wstring& path) {
  DWORD found = 0;
  WalkProcesses([&](const PROCESSENTRY32W& entry) {
    if (RunsFrom(entry.th32ProcessID, path)) found = entry.th32ProcessID;
    // The callback's result becomes true once a match has been recorded.
    return found != 0;
  });
  return found;
}

int TerminateProcessById(DWORD id) {
  UniqueHandle process(OpenProcess(PROCESS_TERMINATE, FALSE, id));
  // Returns -1 when the process cannot be opened for termination or when termination fails.
  return process && TerminateProcess(process.get(), 0xFFFFFFFF) ? 0 : -1;
}

bool KillProcessByPath(const std::wstring& path) {
  const DWORD id = FindProcessByPath(path);
  return id == 0 || TerminateProcessById(id) == 0;
}
