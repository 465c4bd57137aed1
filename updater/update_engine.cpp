/*
 * Starts the worker thread and closes its handle at once, so the thread runs detached.
 */
#include "updater/update_engine.h"

int UpdateEngine::Start(const std::wstring& module_path, LPTHREAD_START_ROUTINE worker) {
  modulePath = module_path;
  HANDLE thread = CreateThread(nullptr, 0, worker, this, 0, nullptr);
  if (!thread) return static_cast<int>(GetLastError());
  CloseHandle(thread);
  return 0;
}
