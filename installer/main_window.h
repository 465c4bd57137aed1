// The installer's main window: the options, progress and finish pages, the
// messages of the install worker, the launch of the installed product.
#pragma once

#include <windows.h>

#include <memory>
#include <string>

#include "installer/install_params.h"
#include "kit/kit.h"

// The main window's class name, which is also the single-instance mutex's
// name: ExeName + "Installer".
std::wstring InstallerInstanceName();

class CWnd_Main : public DuiLib::WindowImplBase {
 public:
  // |worker| runs the install on its own thread with the InstallParams
  // record; |productProcess| is the executable name of the product whose
  // running process the window offers to end before it appears.
  CWnd_Main(LPTHREAD_START_ROUTINE worker, const std::wstring& productProcess);
  ~CWnd_Main() override;

  // InstallerInstanceName, valid for the life of the process.
  LPCTSTR GetWindowClassName() const override;
  // CS_DBLCLKS.
  UINT GetClassStyle() const override;
  // The kit's handling, then the object deletes itself.
  void OnFinalMessage(HWND hWnd) override;
  // Finds the controls, fills texts and folder proposals, shows page 0 and
  // asks whether to end a running product (no answer "install": the window
  // closes).
  void InitWindow() override;
  // "wnd_main_zh_CN.xml".
  DuiLib::CDuiString GetSkinFile() override;
  // 0: no key closes the window or presses a button.
  LRESULT ResponseDefaultKeyEvent(WPARAM wParam) override;
  // Refused while the install worker runs. Otherwise makes the desktop
  // shortcut (finish page, ticked), sets WindowClosedFlag, posts the quit
  // message and lets the window be destroyed.
  LRESULT OnClose(UINT uMsg, WPARAM wParam, LPARAM lParam, BOOL& bHandled) override;
  // Swallows SC_MAXIMIZE; the rest goes to the kit.
  LRESULT OnSysCommand(UINT uMsg, WPARAM wParam, LPARAM lParam, BOOL& bHandled) override;
  // Dispatches the five installer messages and the worker watch's timer;
  // others stay unhandled.
  LRESULT HandleCustomMessage(UINT uMsg, WPARAM wParam, LPARAM lParam, BOOL& bHandled) override;
  // "click" and "selectchanged" of the window's controls.
  void Notify(DuiLib::TNotifyUI& msg) override;
  // A CAniLabelUI for the tag "AniLabel" (exact case); null for the rest.
  DuiLib::CControlUI* CreateControl(LPCTSTR pstrClass) override;

  // Sets the bar to |percent| and its text to "<percent>%".
  void ShowProgress(int percent);
  // Takes the worker's record: the finish page on result 0, else the error
  // box and a close.
  void OnInstallFinished(std::unique_ptr<InstallParams> record);
  // The worker watch: a worker that has ended without handing its record
  // back (its final post was lost) finishes the install with its exit code
  // as the result.
  void CheckWorker();
  // Desktop shortcut, starts the installed product, closes the installer.
  void LaunchProductAndQuit();
  // Opens (600x450) or closes (600x400) the custom section, by the
  // visibility of its row; the top-left corner stays in place.
  void ToggleCustomSection();
  // The install button: checks the folders and the disk, hands the record
  // to a new worker thread and shows the progress page; or stops with a box
  // and leaves the options page as it was.
  void OnInstallStart();
  // The folder choosers; the chosen folder goes into the edit box.
  void BrowseInstallFolder();
  void BrowseUserDataFolder();
  // The agreement and privacy windows, modal over this one; the modal run's
  // code.
  int ShowUserAgreement();
  int ShowPrivacyPolicy();
  // The all-users desktop link to the product, only from the finish page
  // with "check_shortcut" ticked.
  void CreateDesktopShortcut();

  // The folder the worker installs into (trailing backslash); "" before.
  const std::wstring& installFolder() const { return m_installFolder; }
  // True from the worker's start until its record comes back.
  bool installRunning() const { return m_installRunning; }

 private:
  static constexpr int kWindowWidth = 600;
  static constexpr int kClosedHeight = 400;
  static constexpr int kOpenHeight = 450;
  static constexpr UINT_PTR kWorkerWatchTimer = 1;
  static constexpr UINT kWorkerWatchMs = 500;

  template <typename T>
  T* Find(const wchar_t* name) {
    return static_cast<T*>(m_PaintManager.FindControl(name));
  }
  void FindControls();
  void FillTexts();
  void ProposeFolders();
  void AskToEndRunningProduct();
  void OnClick(DuiLib::CControlUI* sender, const DuiLib::CDuiString& name);
  void OnSelectChanged(const DuiLib::CDuiString& name);
  // Sizes the window to 600 x |height| at its client area's top-left.
  void ResizeInPlace(int height);
  // A one-button box over the window with |text| and the cross icon.
  void ShowErrorBox(const std::wstring& text);
  // Steps of OnInstallStart; false after a stop.
  bool PrepareInstallFolder(const std::wstring& folder);
  bool AskToKeepPrevious(const std::wstring& folder, const std::wstring& previous);
  void StartWorker(std::unique_ptr<InstallParams> record);
  void ShowProgressPage();
  void ShowFinishPage();

  LPTHREAD_START_ROUTINE m_worker;
  std::wstring m_productProcess;
  std::wstring m_installFolder;
  // The user-data folder still to be handed to the product once the worker
  // has replaced the folder it goes into; "" when nothing waits.
  std::wstring m_pendingUserData;
  bool m_installRunning = false;

  DuiLib::CLabelUI* m_captionTitle = nullptr;
  DuiLib::CLabelUI* m_installPercent = nullptr;
  DuiLib::CProgressUI* m_progress = nullptr;
  DuiLib::CEditUI* m_editInstallPath = nullptr;
  DuiLib::CEditUI* m_editUserData = nullptr;
  DuiLib::CCheckBoxUI* m_checkUserProt = nullptr;
  DuiLib::COptionUI* m_checkShortcut = nullptr;
  DuiLib::CTabLayoutUI* m_tabInstallView = nullptr;
  DuiLib::CControlUI* m_separator = nullptr;
  DuiLib::CControlUI* m_userDefine = nullptr;
  DuiLib::CControlUI* m_userData = nullptr;
  DuiLib::CButtonUI* m_closeButton = nullptr;
  DuiLib::COptionUI* m_optUserCustom = nullptr;
  DuiLib::CButtonUI* m_btnUserCustom = nullptr;
  DuiLib::CButtonUI* m_btnUserProt = nullptr;
  DuiLib::CButtonUI* m_btnInstallStart = nullptr;
  DuiLib::CButtonUI* m_btnOpenProduct = nullptr;
  DuiLib::CLabelUI* m_picture = nullptr;
  DuiLib::CLabelUI* m_installTip = nullptr;
  DuiLib::CLabelUI* m_installName = nullptr;
  DuiLib::CLabelUI* m_installCompleted = nullptr;
};
