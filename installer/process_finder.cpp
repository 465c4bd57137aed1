/*
 * Finds processes through WalkProcesses, whose callback returns true to end the walk and false to
 * go on. Processes are ended by id. FindProcessByPath compares the path of a single candidate's
 * first module, which it gets from GetFirstModule.
 */
#include "installer/process_finder.h"

#include "common/process_walk.h"
#include "installer/process_snapshot.h"

bool FindProcessByName(const std::wstring& name, DWORD* processId) {
  bool found = false;
  WalkProcesses([&](const PROCESSENTRY32W& entry) {
    if (name != entry.szExeFile) return false;
    *processId = entry.th32ProcessID;
    found = true;
    return true;
  });
  return found;
}

bool FindProcessByPath(const std::wstring& name, const std::wstring& path, DWORD* processId) {
  bool matched = false;
  DWORD candidate = 0;
  WalkProcesses([&](const PROCESSENTRY32W& entry) {
    if (name == entry.szExeFile) {
      candidate = entry.th32ProcessID;
      matched = true;
    }
    // The walk never stops early, so a later process with the same name replaces the candidate.
    return false;
  });
  MODULEENTRY32W module;
  if (!matched || !GetFirstModule(candidate, &module) || path != module.szExePath) return false;
  *processId = candidate;
  return true;
}

bool EndProcessAndWait(DWORD processId, DWORD waitMs) {
  HANDLE process = OpenProcess(PROCESS_TERMINATE | SYNCHRONIZE, FALSE, processId);
  if (!process) return false;
  TerminateProcess(process, 0xFFFFFFFF);
  // The wait's outcome is not checked, so true does not prove that the process has gone.
  WaitForSingleObject(process, waitMs);
  CloseHandle(process);
  return true;
}
