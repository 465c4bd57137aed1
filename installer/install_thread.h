// The install worker's thread: the main window watches it, and the process
// waits for it before it ends, so that the worker's report is not cut off.
#pragma once

#include <windows.h>

// Starts |worker| with |argument| on a new thread and keeps its handle in
// place of an earlier one; false when no thread can be made.
bool StartInstallThread(LPTHREAD_START_ROUTINE worker, LPVOID argument);

// True once the thread of StartInstallThread has ended, with its exit code
// in |exitCode|; false while it runs or when none was started.
bool InstallThreadEnded(DWORD* exitCode);

// Waits up to |timeoutMs| for that thread to end; true when it has ended or
// none was started.
bool WaitForInstallThread(DWORD timeoutMs);
