// WindowImplBase: the base of skinned windows. On creation it builds the
// layout named by GetSkinFile from the skin archive, takes the layout's
// size, replaces the system caption by the layout's caption area and calls
// InitWindow. Messages go to the On... handlers, then HandleCustomMessage,
// then the paint manager, then DefWindowProc, each only while unhandled.
#pragma once

#include "kit/paint_manager.h"
#include "kit/ui_event.h"
#include "kit/window_wnd.h"

namespace DuiLib {

class WindowImplBase : public CWindowWnd, public INotifyUI, public IDialogBuilderCallback {
 public:
  WindowImplBase() = default;
  ~WindowImplBase() override = default;

  // The layout file in the skin archive, e.g. "wnd_main.xml".
  virtual CDuiString GetSkinFile() = 0;
  // A folder for the skin's files; empty by default. Names in the archive
  // are relative to its root, so the kit does not use it there.
  virtual CDuiString GetSkinFolder();
  LPCTSTR GetWindowClassName() const override = 0;
  // CS_DBLCLKS.
  UINT GetClassStyle() const override;
  // Called once the layout is built, during creation.
  virtual void InitWindow() {}
  // The kit's handling after the window is gone: nothing.
  void OnFinalMessage(HWND hWnd) override;

  // Asked on WM_KEYDOWN of VK_RETURN and VK_ESCAPE. The answer is not acted
  // on: no key closes the window, and the key goes on to the focused control
  // (a focused button takes Enter as a click). Default 0.
  virtual LRESULT ResponseDefaultKeyEvent(WPARAM wParam);

  // Notifications of the window's controls; the kit's handling does nothing.
  void Notify(TNotifyUI& msg) override;
  // Builder callback for tags the kit does not know; default null.
  CControlUI* CreateControl(LPCTSTR pstrClass) override;

  // Message handlers: set |bHandled| to FALSE to pass a message on.
  // Builds the layout; a layout that cannot be built ends the process.
  virtual LRESULT OnCreate(UINT uMsg, WPARAM wParam, LPARAM lParam, BOOL& bHandled);
  // Unhandled by default, so DefWindowProc destroys the window.
  virtual LRESULT OnClose(UINT uMsg, WPARAM wParam, LPARAM lParam, BOOL& bHandled);
  virtual LRESULT OnDestroy(UINT uMsg, WPARAM wParam, LPARAM lParam, BOOL& bHandled);
  // The whole window is client area: no system frame or caption is drawn.
  virtual LRESULT OnNcActivate(UINT uMsg, WPARAM wParam, LPARAM lParam, BOOL& bHandled);
  virtual LRESULT OnNcCalcSize(UINT uMsg, WPARAM wParam, LPARAM lParam, BOOL& bHandled);
  virtual LRESULT OnNcPaint(UINT uMsg, WPARAM wParam, LPARAM lParam, BOOL& bHandled);
  // Sizing borders of the layout's sizebox; HTCAPTION inside its caption
  // area except over controls that keep the mouse (buttons, options, check
  // boxes, text controls, edits, browsers); HTCLIENT elsewhere.
  virtual LRESULT OnNcHitTest(UINT uMsg, WPARAM wParam, LPARAM lParam, BOOL& bHandled);
  virtual LRESULT OnSize(UINT uMsg, WPARAM wParam, LPARAM lParam, BOOL& bHandled);
  // Unhandled by default (DefWindowProc).
  virtual LRESULT OnSysCommand(UINT uMsg, WPARAM wParam, LPARAM lParam, BOOL& bHandled);
  // Asks ResponseDefaultKeyEvent for Enter and Escape; unhandled.
  virtual LRESULT OnKeyDown(UINT uMsg, WPARAM wParam, LPARAM lParam, BOOL& bHandled);
  // Every message the handlers above left unhandled; default unhandled.
  virtual LRESULT HandleCustomMessage(UINT uMsg, WPARAM wParam, LPARAM lParam, BOOL& bHandled);
  LRESULT HandleMessage(UINT uMsg, WPARAM wParam, LPARAM lParam) override;

  CPaintManagerUI* GetPaintManager() { return &m_PaintManager; }

 protected:
  CPaintManagerUI m_PaintManager;

 private:
  // The sizing-border hit code at client point |pt|, or HTNOWHERE.
  LRESULT SizeBoxHit(POINT pt, const RECT& client) const;
};

}  // namespace DuiLib
