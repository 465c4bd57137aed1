// The user-agreement and privacy windows: a title line, the maker's page in
// a browser control, an OK button. Each runs modally over the main window
// and deletes itself when its window is gone.
#pragma once

#include "installer/skinned_dialog.h"

// Opens the user-agreement window ("服务协议") centred over |owner|, which
// stays disabled until the window closes; returns the modal run's code
// (1 after "确定" or the close cross).
int ShowUserAgreementWindow(HWND owner);

// The same for the privacy window ("隐私协议").
int ShowPrivacyPolicyWindow(HWND owner);

// The user-agreement window; the privacy window differs only in its skin.
class CWnd_UserArg : public CSkinnedDialog {
 public:
  // "wnd_user_argment".
  LPCTSTR GetWindowClassName() const override;
  // "wnd_userargment_zh_CN.xml" for the bundle's language.
  DuiLib::CDuiString GetSkinFile() override;
  // The kit's handling, then the object deletes itself.
  void OnFinalMessage(HWND hWnd) override;
  // A click on "btn_close" or "btn_closewin" closes the window with code 1.
  void Notify(DuiLib::TNotifyUI& msg) override;
};

class CWnd_Privacy : public CWnd_UserArg {
 public:
  // "wnd_privacy_zh_CN.xml" for the bundle's language.
  DuiLib::CDuiString GetSkinFile() override;
};
