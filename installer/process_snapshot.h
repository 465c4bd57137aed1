// Toolhelp snapshots of the system's processes and of one process's modules.
#pragma once

#include <windows.h>
#include <tlhelp32.h>

#include <memory>

struct ToolhelpSnapshotCloser {
  void operator()(HANDLE handle) const { CloseHandle(handle); }
};

// Owns one snapshot handle and closes it when it goes.
using ToolhelpSnapshot = std::unique_ptr<void, ToolhelpSnapshotCloser>;

// CreateToolhelp32Snapshot(|flags|, |processId|); null when it fails.
ToolhelpSnapshot TakeToolhelpSnapshot(DWORD flags, DWORD processId);

// The first module of process |processId| (its executable) into |module|.
// False when its module snapshot or first entry cannot be had (a 64-bit
// process seen from this 32-bit one, or a process that has ended).
bool GetFirstModule(DWORD processId, MODULEENTRY32W* module);
