/*
 * Runs the installer's main window across three tabs: options (0), progress (1) and finish (2).
 * Kit notifications reach OnClick and OnSelectChanged through Notify, and the worker's posts
 * arrive in HandleCustomMessage. m_installRunning ties the two sides together. StartWorker sets
 * it, and OnInstallFinished clears it; that call comes from either the WM_INSTALL_FINISHED post or
 * the worker watch's timer, and whichever comes second is ignored. The window sets the shared
 * MainWindowInstance and WindowClosedFlag, so worker posts stop once it closes. The object deletes
 * itself in OnFinalMessage.
 */
#include "installer/main_window.h"

#include <shellapi.h>
#include <shlobj.h>

#include "installer/agreement_window.h"
#include "installer/ani_label.h"
#include "installer/install_options.h"
#include "installer/install_thread.h"
#include "installer/message_box.h"
#include "installer/process_finder.h"
#include "installer/product_constants.h"
#include "installer/registry_entries.h"
#include "installer/resource_ids.h"
#include "installer/shortcuts.h"
#include "installer/skinned_dialog.h"
#include "installer/string_bundle.h"
#include "installer/user_data_folder.h"

namespace {

// The index of the finish page in tab_install_view.
constexpr int kFinishPage = 2;

std::wstring ProgramFilesFolder() {
  wchar_t path[MAX_PATH] = {};
  // The buffer stays empty when the call fails.
  SHGetSpecialFolderPathW(nullptr, path, CSIDL_PROGRAM_FILES, FALSE);
  return path;
}

}  // namespace

std::wstring InstallerInstanceName() { return ExeName + L"Installer"; }

CWnd_Main::CWnd_Main(LPTHREAD_START_ROUTINE worker, const std::wstring& productProcess)
    : m_worker(worker), m_productProcess(productProcess) {
  // Set here and again in InitWindow, so posts can reach the window as soon as it exists.
  MainWindowInstance = this;
}

CWnd_Main::~CWnd_Main() {
  // Cleared only when the global still points at this object.
  if (MainWindowInstance == this) MainWindowInstance = nullptr;
}

LPCTSTR CWnd_Main::GetWindowClassName() const {
  // A static, so the returned pointer stays valid after the call.
  static const std::wstring name = InstallerInstanceName();
  return name.c_str();
}

UINT CWnd_Main::GetClassStyle() const { return CS_DBLCLKS; }

void CWnd_Main::OnFinalMessage(HWND hWnd) {
  WindowImplBase::OnFinalMessage(hWnd);
  // Nothing may use the object after this.
  delete this;
}

DuiLib::CDuiString CWnd_Main::GetSkinFile() { return LanguageSkinFile(L"wnd_main_%s.xml"); }

DuiLib::CControlUI* CWnd_Main::CreateControl(LPCTSTR pstrClass) {
  // Null tells the kit to build every other tag itself.
  return wcscmp(pstrClass, L"AniLabel") == 0 ? new CAniLabelUI : nullptr;
}

LRESULT CWnd_Main::ResponseDefaultKeyEvent(WPARAM) { return 0; }

void CWnd_Main::InitWindow() {
  MainWindowInstance = this;
  SetIcon(IDI_INSTALLER);
  FindControls();
  // The open button stays disabled and the shortcut tick hidden, though ticked, until
  // ShowFinishPage.
  m_btnOpenProduct->SetEnabled(false);
  m_checkShortcut->SetVisible(false);
  m_checkShortcut->Selected(true);
  FillTexts();
  ProposeFolders();
  m_tabInstallView->SelectItem(0);
  // The agreement starts unticked; ticking it enables the install button through OnSelectChanged.
  m_checkUserProt->Selected(false);
  // Runs last, so Close can act on a fully set-up window.
  AskToEndRunningProduct();
}

