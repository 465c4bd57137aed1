// What the installer's dialogs (the message box, the agreement and privacy
// windows) share: keys and caption double clicks do nothing, the skin
// folder, and the skin file name for the bundle's language.
#pragma once

#include "kit/kit.h"

class CSkinnedDialog : public DuiLib::WindowImplBase {
 public:
  // 1 for VK_RETURN, 0 for every other key; the kit acts on neither, so no
  // key closes the dialog.
  LRESULT ResponseDefaultKeyEvent(WPARAM wParam) override;
  // Marks WM_NCLBUTTONDBLCLK handled (a double click on the caption does
  // nothing) and every other message unhandled; returns 0.
  LRESULT HandleCustomMessage(UINT uMsg, WPARAM wParam, LPARAM lParam, BOOL& bHandled) override;
  // "skin_inst\", the folder the installer gives the kit.
  DuiLib::CDuiString GetSkinFolder() override;
};

// |pattern| (one %s) filled with the string bundle's language code, e.g.
// "messagebox_%s.xml" -> "messagebox_zh_CN.xml".
DuiLib::CDuiString LanguageSkinFile(const wchar_t* pattern);

// True when |msg| is a "click" (any case) from a control named |name| (any case).
bool IsClickOn(const DuiLib::TNotifyUI& msg, const wchar_t* name);
