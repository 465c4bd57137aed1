/*
 * Supplies the defaults shared by the installer's skinned windows. Enter is reported as handled,
 * double-clicks on the title area are swallowed and skins come from the skin_inst folder. It also
 * provides helpers that build language-specific skin file names and match click notifications.
 */
#include "installer/skinned_dialog.h"

#include "installer/string_bundle.h"

LRESULT CSkinnedDialog::ResponseDefaultKeyEvent(WPARAM wParam) { return wParam == VK_RETURN ? 1 : 0; }

LRESULT CSkinnedDialog::HandleCustomMessage(UINT uMsg, WPARAM, LPARAM, BOOL& bHandled) {
  // Only WM_NCLBUTTONDBLCLK is marked handled, which keeps a title-bar double-click from
  // maximising the window; all other messages pass on.
  bHandled = uMsg == WM_NCLBUTTONDBLCLK ? TRUE : FALSE;
  return 0;
}

DuiLib::CDuiString CSkinnedDialog::GetSkinFolder() { return L"skin_inst\\"; }

DuiLib::CDuiString LanguageSkinFile(const wchar_t* pattern) {
  DuiLib::CDuiString name;
  // The pattern's %s receives the bundle's language, so "messagebox_%s.xml" becomes the skin file
  // for that language.
  name.Format(pattern, CStringBundle::Instance().GetLanguage().c_str());
  return name;
}

bool IsClickOn(const DuiLib::TNotifyUI& msg, const wchar_t* name) {
  // The notification type and the control name are both compared ignoring case, and a null sender
  // never matches.
  return msg.sType.CompareNoCase(L"click") == 0 && msg.pSender &&
         msg.pSender->GetName().CompareNoCase(name) == 0;
}
