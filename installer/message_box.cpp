/*
 * Shows the installer's modal message box. ShowMessageBox creates a CMessageBox window, fills it
 * through SetContent, centres it, runs it modally and then returns the result that Notify stored
 * from the clicked button. SetContent uses the control pointers that InitWindow looks up, so it
 * runs only after Create has succeeded. The buttons are set before the icon is chosen, so icon
 * bits in the type's upper part replace the icon that the buttons picked. FitText measures the
 * text on one line and resizes both the window and the text label to a whole number of lines.
 */
#include "installer/message_box.h"

#include <cmath>

namespace {

constexpr int kBoxWidth = 380;
constexpr int kBoxHeight = 168;
// The text's width (380 - 52 - 40), its line height, and the box around it.
constexpr int kTextWidth = 288;
constexpr int kLineHeight = 18;
// Two lines of text give 2 x 18 + 132 = 168 px, which is the created height kBoxHeight; one line
// gives 150.
constexpr int kFrameHeight = 132;
constexpr int kNoCaptionShift = 10;

// Values of the type's low four bits; any other value leaves the skin's buttons and icon as they
// are.
constexpr int kOneButton = 0;
constexpr int kTwoButtons = 4;
constexpr int kCellCross = 0;
constexpr int kCellQuestion = 1;
constexpr int kCellTick = 2;
constexpr int kCellExclamation = 3;

// Each entry picks a 22 x 22 square from one vertical strip image, in kCell order; the kCell
// constants index this array.
const wchar_t* const kIconCells[] = {
    L"file='messagebox_icon_22x22.png' source='0,0,22,22'",
    L"file='messagebox_icon_22x22.png' source='0,22,22,44'",
    L"file='messagebox_icon_22x22.png' source='0,44,22,66'",
    L"file='messagebox_icon_22x22.png' source='0,66,22,88'",
};

// The icon cell named by the type's upper bits, or -1 to keep the buttons' one.
int IconCellOf(int icon_bits) {
  // Only exact values match, so a type carrying two icon bits, such as 0x110, keeps the buttons'
  // icon.
  switch (icon_bits) {
    case 0x100: return kCellTick;
    case 0x10: return kCellCross;
    case 0x20: return kCellQuestion;
    case 0x30: return kCellExclamation;
    default: return -1;
  }
}

}  // namespace

int ShowMessageBox(HWND parent, const wchar_t* caption, const wchar_t* text, int type, const wchar_t* first,
                   const wchar_t* second) {
  CMessageBox box;
  // If Create fails, the box never ran and the initial IDCLOSE is returned.
  if (!box.Create(parent, L"", 0x10CE0000, 0, 0, 0, kBoxWidth, kBoxHeight)) return box.result();
  box.SetContent(caption, text, type, first, second);
  // Centring comes after SetContent, so it uses the size that FitText chose.
  box.CenterWindow();
  box.ShowModal();
  // A WM_QUIT ends the run with the box still open; it goes with the object.
  if (IsWindow(box)) DestroyWindow(box);
  return box.result();
}

LPCTSTR CMessageBox::GetWindowClassName() const { return L"messagebox"; }

DuiLib::CDuiString CMessageBox::GetSkinFile() { return LanguageSkinFile(L"messagebox_%s.xml"); }

void CMessageBox::InitWindow() {
  m_caption = m_PaintManager.FindControl(L"txt_caption");
  m_icon = m_PaintManager.FindControl(L"txt_icon");
  m_tips = static_cast<DuiLib::CLabelUI*>(m_PaintManager.FindControl(L"txt_tips"));
  m_tips1 = m_PaintManager.FindControl(L"txt_tips1");
  m_ok = m_PaintManager.FindControl(L"btn_ok");
  m_no = m_PaintManager.FindControl(L"btn_no");
  m_close = m_PaintManager.FindControl(L"btn_close");
}

void CMessageBox::SetContent(const wchar_t* caption, const wchar_t* text, int type, const wchar_t* first,
                             const wchar_t* second) {
  SetButtons(type & 0xF, first, second);
  // For example, type 0x34 gives buttons 4 (question mark) and icon bits 0x30, and the exclamation
  // mark replaces the question mark.
  int cell = IconCellOf(type & ~0xF);
  if (cell >= 0) ShowIconCell(cell);
  SetCaption(caption);
  m_tips->SetText(text ? text : L"");
  // A null or empty text measures 0 px wide, so the box keeps its created size.
  FitText(text ? text : L"");
}

void CMessageBox::SetButtons(int buttons, const wchar_t* first, const wchar_t* second) {
  if (buttons == kTwoButtons) {
    m_close->SetEnabled(false);
    ShowIconCell(kCellQuestion);
    // Both labels are replaced only when both are given; a single one leaves the skin's labels.
    if (first && second) {
      m_ok->SetText(first);
      m_no->SetText(second);
    }
  } else if (buttons == kOneButton) {
    if (first) m_ok->SetText(first);
    ShowIconCell(kCellTick);
    m_no->SetVisible(false);
  }
}

void CMessageBox::ShowIconCell(int cell) { m_icon->SetBkImage(kIconCells[cell]); }

void CMessageBox::SetCaption(const wchar_t* caption) {
  if (caption) {
    m_caption->SetText(caption);
    return;
  }
  m_caption->SetVisible(false);
  // The caption's space goes to the text by raising the text's top padding.
  RECT padding = m_tips->GetPadding();
  padding.top += kNoCaptionShift;
  m_tips->SetPadding(padding);
}

void CMessageBox::FitText(const wchar_t* text) {
  HDC dc = GetDC(m_hWnd);
  // Measuring in the label's own font makes the width match what the label draws; the old font is
  // put back before the DC is released.
  HGDIOBJ old_font = SelectObject(dc, m_PaintManager.GetFont(m_tips->GetFont()));
  SIZE extent{};
  GetTextExtentPoint32W(dc, text, static_cast<int>(wcslen(text)), &extent);
  SelectObject(dc, old_font);
  // Text no wider than 2 px leaves the box and the label at their created sizes.
  if (extent.cx > 2) {
    // For example, a text 600 px wide gives ceil(600 / 288) = 3 lines, a box 3 x 18 + 132 = 186 px
    // high and a label 54 px high.
    int lines = static_cast<int>(std::ceil(extent.cx / static_cast<double>(kTextWidth)));
    RECT window;
    GetWindowRect(m_hWnd, &window);
    // The window keeps its top-left corner; only its height changes.
    MoveWindow(m_hWnd, window.left, window.top, kBoxWidth, lines * kLineHeight + kFrameHeight, TRUE);
    m_tips->SetFixedHeight(lines * kLineHeight);
  }
  ReleaseDC(m_hWnd, dc);
}

void CMessageBox::Notify(DuiLib::TNotifyUI& msg) {
  const struct {
    const wchar_t* name;
    int result;
  } buttons[] = {{L"btn_close", IDCLOSE}, {L"btn_ok", IDYES}, {L"btn_no", IDNO}};
  // Only the first matching name counts; other notifications and other controls leave the result
  // unchanged.
  for (const auto& button : buttons) {
    if (IsClickOn(msg, button.name)) {
      m_result = button.result;
      Close(1);
      return;
    }
  }
}
