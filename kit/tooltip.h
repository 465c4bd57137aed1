// The tooltip window of a skinned window: shows the tooltip text of the
// control under the mouse.
#pragma once

#include <windows.h>
#include <commctrl.h>

#include <string>

namespace DuiLib {

class ToolTip {
 public:
  ToolTip() = default;
  ~ToolTip();
  ToolTip(const ToolTip&) = delete;
  ToolTip& operator=(const ToolTip&) = delete;

  // Shows |text| while the mouse is inside |area| (client coordinates of
  // |owner|); an empty text removes the tip.
  void Track(HWND owner, const RECT& area, const std::wstring& text);
  // Hands a mouse message of the owner to the tooltip window.
  void Relay(HWND owner, UINT message, WPARAM wParam, LPARAM lParam);

 private:
  void FillToolInfo(HWND owner, TOOLINFOW* info);

  HWND m_window = nullptr;
  bool m_added = false;
  std::wstring m_text;
};

}  // namespace DuiLib
