#include "installer/agreement_window.h"

#include <memory>

namespace {

// WS_VISIBLE | WS_CLIPCHILDREN | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME | WS_MINIMIZEBOX;
// the skin's size and the centring replace position and size.
constexpr DWORD kWindowStyle = 0x12CE0000;

int RunModally(std::unique_ptr<CPageWindow> window, HWND owner, const wchar_t* title) {
  if (!window->Create(owner, title, kWindowStyle, 0)) return 0;
  // From here the window owns the object: OnFinalMessage deletes it.
  CPageWindow* self = window.release();
  self->CenterWindow();
  return static_cast<int>(self->ShowModal());
}

}  // namespace

int ShowUserAgreementWindow(HWND owner) {
  return RunModally(std::make_unique<CWnd_UserArg>(), owner, L"服务协议");
}

int ShowPrivacyPolicyWindow(HWND owner) {
  return RunModally(std::make_unique<CWnd_Privacy>(), owner, L"隐私协议");
}

LPCTSTR CPageWindow::GetWindowClassName() const { return L"wnd_user_argment"; }

void CPageWindow::OnFinalMessage(HWND hWnd) {
  CSkinnedDialog::OnFinalMessage(hWnd);
  delete this;
}

void CPageWindow::Notify(DuiLib::TNotifyUI& msg) {
  if (IsClickOn(msg, L"btn_close") || IsClickOn(msg, L"btn_closewin")) Close(1);
}

DuiLib::CDuiString CWnd_UserArg::GetSkinFile() { return LanguageSkinFile(L"wnd_userargment_%s.xml"); }

DuiLib::CDuiString CWnd_Privacy::GetSkinFile() { return LanguageSkinFile(L"wnd_privacy_%s.xml"); }

void CWnd_Privacy::InitWindow() {
  m_browser = static_cast<DuiLib::CWebBrowserUI*>(m_PaintManager.FindControl(L"privacy_browser"));
}