void CWnd_Main::FindControls() {
  m_captionTitle = Find<DuiLib::CLabelUI>(L"lab_captionTitle");
  m_installPercent = Find<DuiLib::CLabelUI>(L"lab_install_percent");
  m_progress = Find<DuiLib::CProgressUI>(L"pro_install");
  m_editInstallPath = Find<DuiLib::CEditUI>(L"edit_installpath");
  m_editUserData = Find<DuiLib::CEditUI>(L"edit_userdata");
  m_checkUserProt = Find<DuiLib::CCheckBoxUI>(L"check_userprot");
  m_checkShortcut = Find<DuiLib::COptionUI>(L"check_shortcut");
  m_tabInstallView = Find<DuiLib::CTabLayoutUI>(L"tab_install_view");
  m_separator = Find<DuiLib::CControlUI>(L"hor_separator");
  m_userDefine = Find<DuiLib::CControlUI>(L"hor_userdefine");
  m_userData = Find<DuiLib::CControlUI>(L"hor_userdata");
  m_closeButton = Find<DuiLib::CButtonUI>(L"closebtn");
  m_optUserCustom = Find<DuiLib::COptionUI>(L"opt_usercustom");
  m_btnUserCustom = Find<DuiLib::CButtonUI>(L"btn_usercustom");
  m_btnUserProt = Find<DuiLib::CButtonUI>(L"btn_userprot");
  m_btnInstallStart = Find<DuiLib::CButtonUI>(L"btn_install_start");
  m_btnOpenProduct = Find<DuiLib::CButtonUI>(L"btn_open_kovi");
  m_picture = Find<DuiLib::CLabelUI>(L"labBk");
  m_installTip = Find<DuiLib::CLabelUI>(L"lab_install_tip");
  m_installName = Find<DuiLib::CLabelUI>(L"lab_install_name");
  m_installCompleted = Find<DuiLib::CLabelUI>(L"lab_install_completed");
}

void CWnd_Main::FillTexts() {
  m_captionTitle->SetText((L"安装" + ClientName).c_str());
  m_installName->SetText(ClientName.c_str());
  m_btnUserProt->SetText((L"《" + ClientName + L"服务协议》").c_str());
}

void CWnd_Main::ProposeFolders() {
  std::wstring appPath = ReadAppPath(ExeName);
  // With nothing registered, the proposal is the Program Files folder plus ExeName with a trailing
  // backslash, such as "C:\Program Files\App\".
  std::wstring proposal = appPath.empty() ? ProgramFilesFolder() + L"\\" + ExeName + L"\\" : appPath;
  m_editInstallPath->SetText(proposal.c_str());
  // The user-data proposal is derived from the registered folder, which may be "".
  m_editUserData->SetText(GetUserDataFolder(appPath).c_str());
}

void CWnd_Main::AskToEndRunningProduct() {
  DWORD processId = 0;
  // When the product is not running, nothing is asked.
  if (!FindProcessByName(m_productProcess, &processId) || processId == 0) return;
  int answer = ShowMessageBox(nullptr, GetString(L"MESSAGEBOX_CAPITON").c_str(),
                              GetString(L"MESSAGEBOX_WARNING_RUNNING_TEXT").c_str(), 0x34,
                              GetString(L"INSTALL").c_str(), GetString(L"CANCEL").c_str());
  if (answer == IDYES) {
    // Yes ends the product and waits without limit; any other answer closes the installer before
    // it is used.
    EndProcessAndWait(processId, INFINITE);
  } else {
    Close(0);
  }
}

LRESULT CWnd_Main::OnClose(UINT, WPARAM, LPARAM, BOOL& bHandled) {
  // TRUE keeps the kit from destroying the window while the worker runs.
  if (m_installRunning) {
    bHandled = TRUE;
    return 0;
  }
  // The shortcut is made here, since closing from the finish page is one way to leave.
  CreateDesktopShortcut();
  // From now on PostToMainWindow fails, so the worker frees its record itself.
  WindowClosedFlag = 1;
  PostQuitMessage(0);
  // FALSE lets the kit go on and destroy the window.
  bHandled = FALSE;
  return 0;
}

LRESULT CWnd_Main::OnSysCommand(UINT, WPARAM wParam, LPARAM, BOOL& bHandled) {
  // WM_SYSCOMMAND uses the low four bits of wParam itself, so they are masked before the
  // comparison.
  bHandled = (wParam & 0xFFF0) == SC_MAXIMIZE ? TRUE : FALSE;
  return 0;
}

