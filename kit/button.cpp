/*
 * Implements three controls layered on the label. CButtonUI tracks hot, pushed and captured state
 * from mouse and key events and sends "click" when activated. COptionUI adds a selected state with
 * optional groups, and selecting a grouped option clears the others of its group across the paint
 * manager's controls. CCheckBoxUI toggles with or without a group. Painting chooses the
 * background, image, text and border by state, checking disabled, then pushed, hot and focused,
 * and falls back to the normal value when the state's value is unset.
 */
#include "kit/button.h"

#include "kit/attribute_values.h"
#include "kit/paint_manager.h"
#include "kit/render.h"

namespace DuiLib {

// By default the text is centred on a single line.
CButtonUI::CButtonUI() { m_uTextStyle = DT_CENTER | DT_VCENTER | DT_SINGLELINE; }

LPCTSTR CButtonUI::GetClass() const { return L"ButtonUI"; }

LPVOID CButtonUI::GetInterface(LPCTSTR pstrName) {
  if (SameText(pstrName, L"Button")) return this;
  return CLabelUI::GetInterface(pstrName);
}

bool CButtonUI::Activate() {
  if (!CLabelUI::Activate()) return false;
  // The base Activate decides whether the control may act, and the click is sent only after it
  // agrees.
  if (m_pManager) m_pManager->SendNotify(this, L"click");
  return true;
}

void CButtonUI::DoEvent(TEventUI& event) {
  bool inside = PtInRect(&m_rcItem, event.ptMouse) != FALSE;
  switch (event.Type) {
    case UIEVENT_MOUSEENTER:
      // Hot is set only while the button is enabled, so a disabled button does not highlight.
      m_bHot = IsEnabled();
      Invalidate();
      return;
    case UIEVENT_MOUSELEAVE:
      m_bHot = false;
      Invalidate();
      return;
    case UIEVENT_BUTTONDOWN:
    case UIEVENT_DBLCLICK:
      if (!IsEnabled()) return;
      // A double click counts as a press, so the second click of a quick pair still activates on
      // release.
      m_bCaptured = m_bPushed = true;
      Invalidate();
      return;
    case UIEVENT_MOUSEMOVE:
      // While captured, the pushed look follows the pointer. Leaving the rectangle shows the
      // button released and returning shows it pushed, with a redraw only when the state changes.
      if (m_bCaptured && m_bPushed != inside) {
        m_bPushed = inside;
        Invalidate();
      }
      return;
    case UIEVENT_BUTTONUP: {
      // A click needs a press, the button still pushed, and a release inside; releasing outside
      // cancels it. The state is cleared before Activate, so handlers see the button released.
      bool click = m_bCaptured && m_bPushed && inside;
      m_bCaptured = m_bPushed = false;
      Invalidate();
      if (click) Activate();
      return;
    }
    case UIEVENT_KEYDOWN:
      if (event.chKey == VK_RETURN || event.chKey == VK_SPACE) Activate();
      return;
    default:
      CLabelUI::DoEvent(event);
  }
}

void CButtonUI::SetNormalImage(LPCTSTR pStrImage) {
  m_sNormalImage = pStrImage;
  Invalidate();
}

void CButtonUI::SetHotImage(LPCTSTR pStrImage) {
  m_sHotImage = pStrImage;
  Invalidate();
}

void CButtonUI::SetPushedImage(LPCTSTR pStrImage) {
  m_sPushedImage = pStrImage;
  Invalidate();
}

void CButtonUI::SetFocusedImage(LPCTSTR pStrImage) {
  m_sFocusedImage = pStrImage;
  Invalidate();
}

void CButtonUI::SetDisabledImage(LPCTSTR pStrImage) {
  m_sDisabledImage = pStrImage;
  Invalidate();
}

void CButtonUI::SetAttribute(LPCTSTR pstrName, LPCTSTR pstrValue) {
  const wchar_t* n = pstrName;
  struct ColorAttribute {
    const wchar_t* name;
    DWORD* field;
  } colors[] = {
      {L"hotbkcolor", &m_dwHotBkColor},         {L"pushedbkcolor", &m_dwPushedBkColor},
      {L"focusedbkcolor", &m_dwFocusedBkColor}, {L"disabledbkcolor", &m_dwDisabledBkColor},
      {L"hottextcolor", &m_dwHotTextColor},     {L"pushedtextcolor", &m_dwPushedTextColor},
      {L"focusedtextcolor", &m_dwFocusedTextColor}, {L"hotbordercolor", &m_dwHotBorderColor},
      {L"pushedbordercolor", &m_dwPushedBorderColor},
  };
  // Colour attributes are matched case-insensitively against this table. A value that does not
  // parse stores 0, which painting treats as unset.
  for (const ColorAttribute& color : colors) {
    if (SameText(n, color.name)) {
      *color.field = ParseColor(pstrValue);
      Invalidate();
      return;
    }
  }
  if (SameText(n, L"normalimage")) {
    SetNormalImage(pstrValue);
  } else if (SameText(n, L"hotimage")) {
    SetHotImage(pstrValue);
  } else if (SameText(n, L"pushedimage")) {
    SetPushedImage(pstrValue);
  } else if (SameText(n, L"focusedimage")) {
    SetFocusedImage(pstrValue);
  } else if (SameText(n, L"disabledimage")) {
    SetDisabledImage(pstrValue);
  } else {
    CLabelUI::SetAttribute(pstrName, pstrValue);
  }
}

DWORD CButtonUI::PickColor(DWORD normal, DWORD hot, DWORD pushed, DWORD focused, DWORD disabled) const {
  // Disabled comes first, but an unset disabled colour goes straight to normal. After that come
  // pushed, hot and focused, with a zero colour falling through to the next. For example, a button
  // that is pushed and hot, with both colours set, paints the pushed colour.
  if (!IsEnabled()) return disabled ? disabled : normal;
  if (IsPushed() && pushed) return pushed;
  if (m_bHot && hot) return hot;
  if (IsFocused() && focused) return focused;
  return normal;
}

CDuiString CButtonUI::CurrentImage() const {
  const CDuiString* image = &m_sNormalImage;
  if (!IsEnabled()) {
    if (!m_sDisabledImage.IsEmpty()) image = &m_sDisabledImage;
  } else if (IsPushed() && !m_sPushedImage.IsEmpty()) {
    image = &m_sPushedImage;
  } else if (m_bHot && !m_sHotImage.IsEmpty()) {
    image = &m_sHotImage;
  } else if (IsFocused() && !m_sFocusedImage.IsEmpty()) {
    image = &m_sFocusedImage;
  }
  return *image;
}

void CButtonUI::PaintBkColor(HDC hDC) {
  DWORD color = PickColor(m_dwBkColor, m_dwHotBkColor, m_dwPushedBkColor, m_dwFocusedBkColor, m_dwDisabledBkColor);
  render::FillRoundColor(hDC, m_rcItem, color, m_cxyBorderRound);
}

void CButtonUI::PaintStatusImage(HDC hDC) {
  CDuiString image = CurrentImage();
  if (!image.IsEmpty()) DrawImage(hDC, image);
}

DWORD CButtonUI::CurrentTextColor() const {
  return PickColor(m_dwTextColor, m_dwHotTextColor, m_dwPushedTextColor, m_dwFocusedTextColor,
                   m_dwDisabledTextColor);
}

DWORD CButtonUI::CurrentBorderColor() const {
  DWORD focused = m_dwFocusBorderColor;
  // The normal border colour fills the disabled slot, so a disabled button keeps its normal
  // border.
  return PickColor(m_dwBorderColor, m_dwHotBorderColor, m_dwPushedBorderColor, focused, m_dwBorderColor);
}

LPCTSTR COptionUI::GetClass() const { return L"OptionUI"; }

LPVOID COptionUI::GetInterface(LPCTSTR pstrName) {
  if (SameText(pstrName, L"Option")) return this;
  return CButtonUI::GetInterface(pstrName);
}

namespace {

struct GroupChange {
  COptionUI* keep;
  CDuiString group;
  bool trigger;
};

void UnselectGroupMember(CControlUI* control, void* context) {
  auto* change = static_cast<GroupChange*>(context);
  auto* option = static_cast<COptionUI*>(control->GetInterface(L"Option"));
  // Only other selected members of the same group are cleared. Each is cleared through Selected,
  // so it repaints and notifies when asked to.
  if (option && option != change->keep && option->IsSelected() && option->GetGroup() == change->group)
    option->Selected(false, change->trigger);
}

}  // namespace

void COptionUI::Selected(bool bSelected, bool bTriggerEvent) {
  // Setting the state it already has does nothing and sends no notification.
  if (m_bSelected == bSelected) return;
  m_bSelected = bSelected;
  // The other group members are cleared before this option repaints and notifies, so listeners
  // find the group already updated.
  if (bSelected && !m_sGroupName.IsEmpty() && m_pManager) {
    GroupChange change{this, m_sGroupName, bTriggerEvent};
    m_pManager->ForEachControl(UnselectGroupMember, &change);
  }
  Invalidate();
  if (bTriggerEvent && m_pManager) m_pManager->SendNotify(this, L"selectchanged");
}

bool COptionUI::Activate() {
  if (!CButtonUI::Activate()) return false;
  // An ungrouped option toggles. A grouped option only ever turns on, so clicking the selected
  // member leaves it selected.
  Selected(m_sGroupName.IsEmpty() ? !m_bSelected : true);
  return true;
}

void COptionUI::SetAttribute(LPCTSTR pstrName, LPCTSTR pstrValue) {
  const wchar_t* n = pstrName;
  if (SameText(n, L"group")) {
    SetGroup(pstrValue);
  } else if (SameText(n, L"selected")) {
    // Set while the layout is built: no notification yet.
    Selected(ParseBool(pstrValue), false);
  } else if (SameText(n, L"selectedimage")) {
    m_sSelectedImage = pstrValue;
    Invalidate();
  } else if (SameText(n, L"selectedhotimage")) {
    m_sSelectedHotImage = pstrValue;
    Invalidate();
  } else if (SameText(n, L"selectedbkcolor")) {
    m_dwSelectedBkColor = ParseColor(pstrValue);
    Invalidate();
  } else if (SameText(n, L"selectedtextcolor")) {
    m_dwSelectedTextColor = ParseColor(pstrValue);
    Invalidate();
  } else {
    CButtonUI::SetAttribute(pstrName, pstrValue);
  }
}

void COptionUI::PaintBkColor(HDC hDC) {
  // A zero selected colour means none is set, so the button's state colours apply instead.
  if (m_bSelected && m_dwSelectedBkColor) {
    render::FillRoundColor(hDC, m_rcItem, m_dwSelectedBkColor, m_cxyBorderRound);
    return;
  }
  CButtonUI::PaintBkColor(hDC);
}

void COptionUI::PaintStatusImage(HDC hDC) {
  // When selected, the selected-hot image is used if the option is enabled and hot, and otherwise
  // the selected image. When neither applies, the button's state image is used.
  if (m_bSelected && IsEnabled() && m_bHot && !m_sSelectedHotImage.IsEmpty()) {
    DrawImage(hDC, m_sSelectedHotImage);
  } else if (m_bSelected && !m_sSelectedImage.IsEmpty()) {
    DrawImage(hDC, m_sSelectedImage);
  } else {
    CButtonUI::PaintStatusImage(hDC);
  }
}

DWORD COptionUI::CurrentTextColor() const {
  if (m_bSelected && IsEnabled() && m_dwSelectedTextColor) return m_dwSelectedTextColor;
  return CButtonUI::CurrentTextColor();
}

LPCTSTR CCheckBoxUI::GetClass() const { return L"CheckBoxUI"; }

LPVOID CCheckBoxUI::GetInterface(LPCTSTR pstrName) {
  if (SameText(pstrName, L"CheckBox")) return this;
  return COptionUI::GetInterface(pstrName);
}

bool CCheckBoxUI::Activate() {
  // This calls CButtonUI::Activate and skips COptionUI's, so a check box toggles even when it has
  // a group. Turning it on still clears the other members of its group through Selected.
  if (!CButtonUI::Activate()) return false;
  Selected(!m_bSelected);
  return true;
}

}  // namespace DuiLib
