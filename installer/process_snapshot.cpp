#include "installer/process_snapshot.h"

ToolhelpSnapshot TakeToolhelpSnapshot(DWORD flags, DWORD processId) {
  HANDLE handle = CreateToolhelp32Snapshot(flags, processId);
  return ToolhelpSnapshot(handle == INVALID_HANDLE_VALUE ? nullptr : handle);
}

bool GetFirstModule(DWORD processId, MODULEENTRY32W* module) {
  ToolhelpSnapshot modules = TakeToolhelpSnapshot(TH32CS_SNAPMODULE, processId);
  if (!modules) return false;
  *module = MODULEENTRY32W{};
  module->dwSize = sizeof(*module);
  return Module32FirstW(modules.get(), module) != FALSE;
}
