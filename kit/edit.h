// CEditUI: a text field backed by a native EDIT child window at the
// control's position; the back buffer shows the same text underneath.
#pragma once

#include "kit/label.h"

namespace DuiLib {

class CEditUI : public CLabelUI {
 public:
  CEditUI();
  ~CEditUI() override;

  LPCTSTR GetClass() const override;
  LPVOID GetInterface(LPCTSTR pstrName) override;
  bool IsFocusable() const override { return true; }
  bool KeepsMouseInCaption() const override { return true; }

  // The text of the native window (what the user typed).
  CDuiString GetText() const override;
  void SetText(LPCTSTR pstrText) override;
  void SetEnabled(bool bEnable = true) override;
  void SetReadOnly(bool bReadOnly);
  bool IsReadOnly() const { return m_bReadOnly; }
  void SetPasswordMode(bool bPassword);
  void SetMaxChar(UINT uMax);

  // readonly, password, maxchar, then the label's attributes.
  void SetAttribute(LPCTSTR pstrName, LPCTSTR pstrValue) override;
  // Focus moves on to the native window.
  void DoEvent(TEventUI& event) override;
  void PaintText(HDC hDC) override;

  HWND GetNativeWindow() const override { return m_hEdit; }
  // Creates the native window on first use, then places and shows it.
  void SyncNativeWindow(bool bShown) override;
  HBRUSH ColorNativeWindow(HDC hDC) override;

 private:
  void CreateNativeWindow();
  // Where the native window sits: inside border and text padding,
  // one line high, centred vertically.
  RECT NativeRect() const;
  RECT InnerRect() const;

  HWND m_hEdit = nullptr;
  HBRUSH m_hBkBrush = nullptr;
  int m_nLineHeight = 0;
  bool m_bReadOnly = false;
  bool m_bPassword = false;
  UINT m_uMaxChar = 255;
};

}  // namespace DuiLib
