/*
 * Keeps the handle of the install thread in a function-local static. StartInstallThread replaces
 * it, and the watch and the exit wait both read it.
 */
#include "installer/install_thread.h"

#include "common/unique_handle.h"

namespace {

UniqueHandle& InstallThread() {
  static UniqueHandle thread;
  return thread;
}

}  // namespace

bool StartInstallThread(LPTHREAD_START_ROUTINE worker, LPVOID argument) {
  HANDLE thread = CreateThread(nullptr, 0, worker, argument, 0, nullptr);
  if (!thread) return false;
  InstallThread().reset(thread);
  return true;
}

bool InstallThreadEnded(DWORD* exitCode) {
  HANDLE thread = InstallThread().get();
  // A zero-timeout wait only polls, so a running thread gives false at once.
  if (!thread || WaitForSingleObject(thread, 0) != WAIT_OBJECT_0) return false;
  return GetExitCodeThread(thread, exitCode) != FALSE;
}

bool WaitForInstallThread(DWORD timeoutMs) {
  HANDLE thread = InstallThread().get();
  return !thread || WaitForSingleObject(thread, timeoutMs) == WAIT_OBJECT_0;
}
