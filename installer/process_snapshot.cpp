#include "installer/process_snapshot.h"

#include "common/unique_handle.h"

bool WalkProcesses(const std::function<bool(const PROCESSENTRY32W&)>& visit) {
  const UniqueHandle snapshot = AdoptHandle(CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0));
  if (!snapshot) return false;
  PROCESSENTRY32W entry{};
  entry.dwSize = sizeof(entry);
  if (!Process32FirstW(snapshot.get(), &entry)) return false;
  do {
    if (visit(entry)) break;
  } while (Process32NextW(snapshot.get(), &entry));
  return true;
}

bool GetFirstModule(DWORD processId, MODULEENTRY32W* module) {
  const UniqueHandle modules = AdoptHandle(CreateToolhelp32Snapshot(TH32CS_SNAPMODULE, processId));
  if (!modules) return false;
  *module = MODULEENTRY32W{};
  module->dwSize = sizeof(*module);
  return Module32FirstW(modules.get(), module) != FALSE;
}
