#include "updater/update_worker_state.h"

#include <windows.h>

namespace {

// Named, so that every updater of this logon shares it. Owned by a worker
// inside its span, and by a UI thread for good once its process is ending:
// the process's exit then abandons it to the next updater that waits.
constexpr wchar_t kFileWorkMutexName[] = L"koviUpdaterFileWork";

HANDLE FileWorkMutex() {
  static const HANDLE mutex = CreateMutexW(nullptr, FALSE, kFileWorkMutexName);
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
