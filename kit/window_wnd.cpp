/*
 * Ties each Win32 window to its CWindowWnd object. Create registers the class on first use and
 * passes the object as the creation parameter; WndProc stores it in GWLP_USERDATA at WM_NCCREATE,
 * so every later message reaches the object's HandleMessage. ShowModal runs its own message loop
 * and points m_pModalCode at a local, which WndProc fills from the wParam of the WM_CLOSE that
 * Close posts. At WM_NCDESTROY the link is cut before OnFinalMessage, so the object may delete
 * itself there. The remaining methods are thin wrappers for showing, centring, icons and sizing.
 */
#include "kit/window_wnd.h"

#include <algorithm>

#include "kit/resource_store.h"

namespace DuiLib {

namespace {

// The work area is the monitor's rectangle minus the taskbar and docked bars.
// MONITOR_DEFAULTTONEAREST still gives a monitor when the window lies off every screen.
RECT WorkAreaOf(HWND window) {
  MONITORINFO info{};
  info.cbSize = sizeof(info);
  GetMonitorInfoW(MonitorFromWindow(window, MONITOR_DEFAULTTONEAREST), &info);
  return info.rcWork;
}

}  // namespace

bool CWindowWnd::RegisterWindowClass() {
  WNDCLASSEXW wc{};
  wc.cbSize = sizeof(wc);
  HINSTANCE instance = resource_store::Instance();
  // A class of this name that already exists in the instance is reused as it is, so its style and
  // cursor come from whichever registration ran first.
  if (GetClassInfoExW(instance, GetWindowClassName(), &wc)) return true;
  wc = WNDCLASSEXW{};
  wc.cbSize = sizeof(wc);
  wc.style = GetClassStyle();
  wc.lpfnWndProc = WndProc;
  wc.hInstance = instance;
  wc.hCursor = LoadCursorW(nullptr, MAKEINTRESOURCEW(32512));  // IDC_ARROW
  wc.lpszClassName = GetWindowClassName();
  // A class registered by another thread between the lookup and this call still counts as success.
  return RegisterClassExW(&wc) != 0 || GetLastError() == ERROR_CLASS_ALREADY_EXISTS;
}

HWND CWindowWnd::Create(HWND hwndParent, LPCTSTR pstrName, DWORD dwStyle, DWORD dwExStyle, const RECT rc,
                        HMENU hMenu) {
  return Create(hwndParent, pstrName, dwStyle, dwExStyle, rc.left, rc.top, rc.right - rc.left, rc.bottom - rc.top,
                hMenu);
}

HWND CWindowWnd::Create(HWND hwndParent, LPCTSTR pstrName, DWORD dwStyle, DWORD dwExStyle, int x, int y, int cx,
                        int cy, HMENU hMenu) {
  if (!RegisterWindowClass()) return nullptr;
  // |this| goes in as lpCreateParams. WndProc picks it up at WM_NCCREATE, so m_hWnd is already set
  // during WM_CREATE, before this call returns.
  m_hWnd = CreateWindowExW(dwExStyle, GetWindowClassName(), pstrName, dwStyle, x, y, cx, cy, hwndParent, hMenu,
                           resource_store::Instance(), this);
  return m_hWnd;
}

void CWindowWnd::ShowWindow(bool bShow, bool bTakeFocus) {
  if (!IsWindow(m_hWnd)) return;
  ::ShowWindow(m_hWnd, bShow ? (bTakeFocus ? SW_SHOWNORMAL : SW_SHOWNOACTIVATE) : SW_HIDE);
}

UINT CWindowWnd::ShowModal() {
  if (!IsWindow(m_hWnd)) return 0;
  // The owner is read before the window is shown; it is enabled again afterwards even when the
  // window no longer exists.
  HWND owner = GetWindow(m_hWnd, GW_OWNER);
  // A local handle is kept because WndProc clears m_hWnd at WM_NCDESTROY, and the object itself
  // may be freed by then.
  HWND self = m_hWnd;
  // The object may delete itself with its window: the code goes to a local.
  UINT code = 0;
  m_pModalCode = &code;
  ::ShowWindow(m_hWnd, SW_SHOWNORMAL);
  if (owner) EnableWindow(owner, FALSE);
  bool quit = false;
  WPARAM quit_code = 0;
  MSG msg;
  while (IsWindow(self)) {
    BOOL got = GetMessageW(&msg, nullptr, 0, 0);
    // GetMessage returns 0 for WM_QUIT. Its code is kept so the quit can be posted again for the
    // outer loop once the owner is restored.
    if (got == 0) {
      quit = true;
      quit_code = msg.wParam;
      break;
    }
    // A return of -1 is a GetMessage error; the run ends and returns whatever code was recorded,
    // usually 0.
    if (got == -1) break;
    TranslateMessage(&msg);
    DispatchMessageW(&msg);
  }
  // The pointer is reset only while the window lives. If the loop ended early it would otherwise
  // point at a dead local; after destruction WndProc has already cleared it, and the object may be
  // gone.
  if (IsWindow(self)) m_pModalCode = nullptr;
  if (owner) {
    EnableWindow(owner, TRUE);
    ::SetFocus(owner);
  }
  if (quit) PostQuitMessage(static_cast<int>(quit_code));
  return code;
}

void CWindowWnd::Close(UINT nRet) {
  // The message is posted, not sent, so the close runs from the message loop; WndProc records
  // |nRet| for a modal run when WM_CLOSE arrives.
  if (IsWindow(m_hWnd)) ::PostMessageW(m_hWnd, WM_CLOSE, nRet, 0);
}

void CWindowWnd::CenterWindow() {
  if (!IsWindow(m_hWnd)) return;
  RECT window;
  GetWindowRect(m_hWnd, &window);
  RECT work = WorkAreaOf(m_hWnd);
  RECT around = work;
  HWND owner = GetWindow(m_hWnd, GW_OWNER);
  if (owner && IsWindowVisible(owner) && !IsIconic(owner)) GetWindowRect(owner, &around);
  int width = window.right - window.left;
  int height = window.bottom - window.top;
  // Example: an owner spanning x 100..500 and a window 200 wide give x = 100 + (400 - 200) / 2 =
  // 200.
  int x = around.left + (around.right - around.left - width) / 2;
  int y = around.top + (around.bottom - around.top - height) / 2;
  // The right edge is pulled inside the work area first, then the left edge; when the window is
  // wider than the work area, the left edge wins.
  x = std::max<int>(work.left, std::min<int>(x, work.right - width));
  y = std::max<int>(work.top, std::min<int>(y, work.bottom - height));
  SetWindowPos(m_hWnd, nullptr, x, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void CWindowWnd::SetIcon(UINT nRes) {
  HINSTANCE instance = resource_store::Instance();
  // Each size is loaded at its own system metric, so neither icon is scaled from the other. A size
  // that fails to load leaves that icon unchanged.
  HICON large = static_cast<HICON>(LoadImageW(instance, MAKEINTRESOURCEW(nRes), IMAGE_ICON,
                                              GetSystemMetrics(SM_CXICON), GetSystemMetrics(SM_CYICON), LR_DEFAULTCOLOR));
  HICON small = static_cast<HICON>(LoadImageW(instance, MAKEINTRESOURCEW(nRes), IMAGE_ICON,
                                              GetSystemMetrics(SM_CXSMICON), GetSystemMetrics(SM_CYSMICON),
                                              LR_DEFAULTCOLOR));
  if (large) SendMessage(WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(large));
  if (small) SendMessage(WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(small));
}

void CWindowWnd::ResizeClient(int cx, int cy) {
  RECT rc;
  if (!GetClientRect(m_hWnd, &rc)) return;
  // The client rectangle starts at 0,0, so right and bottom are the width and height.
  if (cx != -1) rc.right = cx;
  if (cy != -1) rc.bottom = cy;
  // Grows the rectangle by the frame that the current styles and menu add, so the outer size keeps
  // the requested client size.
  AdjustWindowRectEx(&rc, GetWindowLongW(m_hWnd, GWL_STYLE), GetMenu(m_hWnd) != nullptr,
                     GetWindowLongW(m_hWnd, GWL_EXSTYLE));
  SetWindowPos(m_hWnd, nullptr, 0, 0, rc.right - rc.left, rc.bottom - rc.top, SWP_NOZORDER | SWP_NOMOVE | SWP_NOACTIVATE);
}

LRESULT CWindowWnd::SendMessage(UINT uMsg, WPARAM wParam, LPARAM lParam) {
  return ::SendMessageW(m_hWnd, uMsg, wParam, lParam);
}

LRESULT CWindowWnd::PostMessage(UINT uMsg, WPARAM wParam, LPARAM lParam) {
  return ::PostMessageW(m_hWnd, uMsg, wParam, lParam);
}

LRESULT CWindowWnd::HandleMessage(UINT uMsg, WPARAM wParam, LPARAM lParam) {
  return DefWindowProcW(m_hWnd, uMsg, wParam, lParam);
}

void CWindowWnd::OnFinalMessage(HWND /*hWnd*/) {}

LRESULT CALLBACK CWindowWnd::WndProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam) {
  CWindowWnd* self = nullptr;
  // WM_NCCREATE is the first message that carries the CREATESTRUCT. Any message before it finds no
  // object and goes to DefWindowProc.
  if (uMsg == WM_NCCREATE) {
    self = static_cast<CWindowWnd*>(reinterpret_cast<CREATESTRUCTW*>(lParam)->lpCreateParams);
    self->m_hWnd = hWnd;
    SetWindowLongPtrW(hWnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(self));
  } else {
    self = reinterpret_cast<CWindowWnd*>(GetWindowLongPtrW(hWnd, GWLP_USERDATA));
  }
  if (!self) return DefWindowProcW(hWnd, uMsg, wParam, lParam);
  // The close code is taken before HandleMessage, so it is kept even when the handler destroys the
  // window at once.
  if (uMsg == WM_CLOSE && self->m_pModalCode) *self->m_pModalCode = static_cast<UINT>(wParam);
  if (uMsg != WM_NCDESTROY) return self->HandleMessage(uMsg, wParam, lParam);
  // WM_NCDESTROY is the window's last message. After the handler runs, the user-data link and the
  // members are cleared so no later lookup reaches the object. OnFinalMessage comes last because
  // it may delete the object; the result is a local.
  LRESULT result = self->HandleMessage(uMsg, wParam, lParam);
  SetWindowLongPtrW(hWnd, GWLP_USERDATA, 0);
  self->m_hWnd = nullptr;
  self->m_pModalCode = nullptr;
  self->OnFinalMessage(hWnd);
  return result;
}

}  // namespace DuiLib
