#include "updater/update_worker_state.h"

#include <windows.h>

namespace {

// Owned by the worker inside its span, and by the UI thread for good once
// the process is ending.
HANDLE FileWorkMutex() {
  static const HANDLE mutex = CreateMutexW(nullptr, FALSE, nullptr);
  return mutex;
}

}  // namespace

void BeginFileWork() { WaitForSingleObject(FileWorkMutex(), INFINITE); }

void EndFileWork() { ReleaseMutex(FileWorkMutex()); }

void WaitForFileWork() {
  const HANDLE mutex = FileWorkMutex();
  for (;;) {
    const DWORD woken = MsgWaitForMultipleObjects(1, &mutex, FALSE, INFINITE, QS_SENDMESSAGE);
    if (woken != WAIT_OBJECT_0 + 1) return;  // owned (or abandoned by a dead worker)
    MSG msg;
    PeekMessageW(&msg, nullptr, 0, 0, PM_NOREMOVE | PM_QS_SENDMESSAGE);
  }
}
