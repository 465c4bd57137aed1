// CWindowWnd: a Win32 window owned by a C++ object: class registration,
// creation, centring, modal runs and closing with a code.
#pragma once

#include <windows.h>

namespace DuiLib {

class CWindowWnd {
 public:
  CWindowWnd() = default;
  virtual ~CWindowWnd() = default;
  CWindowWnd(const CWindowWnd&) = delete;
  CWindowWnd& operator=(const CWindowWnd&) = delete;

  HWND GetHWND() const { return m_hWnd; }
  operator HWND() const { return m_hWnd; }

  // Registers the class named by GetWindowClassName (once) and creates the
  // window; null on failure.
  HWND Create(HWND hwndParent, LPCTSTR pstrName, DWORD dwStyle, DWORD dwExStyle, const RECT rc,
              HMENU hMenu = nullptr);
  HWND Create(HWND hwndParent, LPCTSTR pstrName, DWORD dwStyle, DWORD dwExStyle, int x = CW_USEDEFAULT,
              int y = CW_USEDEFAULT, int cx = CW_USEDEFAULT, int cy = CW_USEDEFAULT, HMENU hMenu = nullptr);

  // Shows (SW_SHOWNORMAL, or SW_SHOWNOACTIVATE without |bTakeFocus|) or hides.
  void ShowWindow(bool bShow = true, bool bTakeFocus = true);
  // Shows the window and pumps the thread's messages until it is destroyed,
  // with its owner disabled; the owner is enabled and focused afterwards. A
  // WM_QUIT ends the run early and is posted again. Returns the code given
  // to Close (0 when the window ended otherwise).
  UINT ShowModal();
  // Posts WM_CLOSE with |nRet| while the window exists.
  void Close(UINT nRet = IDOK);
  // Centres the window over its owner, or on its monitor's work area when it
  // has none (or the owner is hidden or minimised); kept inside the work area.
  void CenterWindow();
  // Sets the large and small icons from icon resource |nRes| of the instance.
  void SetIcon(UINT nRes);
  // Resizes the client area; -1 keeps a dimension.
  void ResizeClient(int cx = -1, int cy = -1);

  LRESULT SendMessage(UINT uMsg, WPARAM wParam = 0, LPARAM lParam = 0);
  LRESULT PostMessage(UINT uMsg, WPARAM wParam = 0, LPARAM lParam = 0);

 protected:
  virtual LPCTSTR GetWindowClassName() const = 0;
  virtual UINT GetClassStyle() const { return 0; }
  // Every message of the window; the base calls DefWindowProc.
  virtual LRESULT HandleMessage(UINT uMsg, WPARAM wParam, LPARAM lParam);
  // Called after WM_NCDESTROY; the object may delete itself here.
  virtual void OnFinalMessage(HWND hWnd);

  HWND m_hWnd = nullptr;

 private:
  // Where a modal run wants the code of WM_CLOSE, or null.
  UINT* m_pModalCode = nullptr;
  bool RegisterWindowClass();
  static LRESULT CALLBACK WndProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam);
};

}  // namespace DuiLib
