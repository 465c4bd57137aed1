/*
 * Starts the product after the update and reports any failure on the status line.
 */
#include "updater/product_launch.h"

#include <windows.h>

#include <string>

#include "updater/string_bundle.h"
#include "updater/window_messages.h"

bool LaunchProgram(const wchar_t* path) {
  STARTUPINFOW startup = {};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION process = {};
  // Quoting keeps a path with spaces as one argument. CreateProcessW may write into its command
  // line, so it gets a mutable copy.
  std::wstring command = std::wstring(L"\"") + path + L"\"";
  if (!CreateProcessW(nullptr, &command[0], nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup,
                      &process)) {
    const DWORD error = GetLastError();
    PostStatusText(GetFormattedString(L"cmd_open_failed_d", static_cast<int>(error)).c_str());
    return false;
  }
  // Nothing waits on the new process, so both handles are closed at once.
  CloseHandle(process.hProcess);
  CloseHandle(process.hThread);
  return true;
}
