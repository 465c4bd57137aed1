// Owns one kernel handle (file, process, snapshot) and closes it when it goes.
#pragma once

#include <windows.h>

#include <memory>

struct HandleCloser {
  void operator()(HANDLE handle) const { CloseHandle(handle); }
};

using UniqueHandle = std::unique_ptr<void, HandleCloser>;

// Takes |handle| from a call that fails with INVALID_HANDLE_VALUE
// (CreateFileW, CreateToolhelp32Snapshot); null in that case.
inline UniqueHandle AdoptHandle(HANDLE handle) {
  return UniqueHandle(handle == INVALID_HANDLE_VALUE ? nullptr : handle);
}