LRESULT CWnd_Main::HandleCustomMessage(UINT uMsg, WPARAM wParam, LPARAM lParam, BOOL& bHandled) {
  bHandled = TRUE;
  switch (uMsg) {
    case WM_INSTALL_PROGRESS: ShowProgress(static_cast<int>(wParam)); break;
    // The string was allocated by the poster; it is only freed here.
    case WM_INSTALL_STATUS: delete reinterpret_cast<DuiLib::CDuiString*>(lParam); break;
    case WM_INSTALL_FINISHED: {
      // Ownership is taken in every case, so an ignored record is still freed.
      std::unique_ptr<InstallParams> record(reinterpret_cast<InstallParams*>(lParam));
      // The watch may have finished the install already, when its timer
      // was taken just before this post arrived.
      if (m_installRunning) OnInstallFinished(std::move(record));
      break;
    }
    case WM_SHOW_USER_AGREEMENT: ShowUserAgreement(); break;
    case WM_SHOW_PRIVACY_POLICY: ShowPrivacyPolicy(); break;
    case WM_TIMER:
      if (wParam == kWorkerWatchTimer) {
        CheckWorker();
      } else {
        // Other timers are left to the kit.
        bHandled = FALSE;
      }
      break;
    default: bHandled = FALSE;
  }
  return 0;
}

void CWnd_Main::Notify(DuiLib::TNotifyUI& msg) {
  // A notification without a sender gets an empty name, which matches no control.
  DuiLib::CDuiString name = msg.pSender ? msg.pSender->GetName() : DuiLib::CDuiString();
  if (msg.sType.CompareNoCase(L"click") == 0) {
    // Clicks stop here; select changes also go on to the kit.
    OnClick(msg.pSender, name);
    return;
  }
  if (msg.sType.CompareNoCase(L"selectchanged") == 0) OnSelectChanged(name);
  WindowImplBase::Notify(msg);
}

void CWnd_Main::OnClick(DuiLib::CControlUI* sender, const DuiLib::CDuiString& name) {
  if (name.CompareNoCase(L"closebtn") == 0) {
    // Close runs through OnClose, and the WM_QUIT posted after it ends the message loop.
    Close(1);
    PostMessage(WM_QUIT);
    return;
  }
  if (name.CompareNoCase(L"btn_userprot") == 0) {
    // Posted, so the modal window runs from the message loop rather than inside this notification.
    PostToMainWindow(WM_SHOW_USER_AGREEMENT, 0, 0);
    return;
  }
  if (name.CompareNoCase(L"btn_privacy") == 0) {
    PostToMainWindow(WM_SHOW_PRIVACY_POLICY, 0, 0);
    return;
  }
  if (name.CompareNoCase(L"btn_install_start") == 0) {
    OnInstallStart();
  } else if (name.CompareNoCase(L"btn_browsepath") == 0) {
    BrowseInstallFolder();
  } else if (name.CompareNoCase(L"btn_browse_userdata") == 0) {
    BrowseUserDataFolder();
  } else if (name.CompareNoCase(L"btn_userdefine") == 0) {
    ToggleCustomSection();
  } else if (sender == m_btnOpenProduct) {
    LaunchProductAndQuit();
  } else if (sender == m_btnUserCustom) {
    // The label button flips the option beside it.
    m_optUserCustom->Selected(!m_optUserCustom->IsSelected());
  }
}

void CWnd_Main::OnSelectChanged(const DuiLib::CDuiString& name) {
  if (name.CompareNoCase(L"check_userprot") == 0) {
    m_btnInstallStart->SetEnabled(m_checkUserProt->IsSelected());
  } else if (name.CompareNoCase(L"opt_usercustom") == 0) {
    ToggleCustomSection();
  }
}

