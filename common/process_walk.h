// Walking the system's processes through a Toolhelp snapshot.
#pragma once

#include <windows.h>
#include <tlhelp32.h>

#include <functional>

// Calls |visit| for each entry of a fresh snapshot of all processes, in
// snapshot order, until it returns true. False when the process list cannot
// be read (no snapshot or no first entry), else true.
bool WalkProcesses(const std::function<bool(const PROCESSENTRY32W&)>& visit);
