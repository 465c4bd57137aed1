/*
 * Reads the first entry of one process's module snapshot, with the snapshot held by a UniqueHandle
 * for the call.
 */
#include "installer/process_snapshot.h"

#include "common/unique_handle.h"

bool GetFirstModule(DWORD processId, MODULEENTRY32W* module) {
  const UniqueHandle modules = AdoptHandle(CreateToolhelp32Snapshot(TH32CS_SNAPMODULE, processId));
  if (!modules) return false;
  *module = MODULEENTRY32W{};
  // Module32FirstW requires dwSize to be set before it fills the entry.
  module->dwSize = sizeof(*module);
  return Module32FirstW(modules.get(), module) != FALSE;
}
