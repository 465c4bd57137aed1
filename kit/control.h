// CControlUI: the base of every control: name, text, position and size
// attributes, visibility, enabled state, colours, background image, border,
// painting steps and event handling.
#pragma once

#include <windows.h>

#include "kit/ui_event.h"
#include "kit/ui_string.h"

namespace DuiLib {

class CPaintManagerUI;

class CControlUI {
 public:
  CControlUI();
  virtual ~CControlUI();
  CControlUI(const CControlUI&) = delete;
  CControlUI& operator=(const CControlUI&) = delete;

  // Class name ("ControlUI", "LabelUI", ...).
  virtual LPCTSTR GetClass() const;
  // This control when it is of kind |pstrName| ("Control", "Label", ...).
  virtual LPVOID GetInterface(LPCTSTR pstrName);

  CDuiString GetName() const { return m_sName; }
  void SetName(LPCTSTR pstrName) { m_sName = pstrName; }
  virtual CDuiString GetText() const { return m_sText; }
  // Sets the text and repaints.
  virtual void SetText(LPCTSTR pstrText);
  CDuiString GetToolTip() const { return m_sToolTip; }
  void SetToolTip(LPCTSTR pstrText) { m_sToolTip = pstrText; }

  bool IsVisible() const { return m_bVisible; }
  // Shows or hides the control; the window lays out again.
  virtual void SetVisible(bool bVisible = true);
  bool IsEnabled() const { return m_bEnabled; }
  virtual void SetEnabled(bool bEnable = true);
  bool IsFocused() const;
  // Gives this control the keyboard focus of its window.
  virtual void SetFocus();
  // True for controls that take the focus (buttons, options, edits).
  virtual bool IsFocusable() const { return false; }
  // True for controls that keep mouse input inside a caption area (the
  // window is not dragged by them).
  virtual bool KeepsMouseInCaption() const { return false; }

  // Position in client coordinates, set by the layout.
  const RECT& GetPos() const { return m_rcItem; }
  virtual void SetPos(RECT rc);
  int GetWidth() const { return m_rcItem.right - m_rcItem.left; }
  int GetHeight() const { return m_rcItem.bottom - m_rcItem.top; }

  bool IsFloat() const { return m_bFloat; }
  void SetFloat(bool bFloat = true);
  // Float position "l,t,r,b" relative to the parent's top-left.
  RECT GetFloatPos() const { return m_rcFloat; }
  int GetFixedWidth() const { return m_cxyFixed.cx; }
  int GetFixedHeight() const { return m_cxyFixed.cy; }
  // 0 means: take a share of the room left in the parent.
  void SetFixedWidth(int cx);
  void SetFixedHeight(int cy);
  int GetMinWidth() const { return m_cxyMin.cx; }
  int GetMaxWidth() const { return m_cxyMax.cx; }
  int GetMinHeight() const { return m_cxyMin.cy; }
  int GetMaxHeight() const { return m_cxyMax.cy; }
  void SetMinWidth(int cx);
  void SetMaxWidth(int cx);
  void SetMinHeight(int cy);
  void SetMaxHeight(int cy);
  // Outer margin "l,t,r,b" the parent keeps around the control.
  RECT GetPadding() const { return m_rcPadding; }
  void SetPadding(RECT rcPadding);

  DWORD GetBkColor() const { return m_dwBkColor; }
  void SetBkColor(DWORD dwColor);
  CDuiString GetBkImage() const { return m_sBkImage; }
  // Sets the background image string and repaints.
  void SetBkImage(LPCTSTR pStrImage);
  void SetBorderColor(DWORD dwColor);
  void SetBorderSize(int nSize);
  void SetBorderRound(SIZE cxyRound);

  // Applies one layout attribute; unknown names are ignored.
  virtual void SetAttribute(LPCTSTR pstrName, LPCTSTR pstrValue);
  // Applies a list of name="value" pairs.
  void ApplyAttributeList(LPCTSTR pstrList);

  CPaintManagerUI* GetManager() const { return m_pManager; }
  CControlUI* GetParent() const { return m_pParent; }
  // Attaches the control (and its children) to a window and parent.
  virtual void SetManager(CPaintManagerUI* pManager, CControlUI* pParent);

  // The first control named |pstrName| (exact) in this subtree, or null.
  virtual CControlUI* FindByName(LPCTSTR pstrName);
  // The topmost visible control of this subtree at |pt|, or null.
  virtual CControlUI* FindAt(POINT pt);
  // Calls |visit| for this control and every descendant, parents first.
  virtual void ForEach(void (*visit)(CControlUI*, void*), void* context);

  // Repaints the control's area.
  void Invalidate();
  // Asks the window to lay out again.
  void NeedUpdate();

  // Entry point of events from the paint manager.
  void Event(TEventUI& event);
  // Handles an event; the base handles focus changes and ignores the rest.
  virtual void DoEvent(TEventUI& event);
  // Performs the control's action ("click"); false when disabled or hidden.
  virtual bool Activate();

  // Paints the control clipped to its rectangle: colour, image, status
  // image, text, children (PaintChildren), border.
  virtual void DoPaint(HDC hDC, const RECT& rcPaint);
  virtual void PaintBkColor(HDC hDC);
  virtual void PaintBkImage(HDC hDC);
  virtual void PaintStatusImage(HDC hDC);
  virtual void PaintText(HDC hDC);
  virtual void PaintBorder(HDC hDC);
  // Draws image string |pStrImage| relative to the control; false when the
  // image cannot be drawn.
  bool DrawImage(HDC hDC, LPCTSTR pStrImage);

  // Native child window of the control (edit, browser), or null.
  virtual HWND GetNativeWindow() const { return nullptr; }
  // Called after each layout: |bShown| is false when an ancestor is hidden.
  virtual void SyncNativeWindow(bool bShown);
  // Answers WM_CTLCOLOR* of the native window: sets colours on |hDC| and
  // returns the background brush, or null for the system's colours.
  virtual HBRUSH ColorNativeWindow(HDC hDC);

 protected:
  // Border colour for the current state (focused colour when focused).
  virtual DWORD CurrentBorderColor() const;
  // Paints the visible children within |clip|; a control has none.
  virtual void PaintChildren(HDC hDC, const RECT& clip);

  CPaintManagerUI* m_pManager = nullptr;
  CControlUI* m_pParent = nullptr;
  CDuiString m_sName;
  CDuiString m_sText;
  CDuiString m_sToolTip;
  CDuiString m_sBkImage;
  bool m_bVisible = true;
  bool m_bEnabled = true;
  bool m_bFloat = false;
  RECT m_rcItem{};
  RECT m_rcFloat{};
  RECT m_rcPadding{};
  SIZE m_cxyFixed{};
  SIZE m_cxyMin{};
  SIZE m_cxyMax{9999, 9999};
  DWORD m_dwBkColor = 0;
  DWORD m_dwBorderColor = 0;
  DWORD m_dwFocusBorderColor = 0;
  int m_nBorderSize = 1;
  SIZE m_cxyBorderRound{};
};

}  // namespace DuiLib