void CWnd_Main::ToggleCustomSection() {
  // The current state is taken from the row's visibility, not from the option.
  bool open = !m_userDefine->IsVisible();
  m_userDefine->SetVisible(open);
  m_separator->SetVisible(open);
  ResizeInPlace(open ? kOpenHeight : kClosedHeight);
}

void CWnd_Main::ResizeInPlace(int height) {
  RECT client{};
  GetClientRect(m_hWnd, &client);
  // The client area's top-left in screen coordinates becomes the window's new position.
  POINT corner = {client.left, client.top};
  ClientToScreen(m_hWnd, &corner);
  MoveWindow(m_hWnd, corner.x, corner.y, kWindowWidth, height, TRUE);
}

void CWnd_Main::ShowProgress(int percent) {
  m_progress->SetValue(percent);
  m_installPercent->SetText((std::to_wstring(percent) + L"%").c_str());
}

void CWnd_Main::OnInstallFinished(std::unique_ptr<InstallParams> record) {
  // The timer is killed and the flag cleared first, so a later post or watch tick does nothing.
  KillTimer(m_hWnd, kWorkerWatchTimer);
  m_installRunning = false;
  m_closeButton->SetVisible(true);
  // A null record or any non-zero result, such as -1 from a failed archive write, shows the error
  // box.
  if (!record || record->result != 0) {
    record.reset();
    ShowMessageBox(m_hWnd, GetString(L"MESSAGEBOX_CAPITON").c_str(), GetString(L"MESSAGEBOX_INSTERROR_2_TEXT").c_str(),
                   0x30, GetString(L"OK").c_str(), nullptr);
    // OnClose now lets the close through, since the install is no longer running.
    Close(1);
    return;
  }
  record.reset();
  ShowFinishPage();
}

// A record the worker posted comes before the watch's timer, which the queue
// makes only when no posted message waits.
void CWnd_Main::CheckWorker() {
  DWORD exitCode = 0;
  // Polled every 500 ms; a thread still running, or no install, ends the check.
  if (!m_installRunning || !InstallThreadEnded(&exitCode)) return;
  // The worker's record is gone, so a new one is built from the window's folder and the exit code.
  auto record = std::make_unique<InstallParams>();
  record->installFolder = m_installFolder;
  record->result = static_cast<int>(exitCode);
  OnInstallFinished(std::move(record));
}

void CWnd_Main::ShowFinishPage() {
  // The folder has been replaced by now, so the hand-over file is written here, and only once.
  if (!m_pendingUserData.empty()) WriteUserDataFile(m_installFolder, m_pendingUserData);
  m_pendingUserData.clear();
  m_picture->SetBkImage(L"file = 'install_img_03.png'");
  m_tabInstallView->SelectItem(kFinishPage);
  m_installTip->SetVisible(false);
  m_installName->SetVisible(false);
  m_installCompleted->SetVisible(true);
  m_btnOpenProduct->SetEnabled(true);
  m_checkShortcut->SetVisible(true);
}

void CWnd_Main::LaunchProductAndQuit() {
  CreateDesktopShortcut();
  // The result of ShellExecuteW is not checked; the installer closes either way.
  ShellExecuteW(nullptr, L"open", (m_installFolder + ProductExeName).c_str(), nullptr, nullptr, SW_SHOWNORMAL);
  Close(1);
  PostMessage(WM_QUIT);
}

void CWnd_Main::CreateDesktopShortcut() {
  // Both OnClose and LaunchProductAndQuit call this; it acts only on the finish page with the tick
  // set.
  if (m_tabInstallView->GetCurSel() != kFinishPage || !m_checkShortcut->IsSelected()) return;
  ::CreateDesktopShortcut(m_installFolder);
}

void CWnd_Main::ShowErrorBox(const std::wstring& text) {
  ShowMessageBox(m_hWnd, GetString(L"MESSAGEBOX_CAPITON").c_str(), text.c_str(), 0x10, GetString(L"OK").c_str(), nullptr);
}

int CWnd_Main::ShowUserAgreement() { return ShowUserAgreementWindow(m_hWnd); }

int CWnd_Main::ShowPrivacyPolicy() { return ShowPrivacyPolicyWindow(m_hWnd); }
