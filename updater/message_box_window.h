// CMessageBox: the updater's modal, skinned message box. A box lives on its
// caller's stack for one modal run; the show functions of message_box.h
// create, fill and run it.
#pragma once

#include "kit/kit.h"

class CMessageBox : public DuiLib::WindowImplBase {
 public:
  CMessageBox() = default;

  // Makes the box a link box that opens the maker's web address; must come
  // before Create, which picks the skin by it.
  void SetSiteLink();

  // Fills a created box. Low four bits of |type|: 4 two buttons (close
  // button disabled, question mark, |first| and |second| when both given),
  // 0 one button (tick, |first|; a link box instead shows |link| on the
  // link button and |second|, when given, on the second button). The rest
  // of |type|: 0x10 cross, 0x20 question mark, 0x30 exclamation mark, 0x100
  // tick. Without |caption| the caption line is hidden and the text starts
  // 10 pixels lower. Null texts are allowed.
  void SetContent(const wchar_t* caption, const wchar_t* link, const wchar_t* text, int type,
                  const wchar_t* first, const wchar_t* second);

  // Closes the box with code 1, as a button does.
  void CloseBox();

  // 6 btn_ok, 7 btn_no, 8 btn_close, or 8 when the box ended otherwise.
  int result() const { return m_result; }

  LPCTSTR GetWindowClassName() const override { return L"messagebox"; }
  // "messageboxwithlink.xml" for a link box, else "messagebox.xml".
  DuiLib::CDuiString GetSkinFile() override;
  DuiLib::CDuiString GetSkinFolder() override { return L"UpdaterSkin"; }
  void InitWindow() override;
  // 1 for Enter, 0 otherwise; no key closes the box.
  LRESULT ResponseDefaultKeyEvent(WPARAM key) override;
  // Swallows the double click on the non-client area.
  LRESULT HandleCustomMessage(UINT message, WPARAM wparam, LPARAM lparam, BOOL& handled) override;
  // Clicks: the three buttons set the result and close; the link opens the
  // maker's address and leaves the box open.
  void Notify(DuiLib::TNotifyUI& msg) override;

 private:
  void ShowIconCell(int cell);
  // The icon chosen by the bits above the low four; others keep the icon.
  void ApplyIconBits(int icon_bits);
  void SetLinkButton(const wchar_t* link);
  void SetCaption(const wchar_t* caption);

  int m_result = 8;
  DuiLib::CDuiString m_linkUrl;
  DuiLib::CControlUI* m_caption = nullptr;
  DuiLib::CControlUI* m_tips = nullptr;
  DuiLib::CControlUI* m_icon = nullptr;
  DuiLib::CControlUI* m_ok = nullptr;
  DuiLib::CControlUI* m_no = nullptr;
  DuiLib::CControlUI* m_close = nullptr;
};

// The fixed width of a link button for a text |text_width| pixels wide: 20
// pixels more when it is over 60, then bounded by |min_width| and
// |max_width|.
int LinkButtonWidth(int text_width, int min_width, int max_width);
