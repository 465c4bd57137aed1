/*
 * Holds the state every control shares and routes each change one of two ways: appearance setters
 * call Invalidate to repaint the control's rectangle, while visibility and size setters call
 * NeedUpdate so the window lays out again. Both go through the paint manager and do nothing until
 * SetManager attaches one, so attributes applied earlier only store values. Events enter through
 * Event and reach the virtual DoEvent. Painting runs the fixed sequence in DoPaint, whose steps
 * subclasses override one at a time.
 */
#include "kit/control.h"

#include "kit/attribute_values.h"
#include "kit/paint_manager.h"
#include "kit/render.h"

namespace DuiLib {

CControlUI::CControlUI() = default;

CControlUI::~CControlUI() {
  // Only an attached control reports to its manager; this runs in the base destructor, after any
  // subclass part is already gone.
  if (m_pManager) m_pManager->ReapObjects(this);
}

LPCTSTR CControlUI::GetClass() const { return L"ControlUI"; }

LPVOID CControlUI::GetInterface(LPCTSTR pstrName) {
  return SameText(pstrName, L"Control") ? this : nullptr;
}

void CControlUI::SetText(LPCTSTR pstrText) {
  // Equal text returns without repainting.
  if (m_sText == pstrText) return;
  m_sText = pstrText;
  Invalidate();
}

void CControlUI::SetVisible(bool bVisible) {
  if (m_bVisible == bVisible) return;
  m_bVisible = bVisible;
  // A hidden control cannot keep the keyboard focus, so the window's focus is cleared. Layout runs
  // rather than a repaint because rows and columns skip hidden children and give their room to the
  // others.
  if (!bVisible && m_pManager && m_pManager->GetFocus() == this) m_pManager->SetFocus(nullptr);
  NeedUpdate();
}

void CControlUI::SetEnabled(bool bEnable) {
  if (m_bEnabled == bEnable) return;
  m_bEnabled = bEnable;
  Invalidate();
}

bool CControlUI::IsFocused() const { return m_pManager && m_pManager->GetFocus() == this; }

void CControlUI::SetFocus() {
  if (m_pManager) m_pManager->SetFocus(this);
}

void CControlUI::SetPos(RECT rc) {
  // An equal rectangle does nothing; otherwise the old rectangle is invalidated before the change
  // and the new one after, so both the vacated and the newly covered areas repaint.
  if (EqualRect(&rc, &m_rcItem)) return;
  Invalidate();
  m_rcItem = rc;
  Invalidate();
}

void CControlUI::SetFloat(bool bFloat) {
  m_bFloat = bFloat;
  NeedUpdate();
}

void CControlUI::SetFixedWidth(int cx) {
  // Negative sizes become 0, which means a flexible share in a row or column.
  m_cxyFixed.cx = cx < 0 ? 0 : cx;
  NeedUpdate();
}

void CControlUI::SetFixedHeight(int cy) {
  m_cxyFixed.cy = cy < 0 ? 0 : cy;
  NeedUpdate();
}

void CControlUI::SetMinWidth(int cx) {
  // Stored as given; when a min exceeds its max, the layout's Clamp returns the min.
  m_cxyMin.cx = cx;
  NeedUpdate();
}

void CControlUI::SetMaxWidth(int cx) {
  m_cxyMax.cx = cx;
  NeedUpdate();
}

void CControlUI::SetMinHeight(int cy) {
  m_cxyMin.cy = cy;
  NeedUpdate();
}

void CControlUI::SetMaxHeight(int cy) {
  m_cxyMax.cy = cy;
  NeedUpdate();
}

void CControlUI::SetPadding(RECT rcPadding) {
  m_rcPadding = rcPadding;
  NeedUpdate();
}

void CControlUI::SetBkColor(DWORD dwColor) {
  m_dwBkColor = dwColor;
  Invalidate();
}

void CControlUI::SetBkImage(LPCTSTR pStrImage) {
  m_sBkImage = pStrImage;
  Invalidate();
}

void CControlUI::SetBorderColor(DWORD dwColor) {
  m_dwBorderColor = dwColor;
  Invalidate();
}

void CControlUI::SetBorderSize(int nSize) {
  m_nBorderSize = nSize;
  Invalidate();
}

void CControlUI::SetBorderRound(SIZE cxyRound) {
  m_cxyBorderRound = cxyRound;
  Invalidate();
}

void CControlUI::SetAttribute(LPCTSTR pstrName, LPCTSTR pstrValue) {
  const wchar_t* n = pstrName;
  if (SameText(n, L"name")) {
    SetName(pstrValue);
  } else if (SameText(n, L"text")) {
    SetText(pstrValue);
  } else if (SameText(n, L"tooltip")) {
    SetToolTip(pstrValue);
  } else if (SameText(n, L"visible")) {
    SetVisible(ParseBool(pstrValue));
  } else if (SameText(n, L"enabled")) {
    SetEnabled(ParseBool(pstrValue));
  } else if (SameText(n, L"float")) {
    SetFloat(ParseBool(pstrValue));
  } else if (SameText(n, L"pos")) {
    // pos also sets the fixed size: "10,20,60,40" gives width 50 and height 20. A side whose far
    // edge is not past its near edge keeps its earlier fixed size. It does not make the control
    // float, and a later width or height attribute overrides these.
    m_rcFloat = ParseRect(pstrValue);
    if (m_rcFloat.right > m_rcFloat.left) m_cxyFixed.cx = m_rcFloat.right - m_rcFloat.left;
    if (m_rcFloat.bottom > m_rcFloat.top) m_cxyFixed.cy = m_rcFloat.bottom - m_rcFloat.top;
    NeedUpdate();
  } else if (SameText(n, L"padding")) {
    SetPadding(ParseRect(pstrValue));
  } else if (SameText(n, L"width")) {
    SetFixedWidth(ParseInt(pstrValue));
  } else if (SameText(n, L"height")) {
    SetFixedHeight(ParseInt(pstrValue));
  } else if (SameText(n, L"minwidth")) {
    SetMinWidth(ParseInt(pstrValue));
  } else if (SameText(n, L"maxwidth")) {
    SetMaxWidth(ParseInt(pstrValue));
  } else if (SameText(n, L"minheight")) {
    SetMinHeight(ParseInt(pstrValue));
  } else if (SameText(n, L"maxheight")) {
    SetMaxHeight(ParseInt(pstrValue));
  } else if (SameText(n, L"bkcolor")) {
    SetBkColor(ParseColor(pstrValue));
  } else if (SameText(n, L"bkimage")) {
    SetBkImage(pstrValue);
  } else if (SameText(n, L"bordercolor")) {
    SetBorderColor(ParseColor(pstrValue));
  } else if (SameText(n, L"focusedbordercolor") || SameText(n, L"focusbordercolor")) {
    // No setter and no repaint: the value shows on the next paint.
    m_dwFocusBorderColor = ParseColor(pstrValue);
  } else if (SameText(n, L"bordersize")) {
    SetBorderSize(ParseInt(pstrValue));
  } else if (SameText(n, L"borderround")) {
    SetBorderRound(ParseSize(pstrValue));
  }
}

void CControlUI::ApplyAttributeList(LPCTSTR pstrList) {
  // Pairs apply in list order, so a later pair overrides an earlier one with the same effect.
  for (const auto& pair : ParseAttributeList(pstrList)) SetAttribute(pair.first.c_str(), pair.second.c_str());
}

void CControlUI::SetManager(CPaintManagerUI* pManager, CControlUI* pParent) {
  m_pManager = pManager;
  m_pParent = pParent;
}

CControlUI* CControlUI::FindByName(LPCTSTR pstrName) {
  // An unnamed control never matches, even for an empty query.
  return m_sName == pstrName && !m_sName.IsEmpty() ? this : nullptr;
}

CControlUI* CControlUI::FindAt(POINT pt) {
  return m_bVisible && PtInRect(&m_rcItem, pt) ? this : nullptr;
}

void CControlUI::ForEach(void (*visit)(CControlUI*, void*), void* context) { visit(this, context); }

void CControlUI::Invalidate() {
  if (m_pManager) m_pManager->Invalidate(m_rcItem);
}

void CControlUI::NeedUpdate() {
  if (m_pManager) m_pManager->NeedUpdate();
}

void CControlUI::Event(TEventUI& event) { DoEvent(event); }

void CControlUI::DoEvent(TEventUI& event) {
  // Focus changes repaint so CurrentBorderColor can switch to the focus colour.
  if (event.Type == UIEVENT_SETFOCUS || event.Type == UIEVENT_KILLFOCUS) Invalidate();
}

// The base has no action; it only reports whether the control may act.
bool CControlUI::Activate() { return IsVisible() && IsEnabled(); }

void CControlUI::DoPaint(HDC hDC, const RECT& rcPaint) {
  RECT clip;
  // Nothing is drawn when the dirty rectangle misses the control.
  if (!IntersectRect(&clip, &rcPaint, &m_rcItem)) return;
  // SaveDC and RestoreDC bracket the clip, so the narrowed clip region does not leak to siblings
  // painted afterwards.
  int saved = SaveDC(hDC);
  IntersectClipRect(hDC, clip.left, clip.top, clip.right, clip.bottom);
  PaintBkColor(hDC);
  PaintBkImage(hDC);
  PaintStatusImage(hDC);
  PaintText(hDC);
  PaintChildren(hDC, clip);
  // The border is drawn after the children so they cannot cover it.
  PaintBorder(hDC);
  RestoreDC(hDC, saved);
}

void CControlUI::PaintChildren(HDC, const RECT&) {}

void CControlUI::PaintBkColor(HDC hDC) {
  render::FillRoundColor(hDC, m_rcItem, m_dwBkColor, m_cxyBorderRound);
}

void CControlUI::PaintBkImage(HDC hDC) {
  if (!m_sBkImage.IsEmpty()) DrawImage(hDC, m_sBkImage);
}

void CControlUI::PaintStatusImage(HDC /*hDC*/) {}

void CControlUI::PaintText(HDC /*hDC*/) {}

void CControlUI::PaintBorder(HDC hDC) {
  render::DrawBorder(hDC, m_rcItem, CurrentBorderColor(), m_nBorderSize, m_cxyBorderRound);
}

DWORD CControlUI::CurrentBorderColor() const {
  // A zero focus colour falls back to the normal border colour.
  if (IsFocused() && m_dwFocusBorderColor != 0) return m_dwFocusBorderColor;
  return m_dwBorderColor;
}

bool CControlUI::DrawImage(HDC hDC, LPCTSTR pStrImage) {
  // Image strings are laid out against the control's rectangle.
  return render::DrawImageString(hDC, m_rcItem, pStrImage);
}

void CControlUI::SyncNativeWindow(bool /*bShown*/) {}

HBRUSH CControlUI::ColorNativeWindow(HDC /*hDC*/) { return nullptr; }

}  // namespace DuiLib
