// Toolhelp snapshots of the system's processes and of one process's modules.
#pragma once

#include <windows.h>
#include <tlhelp32.h>

#include <functional>

// Calls |visit| for each entry of a fresh snapshot of all processes, in
// snapshot order, until it returns true. False when the process list cannot
// be read (no snapshot or no first entry), else true.
bool WalkProcesses(const std::function<bool(const PROCESSENTRY32W&)>& visit);

// The first module of process |processId| (its executable) into |module|.
// False when its module snapshot or first entry cannot be had (a 64-bit
// process seen from this 32-bit one, or a process that has ended).
bool GetFirstModule(DWORD processId, MODULEENTRY32W* module);
