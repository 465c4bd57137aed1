/*
 * Routes a skinned window's messages. HandleMessage tries its own handlers first, then
 * HandleCustomMessage, then the paint manager, then the default procedure, moving on whenever
 * bHandled comes back false. OnCreate builds the control tree from the skin. The non-client
 * handlers remove the system frame, and hit-testing takes sizing edges and the caption from the
 * paint manager.
 */
#include "kit/window_impl_base.h"

#include <windowsx.h>

#include "kit/layout_builder.h"
#include "kit/load_failure.h"

namespace DuiLib {

CDuiString WindowImplBase::GetSkinFolder() { return CDuiString(); }

UINT WindowImplBase::GetClassStyle() const { return CS_DBLCLKS; }

void WindowImplBase::OnFinalMessage(HWND /*hWnd*/) {}

LRESULT WindowImplBase::ResponseDefaultKeyEvent(WPARAM /*wParam*/) { return 0; }

void WindowImplBase::Notify(TNotifyUI& /*msg*/) {}

CControlUI* WindowImplBase::CreateControl(LPCTSTR /*pstrClass*/) { return nullptr; }

LRESULT WindowImplBase::OnCreate(UINT, WPARAM, LPARAM, BOOL& bHandled) {
  bHandled = TRUE;
  LONG style = GetWindowLongW(m_hWnd, GWL_STYLE);
  // Dropping WS_CAPTION removes the system title bar; the clip styles stop the window's painting
  // from covering child windows such as edits or the browser.
  SetWindowLongW(m_hWnd, GWL_STYLE, (style & ~WS_CAPTION) | WS_CLIPSIBLINGS | WS_CLIPCHILDREN);
  m_PaintManager.Init(m_hWnd);
  m_PaintManager.AddNotifier(this);
  CDuiString skin = GetSkinFile();
  CDialogBuilder builder;
  CControlUI* root = builder.Create(skin, this, &m_PaintManager);
  if (!root) ShowLoadFailureAndExit(skin);
  m_PaintManager.AttachDialog(root);
  SIZE size = m_PaintManager.GetInitSize();
  UINT flags = SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED;
  // When the skin gives no initial size, SWP_NOSIZE keeps the creation size. SWP_FRAMECHANGED
  // applies the style change either way.
  if (size.cx <= 0 || size.cy <= 0) flags |= SWP_NOSIZE;
  SetWindowPos(m_hWnd, nullptr, 0, 0, size.cx, size.cy, flags);
  m_PaintManager.UpdateLayout();
  InitWindow();
  return 0;
}

LRESULT WindowImplBase::OnClose(UINT, WPARAM, LPARAM, BOOL& bHandled) {
  bHandled = FALSE;
  return 0;
}

LRESULT WindowImplBase::OnDestroy(UINT, WPARAM, LPARAM, BOOL& bHandled) {
  bHandled = FALSE;
  return 0;
}

LRESULT WindowImplBase::OnNcActivate(UINT, WPARAM, LPARAM, BOOL& bHandled) {
  if (IsIconic(m_hWnd)) bHandled = FALSE;
  // Returning TRUE suppresses the default frame redraw on activation; a minimized window still
  // gets the default handling.
  return TRUE;
}

LRESULT WindowImplBase::OnNcCalcSize(UINT, WPARAM, LPARAM, BOOL& bHandled) {
  // Returning 0 makes the whole window rectangle the client area.
  bHandled = TRUE;
  return 0;
}

LRESULT WindowImplBase::OnNcPaint(UINT, WPARAM, LPARAM, BOOL& bHandled) {
  bHandled = TRUE;
  return 0;
}

LRESULT WindowImplBase::SizeBoxHit(POINT pt, const RECT& client) const {
  if (IsZoomed(m_hWnd)) return HTNOWHERE;
  RECT box = m_PaintManager.GetSizeBox();
  bool left = pt.x < client.left + box.left;
  bool right = pt.x >= client.right - box.right;
  bool top = pt.y < client.top + box.top;
  bool bottom = pt.y >= client.bottom - box.bottom;
  // Corners win over edges. With a size box of 4 on each side in a 200-wide window, (2, 2) is
  // HTTOPLEFT and (100, 2) is HTTOP.
  if (top) return left ? HTTOPLEFT : right ? HTTOPRIGHT : HTTOP;
  if (bottom) return left ? HTBOTTOMLEFT : right ? HTBOTTOMRIGHT : HTBOTTOM;
  if (left) return HTLEFT;
  if (right) return HTRIGHT;
  return HTNOWHERE;
}

LRESULT WindowImplBase::OnNcHitTest(UINT, WPARAM, LPARAM lParam, BOOL& bHandled) {
  bHandled = TRUE;
  POINT pt = {GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
  ScreenToClient(m_hWnd, &pt);
  RECT client;
  GetClientRect(m_hWnd, &client);
  LRESULT sizing = SizeBoxHit(pt, client);
  if (sizing != HTNOWHERE) return sizing;
  RECT caption = m_PaintManager.GetCaptionRect();
  // Caption left and right are insets from the client edges, while top and bottom are client y
  // values: {0,0,0,30} makes rows 0 to 29 draggable.
  if (pt.x >= client.left + caption.left && pt.x < client.right - caption.right && pt.y >= caption.top &&
      pt.y < caption.bottom) {
    CControlUI* control = m_PaintManager.FindControl(pt);
    // A control that keeps the mouse, such as the browser, stays usable inside the caption; any
    // other point there drags the window.
    if (!control || !control->KeepsMouseInCaption()) return HTCAPTION;
  }
  return HTCLIENT;
}

LRESULT WindowImplBase::OnSize(UINT, WPARAM, LPARAM, BOOL& bHandled) {
  bHandled = FALSE;
  return 0;
}

LRESULT WindowImplBase::OnSysCommand(UINT, WPARAM, LPARAM, BOOL& bHandled) {
  bHandled = FALSE;
  return 0;
}

LRESULT WindowImplBase::OnKeyDown(UINT, WPARAM wParam, LPARAM, BOOL& bHandled) {
  bHandled = FALSE;
  // bHandled stays false, so Enter and Escape still go on to the paint manager after
  // ResponseDefaultKeyEvent.
  if (wParam == VK_RETURN || wParam == VK_ESCAPE) ResponseDefaultKeyEvent(wParam);
  return 0;
}

LRESULT WindowImplBase::HandleCustomMessage(UINT, WPARAM, LPARAM, BOOL& bHandled) {
  bHandled = FALSE;
  return 0;
}

LRESULT WindowImplBase::HandleMessage(UINT uMsg, WPARAM wParam, LPARAM lParam) {
  LRESULT result = 0;
  BOOL handled = TRUE;
  switch (uMsg) {
    case WM_CREATE: result = OnCreate(uMsg, wParam, lParam, handled); break;
    case WM_CLOSE: result = OnClose(uMsg, wParam, lParam, handled); break;
    case WM_DESTROY: result = OnDestroy(uMsg, wParam, lParam, handled); break;
    case WM_NCACTIVATE: result = OnNcActivate(uMsg, wParam, lParam, handled); break;
    case WM_NCCALCSIZE: result = OnNcCalcSize(uMsg, wParam, lParam, handled); break;
    case WM_NCPAINT: result = OnNcPaint(uMsg, wParam, lParam, handled); break;
    case WM_NCHITTEST: result = OnNcHitTest(uMsg, wParam, lParam, handled); break;
    case WM_SIZE: result = OnSize(uMsg, wParam, lParam, handled); break;
    case WM_SYSCOMMAND: result = OnSysCommand(uMsg, wParam, lParam, handled); break;
    case WM_KEYDOWN: result = OnKeyDown(uMsg, wParam, lParam, handled); break;
    case WM_NCDESTROY:
      // The paint manager lets go of the window on WM_NCDESTROY, and the message still goes on to
      // the default procedure.
      m_PaintManager.DetachWindow();
      handled = FALSE;
      break;
    default: handled = FALSE;
  }
  if (handled) return result;
  result = HandleCustomMessage(uMsg, wParam, lParam, handled);
  if (handled) return result;
  if (m_PaintManager.MessageHandler(uMsg, wParam, lParam, result)) return result;
  return CWindowWnd::HandleMessage(uMsg, wParam, lParam);
}

}  // namespace DuiLib
