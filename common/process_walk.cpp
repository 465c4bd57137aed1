/*
 * Walks a Toolhelp snapshot of processes and hands each entry to the visitor until it returns
 * true; the handle wrapper closes the snapshot on every return path.
 */
#include "common/process_walk.h"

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
