// The installer's modal, skinned message box: an icon and caption line, a
// text whose area grows with the text, one or two buttons and a close button.
#pragma once

#include "installer/skinned_dialog.h"

// Shows a box owned by |parent| (may be null) and returns when it ends:
// IDYES (6) for the first button, IDNO (7) for the second, IDCLOSE (8) for
// the close button or when the box ends any other way. The low four bits of
// |type| choose the buttons: 0 one button with |first| and the tick, 4 two
// buttons with |first| and |second|, the question mark and the close button
// disabled. The rest of |type| chooses the icon: 0x10 cross, 0x20 question
// mark, 0x30 exclamation mark, 0x100 tick; other values keep the icon of the
// buttons. A null |caption| hides the caption and moves the text 10 px down.
int ShowMessageBox(HWND parent, const wchar_t* caption, const wchar_t* text, int type, const wchar_t* first,
                   const wchar_t* second);

class CMessageBox : public CSkinnedDialog {
 public:
  // Fills a created box as ShowMessageBox describes and sizes it to its
  // text: 380 x (lines x 18 + 132), the text taking 288 px a line.
  void SetContent(const wchar_t* caption, const wchar_t* text, int type, const wchar_t* first,
                  const wchar_t* second);
  // The button that ended the box (see ShowMessageBox); IDCLOSE until then.
  int result() const { return m_result; }

  // "messagebox".
  LPCTSTR GetWindowClassName() const override;
  // "messagebox_zh_CN.xml" for the bundle's language.
  DuiLib::CDuiString GetSkinFile() override;
  // Finds the box's controls by name.
  void InitWindow() override;
  // Clicks on btn_ok, btn_no and btn_close set the result and close the box.
  void Notify(DuiLib::TNotifyUI& msg) override;

 private:
  void SetButtons(int buttons, const wchar_t* first, const wchar_t* second);
  void ShowIconCell(int cell);
  void SetCaption(const wchar_t* caption);
  // Measures |text| on one line in the text's font and grows the box to it.
  void FitText(const wchar_t* text);

  int m_result = IDCLOSE;
  DuiLib::CControlUI* m_caption = nullptr;
  DuiLib::CControlUI* m_icon = nullptr;
  DuiLib::CLabelUI* m_tips = nullptr;
  DuiLib::CControlUI* m_tips1 = nullptr;  // the skin has no such control: stays null
  DuiLib::CControlUI* m_ok = nullptr;
  DuiLib::CControlUI* m_no = nullptr;
  DuiLib::CControlUI* m_close = nullptr;
};
