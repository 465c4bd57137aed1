// The Toolhelp module snapshot of one process.
#pragma once

#include <windows.h>
#include <tlhelp32.h>

// The first module of process |processId| (its executable) into |module|.
// False when its module snapshot or first entry cannot be had (a 64-bit
// process seen from this 32-bit one, or a process that has ended).
bool GetFirstModule(DWORD processId, MODULEENTRY32W* module);
