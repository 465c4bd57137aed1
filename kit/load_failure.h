// What the kit does when a window's layout cannot be built.
#pragma once

namespace DuiLib {

// Shows the box (no owner, title "Duilib", text "加载资源文件失败："
// followed by |skin_file|, stop icon) and ends the process with exit code 1.
[[noreturn]] void ShowLoadFailureAndExit(const wchar_t* skin_file);

}  // namespace DuiLib
