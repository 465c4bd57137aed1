// Finding running processes by executable name or path, and ending them.
#pragma once

#include <windows.h>

#include <string>

// Walks a snapshot of all processes and stops at the first whose executable
// file name (without folder) equals |name| exactly, case-sensitively; stores
// its id in |processId|. False when none matches or no snapshot can be had.
bool FindProcessByName(const std::wstring& name, DWORD* processId);

// Takes the last process (in snapshot order) whose executable file name
// equals |name| exactly and stores its id in |processId| when the full path
// of its first module equals |path| exactly. False otherwise, and when no
// process or module snapshot can be had.
bool FindProcessByPath(const std::wstring& name, const std::wstring& path, DWORD* processId);

// Opens process |processId| for termination, ends it with exit code
// 0xFFFFFFFF and waits up to |waitMs| for it to go. False when it cannot be
// opened.
bool EndProcessAndWait(DWORD processId, DWORD waitMs);
