// Finding the running product by the path of its executable, and ending it.
#pragma once

#include <windows.h>

#include <string>

// The id of the first process, in a fresh Toolhelp snapshot, whose main
// module path equals |path| with only the letters A-Z compared without case.
// Processes that cannot be opened or read are passed over. 0 when none
// matches or no snapshot can be had.
DWORD FindProcessByPath(const std::wstring& path);

// Ends process |id| with exit code -1 (0xFFFFFFFF). 0 when it was opened and
// terminated, -1 otherwise.
int TerminateProcessById(DWORD id);

// Ends the process that FindProcessByPath(|path|) finds. True when none runs
// or it was terminated, false when that failed.
bool KillProcessByPath(const std::wstring& path);
