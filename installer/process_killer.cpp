/*
 * Ends the processes that run from one folder. It walks the process list and, for each process
 * other than the caller, compares its executable's full path with the folder joined to the
 * executable's file name. Each match is ended through EndProcessAndWait, one at a time, while the
 * walk goes on.
 */
#include "installer/process_killer.h"

#include <windows.h>
#include <shlwapi.h>

#include "common/process_walk.h"
#include "installer/process_finder.h"
#include "installer/process_snapshot.h"

namespace {

constexpr DWORD kEndWaitMs = 4000;

// True when the executable of |processId| lies directly in |folder|.
bool RunsFromFolder(DWORD processId, const std::wstring& folder) {
  MODULEENTRY32W module;
  if (!GetFirstModule(processId, &module)) return false;
  wchar_t candidate[MAX_PATH] = {};
  // For folder C:\App and module app.exe, the candidate is C:\App\app.exe; an executable in
  // C:\App\bin gives a different full path and does not match.
  if (!PathCombineW(candidate, folder.c_str(), module.szModule)) return false;
  return wcscmp(candidate, module.szExePath) == 0;
}

}  // namespace

bool KillProcessesInFolder(const std::wstring& folder) {
  const DWORD self = GetCurrentProcessId();
  return WalkProcesses([&](const PROCESSENTRY32W& entry) {
    if (entry.th32ProcessID != self && RunsFromFolder(entry.th32ProcessID, folder))
      EndProcessAndWait(entry.th32ProcessID, kEndWaitMs);
    // Returning false continues the walk, so every process is checked.
    return false;
  });
}
