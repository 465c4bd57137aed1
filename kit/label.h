// CLabelUI: a control with text (font, colours, alignment, padding); and
// CTextUI, a label that keeps the mouse inside caption areas.
#pragma once

#include "kit/control.h"

namespace DuiLib {

class CLabelUI : public CControlUI {
 public:
  CLabelUI();

  LPCTSTR GetClass() const override;
  LPVOID GetInterface(LPCTSTR pstrName) override;

  // Font id of the window's font table; -1 uses the default font.
  int GetFont() const { return m_iFont; }
  void SetFont(int index);
  DWORD GetTextColor() const { return m_dwTextColor; }
  void SetTextColor(DWORD dwTextColor);
  void SetDisabledTextColor(DWORD dwTextColor);
  // DT_ flags used to draw the text (DT_SINGLELINE, DT_WORDBREAK, ...).
  UINT GetTextStyle() const { return m_uTextStyle; }
  void SetTextStyle(UINT uStyle);
  RECT GetTextPadding() const { return m_rcTextPadding; }
  void SetTextPadding(RECT rc);

  // font, textcolor, disabledtextcolor, align, valign, textpadding,
  // endellipsis, multiline, then the control's attributes.
  void SetAttribute(LPCTSTR pstrName, LPCTSTR pstrValue) override;
  void PaintText(HDC hDC) override;

 protected:
  // Text colour for the current state.
  virtual DWORD CurrentTextColor() const;
  // Applies the tokens of an align value ("left-top-multiline").
  void ApplyAlign(LPCTSTR pstrValue);

  int m_iFont = -1;
  DWORD m_dwTextColor = 0xFF000000;
  DWORD m_dwDisabledTextColor = 0xFFA7A6AA;
  UINT m_uTextStyle = DT_LEFT | DT_VCENTER | DT_SINGLELINE;
  RECT m_rcTextPadding{};
};

class CTextUI : public CLabelUI {
 public:
  LPCTSTR GetClass() const override;
  LPVOID GetInterface(LPCTSTR pstrName) override;
  bool KeepsMouseInCaption() const override { return true; }
};

}  // namespace DuiLib
