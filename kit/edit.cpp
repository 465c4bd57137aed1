/*
 * Pairs a label-style control with a native EDIT child window of the paint window. Read-only,
 * password and max-length settings are stored on the control and sent to the window if it exists,
 * so a window created later by CreateNativeWindow picks them up. SyncNativeWindow creates the
 * window on first use, then either hides it or places it over NativeRect, a one-line strip centred
 * inside the border and text padding. While the window exists, GetText reads from it, and
 * PaintText draws the same text underneath in the back buffer, as stars in password mode.
 */
#include "kit/edit.h"

#include <string>

#include "kit/attribute_values.h"
#include "kit/paint_manager.h"
#include "kit/render.h"

namespace DuiLib {

// Starts with an opaque white background; the top byte is alpha, as ColorNativeWindow and
// InnerRect read it.
CEditUI::CEditUI() { m_dwBkColor = 0xFFFFFFFF; }

// The native window is a child this control created, and the brush comes from ColorNativeWindow,
// so both are released here.
CEditUI::~CEditUI() {
  if (m_hEdit && IsWindow(m_hEdit)) DestroyWindow(m_hEdit);
  if (m_hBkBrush) DeleteObject(m_hBkBrush);
}

LPCTSTR CEditUI::GetClass() const { return L"EditUI"; }

LPVOID CEditUI::GetInterface(LPCTSTR pstrName) {
  if (SameText(pstrName, L"Edit")) return this;
  return CLabelUI::GetInterface(pstrName);
}

CDuiString CEditUI::GetText() const {
  // Without a live native window the stored text is the answer; once the window exists, typed text
  // lives only in it, and m_sText is never updated from it.
  if (!m_hEdit || !IsWindow(m_hEdit)) return m_sText;
  int length = GetWindowTextLengthW(m_hEdit);
  // One extra slot holds the terminator GetWindowTextW writes, and resize drops it again; for
  // example, length 5 gives a 6-character buffer trimmed back to 5.
  std::wstring text(static_cast<size_t>(length) + 1, L'\0');
  GetWindowTextW(m_hEdit, &text[0], length + 1);
  text.resize(length);
  return CDuiString(text);
}

void CEditUI::SetText(LPCTSTR pstrText) {
  // m_sText is kept so that a window created later starts with this text.
  m_sText = pstrText;
  if (m_hEdit) SetWindowTextW(m_hEdit, m_sText);
  Invalidate();
}

void CEditUI::SetEnabled(bool bEnable) {
  CLabelUI::SetEnabled(bEnable);
  if (m_hEdit) EnableWindow(m_hEdit, bEnable);
}

void CEditUI::SetReadOnly(bool bReadOnly) {
  m_bReadOnly = bReadOnly;
  if (m_hEdit) SendMessageW(m_hEdit, EM_SETREADONLY, bReadOnly, 0);
}

void CEditUI::SetPasswordMode(bool bPassword) {
  m_bPassword = bPassword;
  // A zero password character turns masking off.
  if (m_hEdit) SendMessageW(m_hEdit, EM_SETPASSWORDCHAR, bPassword ? L'*' : 0, 0);
  Invalidate();
}

void CEditUI::SetMaxChar(UINT uMax) {
  m_uMaxChar = uMax;
  if (m_hEdit) SendMessageW(m_hEdit, EM_LIMITTEXT, uMax, 0);
}

void CEditUI::SetAttribute(LPCTSTR pstrName, LPCTSTR pstrValue) {
  if (SameText(pstrName, L"readonly")) {
    SetReadOnly(ParseBool(pstrValue));
  } else if (SameText(pstrName, L"password")) {
    SetPasswordMode(ParseBool(pstrValue));
  } else if (SameText(pstrName, L"maxchar")) {
    SetMaxChar(static_cast<UINT>(ParseInt(pstrValue)));
  } else {
    CLabelUI::SetAttribute(pstrName, pstrValue);
  }
}

void CEditUI::DoEvent(TEventUI& event) {
  if (event.Type == UIEVENT_SETFOCUS && m_hEdit && IsWindowVisible(m_hEdit)) {
    ::SetFocus(m_hEdit);
    return;
  }
  CLabelUI::DoEvent(event);
}

RECT CEditUI::InnerRect() const {
  // The border narrows the area only when its colour has a nonzero alpha byte.
  int border = (m_dwBorderColor >> 24) ? m_nBorderSize : 0;
  return {m_rcItem.left + border + m_rcTextPadding.left, m_rcItem.top + border + m_rcTextPadding.top,
          m_rcItem.right - border - m_rcTextPadding.right, m_rcItem.bottom - border - m_rcTextPadding.bottom};
}

RECT CEditUI::NativeRect() const {
  RECT inner = InnerRect();
  int height = inner.bottom - inner.top;
  // The rect shrinks only when the line height fits. An inner height of 30 with a line height of
  // 16 moves top down by 7 and sets bottom to top + 16. Before the window is created,
  // m_nLineHeight is 0 and the whole inner rect is used.
  if (m_nLineHeight > 0 && m_nLineHeight < height) {
    inner.top += (height - m_nLineHeight) / 2;
    inner.bottom = inner.top + m_nLineHeight;
  }
  return inner;
}

void CEditUI::CreateNativeWindow() {
  DWORD style = WS_CHILD | ES_AUTOHSCROLL | (m_bPassword ? ES_PASSWORD : 0) | (m_bReadOnly ? ES_READONLY : 0);
  // The window is created with zero size and without WS_VISIBLE; SyncNativeWindow later gives it
  // its place and shows it.
  m_hEdit = CreateWindowExW(0, L"EDIT", m_sText, style, 0, 0, 0, 0, m_pManager->GetPaintWindow(), nullptr,
                            CPaintManagerUI::GetInstance(), nullptr);
  if (!m_hEdit) return;
  HFONT font = m_pManager->GetFont(m_iFont);
  SendMessageW(m_hEdit, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
  // Zero margins make the typed text line up with the text PaintText draws underneath.
  SendMessageW(m_hEdit, EM_SETMARGINS, EC_LEFTMARGIN | EC_RIGHTMARGIN, 0);
  SendMessageW(m_hEdit, EM_LIMITTEXT, m_uMaxChar, 0);
  // The line height comes from the font's metrics, measured through a DC of the new window with
  // the font selected and then restored.
  HDC dc = GetDC(m_hEdit);
  HGDIOBJ old = SelectObject(dc, font);
  TEXTMETRICW metrics{};
  GetTextMetricsW(dc, &metrics);
  SelectObject(dc, old);
  ReleaseDC(m_hEdit, dc);
  m_nLineHeight = metrics.tmHeight;
  EnableWindow(m_hEdit, IsEnabled());
}

void CEditUI::SyncNativeWindow(bool bShown) {
  // Nothing can be created until the manager has a paint window to parent it.
  if (!m_pManager || !m_pManager->GetPaintWindow()) return;
  if (!m_hEdit) CreateNativeWindow();
  if (!m_hEdit) return;
  if (!bShown) {
    ShowWindow(m_hEdit, SW_HIDE);
    return;
  }
  RECT rect = NativeRect();
  SetWindowPos(m_hEdit, nullptr, rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top,
               SWP_NOZORDER | SWP_NOACTIVATE | SWP_SHOWWINDOW);
}

HBRUSH CEditUI::ColorNativeWindow(HDC hDC) {
  // A fully transparent background colour falls back to opaque white, because the native window
  // cannot show through.
  DWORD background = (m_dwBkColor >> 24) ? m_dwBkColor : 0xFFFFFFFF;
  // The brush is made once, from the colour seen on the first call, and reused after that.
  if (!m_hBkBrush) m_hBkBrush = CreateSolidBrush(render::ToColorRef(background));
  ::SetTextColor(hDC, render::ToColorRef(CurrentTextColor()));
  ::SetBkColor(hDC, render::ToColorRef(background));
  return m_hBkBrush;
}

void CEditUI::PaintText(HDC hDC) {
  CDuiString text = GetText();
  if (text.IsEmpty() || !m_pManager) return;
  // In password mode one star is drawn per character, so the real text never reaches the back
  // buffer.
  if (m_bPassword) text = std::wstring(text.GetLength(), L'*');
  render::DrawTextIn(hDC, NativeRect(), text, CurrentTextColor(), m_pManager->GetFont(m_iFont),
                     DT_LEFT | DT_VCENTER | DT_SINGLELINE);
}

}  // namespace DuiLib
