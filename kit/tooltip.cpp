/*
 * Wraps one common-controls tooltip window that holds at most one tool, id 1, for the owner. Track
 * replaces that tool on every call, and Relay forwards mouse messages so the tooltip itself
 * decides when to pop up.
 */
#include "kit/tooltip.h"

namespace DuiLib {

ToolTip::~ToolTip() {
  if (m_window) DestroyWindow(m_window);
}

void ToolTip::FillToolInfo(HWND owner, TOOLINFOW* info) {
  *info = TOOLINFOW{};
  info->cbSize = TTTOOLINFOW_V1_SIZE;
  info->hwnd = owner;
  info->uId = 1;
  // lpszText points into m_text, so m_text must not change while the tool is registered. Track
  // assigns it only after deleting the old tool.
  info->lpszText = const_cast<wchar_t*>(m_text.c_str());
}

void ToolTip::Track(HWND owner, const RECT& area, const std::wstring& text) {
  TOOLINFOW info;
  if (m_added) {
    FillToolInfo(owner, &info);
    SendMessageW(m_window, TTM_DELTOOLW, 0, reinterpret_cast<LPARAM>(&info));
    m_added = false;
  }
  m_text = text;
  if (text.empty()) return;
  // The tooltip window is created on the first non-empty text, owned by |owner|. If creation
  // fails, m_added stays false and Relay does nothing.
  if (!m_window) {
    m_window = CreateWindowExW(WS_EX_TOPMOST, TOOLTIPS_CLASSW, nullptr, WS_POPUP | TTS_NOPREFIX | TTS_ALWAYSTIP,
                               CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, owner, nullptr,
                               nullptr, nullptr);
    if (!m_window) return;
  }
  FillToolInfo(owner, &info);
  info.rect = area;
  m_added = SendMessageW(m_window, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&info)) != FALSE;
}

void ToolTip::Relay(HWND owner, UINT message, WPARAM wParam, LPARAM lParam) {
  if (!m_window || !m_added) return;
  MSG msg = {owner, message, wParam, lParam, static_cast<DWORD>(GetMessageTime()), {}};
  SendMessageW(m_window, TTM_RELAYEVENT, 0, reinterpret_cast<LPARAM>(&msg));
}

}  // namespace DuiLib
