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

// What both windows share: their window class, the clicks that close them,
// and deleting themselves.
class CPageWindow : public CSkinnedDialog {
 public:
  // "wnd_user_argment", for both windows.
  LPCTSTR GetWindowClassName() const override;
  // The kit's handling, then the object deletes itself.
  void OnFinalMessage(HWND hWnd) override;
  // A click on "btn_close" or "btn_closewin" closes the window with code 1.
  void Notify(DuiLib::TNotifyUI& msg) override;
};

// The user-agreement window.
class CWnd_UserArg : public CPageWindow {
 public:
  // "wnd_userargment_zh_CN.xml" for the bundle's language.
  DuiLib::CDuiString GetSkinFile() override;
};

// The privacy window.
class CWnd_Privacy : public CPageWindow {
 public:
  // "wnd_privacy_zh_CN.xml" for the bundle's language.
  DuiLib::CDuiString GetSkinFile() override;
  // Finds the browser control "privacy_browser".
  void InitWindow() override;
  // The browser control once the window is created, else null.
  DuiLib::CWebBrowserUI* browser() const { return m_browser; }

 private:
  DuiLib::CWebBrowserUI* m_browser = nullptr;
  DuiLib::CDuiString m_text;  // stays empty
};
