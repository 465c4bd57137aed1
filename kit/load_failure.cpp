/*
 * Shows a stop-icon message box naming the skin file that failed to load, then ends the process.
 */
#include "kit/load_failure.h"

#include <windows.h>

#include <string>

namespace DuiLib {

void ShowLoadFailureAndExit(const wchar_t* skin_file) {
  std::wstring text = L"加载资源文件失败：";
  // A null name leaves only the fixed prefix in the text.
  if (skin_file) text += skin_file;
  MessageBoxW(nullptr, text.c_str(), L"Duilib", MB_OK | MB_ICONHAND);
  ExitProcess(1);
}

}  // namespace DuiLib
