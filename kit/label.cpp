/*
 * Holds a control's text settings (font id, colours, DT_ style flags, padding), turns layout
 * attributes into them, and draws the text with render::DrawTextIn using the paint manager's font.
 * Each setter invalidates the control so the change shows on the next paint. CTextUI changes only
 * the class and interface names.
 */
#include "kit/label.h"

#include <cwctype>
#include <string>

#include "kit/attribute_values.h"
#include "kit/paint_manager.h"
#include "kit/render.h"

namespace DuiLib {

namespace {

// DT_LEFT and DT_TOP are zero in Win32, so clearing one of these bit groups is what selects left
// or top.
const UINT kHorizontalBits = DT_LEFT | DT_CENTER | DT_RIGHT;
const UINT kVerticalBits = DT_TOP | DT_VCENTER | DT_BOTTOM;

UINT ApplyVertical(UINT style, const std::wstring& token) {
  style &= ~kVerticalBits;
  if (token == L"vcenter" || token == L"center") return style | DT_VCENTER;
  if (token == L"bottom") return style | DT_BOTTOM;
  // Any other token, including an empty or unknown valign, gives top.
  return style | DT_TOP;
}

}  // namespace

CLabelUI::CLabelUI() = default;

LPCTSTR CLabelUI::GetClass() const { return L"LabelUI"; }

LPVOID CLabelUI::GetInterface(LPCTSTR pstrName) {
  if (SameText(pstrName, L"Label")) return this;
  return CControlUI::GetInterface(pstrName);
}

void CLabelUI::SetFont(int index) {
  m_iFont = index;
  Invalidate();
}

void CLabelUI::SetTextColor(DWORD dwTextColor) {
  m_dwTextColor = dwTextColor;
  Invalidate();
}

void CLabelUI::SetDisabledTextColor(DWORD dwTextColor) {
  m_dwDisabledTextColor = dwTextColor;
  Invalidate();
}

void CLabelUI::SetTextStyle(UINT uStyle) {
  m_uTextStyle = uStyle;
  Invalidate();
}

void CLabelUI::SetTextPadding(RECT rc) {
  m_rcTextPadding = rc;
  Invalidate();
}

void CLabelUI::ApplyAlign(LPCTSTR pstrValue) {
  std::wstring value = pstrValue ? pstrValue : L"";
  for (wchar_t& c : value) c = static_cast<wchar_t>(towlower(c));
  size_t start = 0;
  // Tokens are split on "-", "," or a space. The <= bound lets the last token, or an empty value,
  // be handled once before start passes the end. "Right-Bottom-multiline" is lowercased and then
  // sets DT_RIGHT, DT_BOTTOM and word-break in turn.
  while (start <= value.size()) {
    size_t end = value.find_first_of(L"-, ", start);
    if (end == std::wstring::npos) end = value.size();
    std::wstring token = value.substr(start, end - start);
    if (token == L"left") m_uTextStyle = (m_uTextStyle & ~kHorizontalBits) | DT_LEFT;
    // Here "center" is horizontal only; vertical centring needs "vcenter" or the valign attribute.
    if (token == L"center") m_uTextStyle = (m_uTextStyle & ~kHorizontalBits) | DT_CENTER;
    if (token == L"right") m_uTextStyle = (m_uTextStyle & ~kHorizontalBits) | DT_RIGHT;
    if (token == L"top" || token == L"vcenter" || token == L"bottom") m_uTextStyle = ApplyVertical(m_uTextStyle, token);
    if (token == L"multiline") m_uTextStyle = (m_uTextStyle & ~DT_SINGLELINE) | DT_WORDBREAK;
    if (token == L"singleline") m_uTextStyle = (m_uTextStyle & ~DT_WORDBREAK) | DT_SINGLELINE;
    // No align token clears the ellipsis flag; only the endellipsis attribute can.
    if (token == L"endellipsis") m_uTextStyle |= DT_END_ELLIPSIS;
    start = end + 1;
  }
  Invalidate();
}

void CLabelUI::SetAttribute(LPCTSTR pstrName, LPCTSTR pstrValue) {
  const wchar_t* n = pstrName;
  if (SameText(n, L"font")) {
    SetFont(ParseInt(pstrValue));
  } else if (SameText(n, L"textcolor")) {
    SetTextColor(ParseColor(pstrValue));
  } else if (SameText(n, L"disabledtextcolor")) {
    SetDisabledTextColor(ParseColor(pstrValue));
  } else if (SameText(n, L"align")) {
    ApplyAlign(pstrValue);
  } else if (SameText(n, L"valign")) {
    // valign="center" means vertical centring, so it is mapped to vcenter before ApplyVertical
    // sees it.
    SetTextStyle(ApplyVertical(m_uTextStyle, SameText(pstrValue, L"center") ? L"vcenter" : pstrValue));
  } else if (SameText(n, L"textpadding")) {
    SetTextPadding(ParseRect(pstrValue));
  } else if (SameText(n, L"endellipsis")) {
    SetTextStyle(ParseBool(pstrValue) ? m_uTextStyle | DT_END_ELLIPSIS : m_uTextStyle & ~DT_END_ELLIPSIS);
  } else if (SameText(n, L"multiline")) {
    ApplyAlign(ParseBool(pstrValue) ? L"multiline" : L"singleline");
  } else {
    CControlUI::SetAttribute(pstrName, pstrValue);
  }
}

DWORD CLabelUI::CurrentTextColor() const {
  return IsEnabled() ? m_dwTextColor : m_dwDisabledTextColor;
}

void CLabelUI::PaintText(HDC hDC) {
  CDuiString text = GetText();
  if (text.IsEmpty() || !m_pManager) return;
  HFONT font = m_pManager->GetFont(m_iFont);
  // Only the padding shrinks the item rect; unlike CEditUI, no border is subtracted.
  RECT area = {m_rcItem.left + m_rcTextPadding.left, m_rcItem.top + m_rcTextPadding.top,
               m_rcItem.right - m_rcTextPadding.right, m_rcItem.bottom - m_rcTextPadding.bottom};
  UINT style = m_uTextStyle;
  if (!(style & DT_SINGLELINE) && (style & (DT_VCENTER | DT_BOTTOM))) {
    // DrawText aligns only single lines vertically: place the block by hand.
    RECT measure = area;
    HGDIOBJ old = SelectObject(hDC, font);
    ::DrawTextW(hDC, text, -1, &measure, (style & ~kVerticalBits) | DT_CALCRECT | DT_NOPREFIX);
    SelectObject(hDC, old);
    int spare = (area.bottom - area.top) - (measure.bottom - measure.top);
    // An area 100 high with a block 40 high leaves a spare of 60: bottom alignment moves the top
    // down 60, vcenter moves it 30. A block taller than the area stays at the top.
    if (spare > 0) area.top += (style & DT_BOTTOM) ? spare : spare / 2;
    style &= ~kVerticalBits;
  }
  render::DrawTextIn(hDC, area, text, CurrentTextColor(), font, style);
}

LPCTSTR CTextUI::GetClass() const { return L"TextUI"; }

LPVOID CTextUI::GetInterface(LPCTSTR pstrName) {
  if (SameText(pstrName, L"Text")) return this;
  return CLabelUI::GetInterface(pstrName);
}

}  // namespace DuiLib
