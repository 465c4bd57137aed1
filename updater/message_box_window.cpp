/*
 * Drives the skinned box window. InitWindow looks up the skin's named controls, SetContent then
 * sets buttons, icon, caption and text on them, and Notify turns button clicks into the result
 * code and closes the window. A link box differs from the start: SetSiteLink stores the address,
 * GetSkinFile picks the link skin by it, and both SetContent's one-button branch and the link
 * click depend on it. Any control lookup may give null, and each use checks for that.
 */
#include "updater/message_box_window.h"

#include <algorithm>

#include "updater/site_link.h"

namespace {

// The four 22x22 cells of the icon strip: cross, question mark, tick,
// exclamation mark.
const wchar_t* const kIconCells[] = {
    L"file='messagebox_icon_22x22.png' source='0,0,22,22'",
    L"file='messagebox_icon_22x22.png' source='0,22,22,44'",
    L"file='messagebox_icon_22x22.png' source='0,44,22,66'",
    L"file='messagebox_icon_22x22.png' source='0,66,22,88'",
};
constexpr int kCross = 0;
constexpr int kQuestion = 1;
constexpr int kTick = 2;
constexpr int kExclamation = 3;

constexpr int kOneButton = 0;
constexpr int kTwoButtons = 4;

// The width of |text| drawn with |label|'s font and text style in a device
// context of |window|.
int MeasureText(HWND window, DuiLib::CLabelUI* label, const wchar_t* text) {
  // DT_CALCRECT makes DrawTextW compute the bounds without drawing. The label's own font is
  // selected first so that the width matches what the label shows.
  HDC dc = GetDC(window);
  HGDIOBJ old_font = SelectObject(dc, label->GetManager()->GetFont(label->GetFont()));
  RECT bounds = {0, 0, 0, 0};
  DrawTextW(dc, text, -1, &bounds, label->GetTextStyle() | DT_CALCRECT | DT_SINGLELINE);
  // The old font goes back into the DC before the DC is released.
  SelectObject(dc, old_font);
  ReleaseDC(window, dc);
  return bounds.right - bounds.left;
}

void SetTextOf(DuiLib::CControlUI* control, const wchar_t* text) {
  if (control) control->SetText(text);
}

}  // namespace

int LinkButtonWidth(int text_width, int min_width, int max_width) {
  // Example: a 50-pixel text stays 50, and a minimum of 80 raises it to 80. A 100-pixel text
  // becomes 120, and a maximum of 110 cuts it to 110.
  const int wanted = text_width > 60 ? text_width + 20 : text_width;
  return std::max(min_width, std::min(wanted, max_width));
}

void CMessageBox::SetSiteLink() { m_linkUrl = MakerSiteUrl(); }

DuiLib::CDuiString CMessageBox::GetSkinFile() {
  return m_linkUrl.IsEmpty() ? L"messagebox.xml" : L"messageboxwithlink.xml";
}

void CMessageBox::InitWindow() {
  m_caption = m_PaintManager.FindControl(L"txt_caption");
  m_icon = m_PaintManager.FindControl(L"txt_icon");
  m_tips = m_PaintManager.FindControl(L"txt_tips");
  m_ok = m_PaintManager.FindControl(L"btn_ok");
  m_no = m_PaintManager.FindControl(L"btn_no");
  m_close = m_PaintManager.FindControl(L"btn_close");
}

void CMessageBox::ShowIconCell(int cell) {
  if (m_icon) m_icon->SetBkImage(kIconCells[cell]);
}

void CMessageBox::ApplyIconBits(int icon_bits) {
  switch (icon_bits) {
    // Only exact values match, so combined bits such as 0x110 match no case and leave the icon as
    // it was.
    case 0x100: ShowIconCell(kTick); break;
    case 0x10: ShowIconCell(kCross); break;
    case 0x20: ShowIconCell(kQuestion); break;
    case 0x30: ShowIconCell(kExclamation); break;
    default: break;
  }
}

void CMessageBox::SetLinkButton(const wchar_t* link) {
  auto* button = static_cast<DuiLib::CLabelUI*>(m_PaintManager.FindControl(L"btn_link"));
  if (!button || !link) return;
  button->SetText(link);
  const int width = MeasureText(m_hWnd, button, link);
  button->SetFixedWidth(LinkButtonWidth(width, button->GetMinWidth(), button->GetMaxWidth()));
}

void CMessageBox::SetCaption(const wchar_t* caption) {
  if (caption) {
    SetTextOf(m_caption, caption);
    return;
  }
  // With no caption, the caption line is hidden and the text gets 10 more pixels of top padding
  // instead.
  if (m_caption) m_caption->SetVisible(false);
  if (!m_tips) return;
  RECT padding = m_tips->GetPadding();
  padding.top += 10;
  m_tips->SetPadding(padding);
}

void CMessageBox::SetContent(const wchar_t* caption, const wchar_t* link, const wchar_t* text, int type,
                             const wchar_t* first, const wchar_t* second) {
  // Low-nibble values other than 0 and 4 match no branch and leave the buttons as the skin has
  // them.
  const int buttons = type & 0xF;
  if (buttons == kTwoButtons) {
    if (m_close) m_close->SetEnabled(false);
    // ApplyIconBits runs afterwards and may replace this icon. For type 0x34 (two buttons, icon
    // bits 0x30), the question mark gives way to the exclamation mark.
    ShowIconCell(kQuestion);
    if (first && second) {
      SetTextOf(m_ok, first);
      SetTextOf(m_no, second);
    }
  } else if (buttons == kOneButton && m_linkUrl.IsEmpty()) {
    SetTextOf(m_ok, first);
    ShowIconCell(kTick);
    if (m_no) m_no->SetVisible(false);
  } else if (buttons == kOneButton) {
    SetLinkButton(link);
    if (first) SetTextOf(m_ok, first);
    if (second)
      SetTextOf(m_no, second);
    else if (m_no)
      m_no->SetVisible(false);
  }
  ApplyIconBits(type & ~0xF);
  SetCaption(caption);
  SetTextOf(m_tips, text ? text : L"");
}

void CMessageBox::CloseBox() { Close(1); }

LRESULT CMessageBox::ResponseDefaultKeyEvent(WPARAM key) { return key == VK_RETURN ? 1 : 0; }

LRESULT CMessageBox::HandleCustomMessage(UINT message, WPARAM, LPARAM, BOOL& handled) {
  // Only the non-client double click is marked handled; every other message is left unhandled.
  handled = message == WM_NCLBUTTONDBLCLK;
  return 0;
}

void CMessageBox::Notify(DuiLib::TNotifyUI& msg) {
  if (msg.sType.CompareNoCase(L"click") != 0) return;
  const DuiLib::CDuiString name = msg.pSender->GetName();
  if (name.CompareNoCase(L"btn_link") == 0) {
    // The link click records no result and does not close the box.
    OpenLink(m_linkUrl);
    return;
  }
  if (name.CompareNoCase(L"btn_close") == 0)
    m_result = 8;
  else if (name.CompareNoCase(L"btn_ok") == 0)
    m_result = 6;
  else if (name.CompareNoCase(L"btn_no") == 0)
    m_result = 7;
  else
    return;
  // Reached only after one of the three buttons has set m_result.
  CloseBox();
}
