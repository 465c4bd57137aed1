// CPaintManagerUI: the kit's process-wide set-up (instance, resources,
// message loop, shut-down) and, per window, the control tree with its
// layout, painting into a back buffer, mouse and keyboard routing,
// notifications and control timers.
#pragma once

#include <windows.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "kit/control.h"
#include "kit/font_table.h"
#include "kit/resource_store.h"
#include "kit/tooltip.h"
#include "kit/ui_event.h"

namespace DuiLib {

class CPaintManagerUI {
 public:
  CPaintManagerUI();
  ~CPaintManagerUI();
  CPaintManagerUI(const CPaintManagerUI&) = delete;
  CPaintManagerUI& operator=(const CPaintManagerUI&) = delete;

  // --- Process-wide set-up ---
  static void SetInstance(HINSTANCE hInst);
  static HINSTANCE GetInstance();
  // Folder of the instance's module, ending in a backslash.
  static CDuiString GetInstancePath();
  // The module that holds the program's resources (the instance).
  static HINSTANCE GetResourceDll();
  static void SetResourcePath(LPCTSTR pStrPath);
  static const CDuiString& GetResourcePath();
  // UILIB_ZIPRESOURCE (4): layouts and images come from the zip set below.
  static void SetResourceType(int nType);
  static int GetResourceType();
  // Uses the zip in memory at |pVoid|, |len| bytes, as the resource source;
  // the bytes must stay valid. Passwords are not supported.
  static bool SetResourceZip(LPVOID pVoid, unsigned int len, LPCTSTR password = nullptr);
  // Runs GetMessage/TranslateMessage/DispatchMessage until WM_QUIT.
  static void MessageLoop();
  // Frees the image cache, shared fonts and defaults, and the archive.
  static void Term();
  // The manager of window |hWnd|, or null.
  static CPaintManagerUI* FromWindow(HWND hWnd);

  // --- Window ---
  // Binds the manager to |hWnd| (called by the window base on WM_CREATE).
  void Init(HWND hWnd);
  HWND GetPaintWindow() const { return m_hWnd; }
  // Makes |pControl| the root of the tree (ownership taken).
  bool AttachDialog(CControlUI* pControl);
  CControlUI* GetRoot() const { return m_root.get(); }
  // The control named |pstrName| (exact), or null.
  CControlUI* FindControl(LPCTSTR pstrName) const;
  // The topmost visible control at client point |pt|, or null.
  CControlUI* FindControl(POINT pt) const;
  // Visits every control of the tree, parents first.
  void ForEachControl(void (*visit)(CControlUI*, void*), void* context);

  // Window settings of the layout's Window element.
  SIZE GetInitSize() const { return m_szInitSize; }
  void SetInitSize(int cx, int cy);
  // Drag area: x in [left, width - right), y in [top, bottom).
  RECT GetCaptionRect() const { return m_rcCaption; }
  void SetCaptionRect(RECT rc) { m_rcCaption = rc; }
  // Widths of the sizing borders.
  RECT GetSizeBox() const { return m_rcSizeBox; }
  void SetSizeBox(RECT rc) { m_rcSizeBox = rc; }
  SIZE GetRoundCorner() const { return m_szRoundCorner; }
  void SetRoundCorner(int cx, int cy);

  // Registers font |id| for this window, or for every window when |bShared|.
  bool AddFont(int id, const FontSpec& spec, bool bDefault, bool bShared);
  // Font |id| of this window, else the shared one, else a default font.
  HFONT GetFont(int id) const;

  // Attributes applied to every control of a tag before its own.
  void AddDefaultAttributeList(LPCTSTR pStrControlName, LPCTSTR pStrControlAttrList, bool bShared);
  // The list for tag |pStrControlName| (any case), or null.
  LPCTSTR GetDefaultAttributeList(LPCTSTR pStrControlName) const;

  void AddNotifier(INotifyUI* pControl);
  void RemoveNotifier(INotifyUI* pControl);
  // Delivers a notification to every notifier at once.
  void SendNotify(CControlUI* pControl, LPCTSTR pstrMessage, WPARAM wParam = 0, LPARAM lParam = 0);

  // Starts (or restarts) timer |nTimerID| of |pControl|: every |uElapse| ms
  // the control's DoEvent gets UIEVENT_TIMER with wParam = nTimerID.
  bool SetTimer(CControlUI* pControl, UINT nTimerID, UINT uElapse);
  bool KillTimer(CControlUI* pControl, UINT nTimerID);
  // Ends every timer of |pControl|.
  void KillTimer(CControlUI* pControl);

  CControlUI* GetFocus() const { return m_focus; }
  // Moves the keyboard focus to |pControl| (null: none).
  void SetFocus(CControlUI* pControl);

  // Marks the layout stale and repaints.
  void NeedUpdate();
  // Lays the tree out over the client area now and places native windows.
  void UpdateLayout();
  void Invalidate(const RECT& rcItem);
  // Paints the whole tree into |hDC| for a client area of |size|.
  void Render(HDC hDC, SIZE size);

  // Handles the window messages the manager owns (paint, mouse, keys,
  // timers, size); true with |lRes| set when handled.
  bool MessageHandler(UINT uMsg, WPARAM wParam, LPARAM lParam, LRESULT& lRes);
  // Forgets every reference to |pControl|, which is going away.
  void ReapObjects(CControlUI* pControl);
  // The window is being destroyed: no more timers, painting or focus.
  void DetachWindow();

 private:
  struct TimerEntry {
    CControlUI* control;
    UINT id;
    UINT_PTR native_id;
  };

  void Paint();
  void OnMouseMove(POINT pt);
  void OnButtonDown(POINT pt, bool double_click);
  void OnButtonUp(POINT pt);
  void OnKey(int type, WPARAM key);
  void OnTimer(UINT_PTR native_id);
  void SetHot(CControlUI* control, POINT pt);
  void MoveFocus(bool backwards);
  void SendEvent(CControlUI* control, int type, POINT pt, WPARAM wParam = 0);
  HBRUSH ColorNativeWindow(HWND child, HDC hDC);
  void ApplyRoundCorner();

  HWND m_hWnd = nullptr;
  std::unique_ptr<CControlUI> m_root;
  bool m_needUpdate = true;
  bool m_trackingLeave = false;
  CControlUI* m_hot = nullptr;
  CControlUI* m_captured = nullptr;
  CControlUI* m_focus = nullptr;
  std::vector<INotifyUI*> m_notifiers;
  std::vector<TimerEntry> m_timers;
  UINT_PTR m_nextTimer = 0xD000;
  FontTable m_fonts;
  std::map<std::wstring, std::wstring> m_defaults;
  SIZE m_szInitSize{};
  RECT m_rcCaption{};
  RECT m_rcSizeBox{};
  SIZE m_szRoundCorner{};
  ToolTip m_toolTip;
};

}  // namespace DuiLib
