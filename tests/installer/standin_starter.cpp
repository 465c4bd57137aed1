#include "standin_starter.h"

HANDLE StartStandInAt(const std::wstring& path) {
  // Keeps the trailing backslash; a path without one gives rfind npos, and npos + 1 is 0, so the
  // folder is empty.
  std::wstring folder = path.substr(0, path.rfind(L'\\') + 1);
  CreateDirectoryW(folder.c_str(), nullptr);
  if (!CopyFileW(STANDIN_DIR L"koviMirovue.exe", path.c_str(), FALSE)) return nullptr;
  STARTUPINFOW startup{};
  startup.cb = sizeof(startup);
  PROCESS_INFORMATION process{};
  // CreateProcessW may write into the command line, so a writable quoted copy of the path is
  // passed.
  std::wstring command = L"\"" + path + L"\"";
  if (!CreateProcessW(path.c_str(), &command[0], nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup,
                      &process))
    return nullptr;
  CloseHandle(process.hThread);
  WaitForInputIdle(process.hProcess, 5000);
  return process.hProcess;
}
