/*
 * Drives an installer that runs as a separate process: it starts the executable, polls for that
 * process's visible windows, and clicks controls at points computed in this process. The points
 * come from layout probes built from the same skin files. Each probe is resized to the live
 * window's client area before it is measured. Before a click, the probe's visible rows and
 * selected tab pages are set to match what the real window shows, because control positions depend
 * on them. Typing posts characters to the native edit that appears under the clicked point and
 * then reads the text back across the process boundary. Screenshots are screen captures of the
 * raised window.
 */
#include "installer_driver.h"

#include <vector>

#include "installer/main_window.h"
#include "installer/startup.h"
#include "test_files.h"

namespace {

// Every wait loop here polls in kPollMs steps up to this total, so a window or text that never
// comes fails after about thirty seconds instead of hanging.
constexpr DWORD kWaitMs = 30000;
constexpr DWORD kPollMs = 50;
// ClickMain treats a main-window client height at or above this value as the custom section being
// open, and any smaller height as closed.
constexpr int kOpenSectionHeight = 450;

// Puts the probe at the origin with the live window's client width and height, so rectangles
// measured in the probe are client coordinates of the real window; FALSE skips repainting the
// probe.
void SizeLike(HWND probe, HWND window) {
  RECT client{};
  GetClientRect(window, &client);
  MoveWindow(probe, 0, 0, client.right, client.bottom, FALSE);
}

// The visible child window of |parent| at |point| once the click that creates
// it has been handled; null when none appears in time.
HWND WaitForChildAt(HWND parent, POINT point) {
  // The loop adds up requested sleep time, not elapsed time, so the real wait can run longer than
  // kWaitMs.
  for (DWORD waited = 0; waited < kWaitMs; waited += kPollMs) {
    HWND child = ChildWindowFromPointEx(parent, point, CWP_SKIPINVISIBLE);
    // ChildWindowFromPointEx returns the parent itself when no visible child covers the point, so
    // that result counts as not yet appeared.
    if (child && child != parent) return child;
    Sleep(kPollMs);
  }
  return nullptr;
}

// Selects in a probe the tab pages that hold |control|: the window shows
// them whenever the control can be clicked.
void ShowPagesOf(DuiLib::CControlUI* control) {
  // Walks from the control up to the root. Wherever a parent is a tab layout, it selects the
  // branch that holds the control, so every level of nested tabs shows it. GetInterface returns
  // null for parents of other kinds, which are skipped.
  for (DuiLib::CControlUI* child = control; child && child->GetParent(); child = child->GetParent()) {
    auto* tab = static_cast<DuiLib::CTabLayoutUI*>(child->GetParent()->GetInterface(L"TabLayout"));
    if (tab) tab->SelectItem(child);
  }
}

}  // namespace

void LoadInstallerSkin() {
  // Skin resources are looked up through the paint manager's instance handle, so it is set before
  // SetupSkinResources runs.
  DuiLib::CPaintManagerUI::SetInstance(GetModuleHandleW(nullptr));
  SetupSkinResources();
}

bool SaveScreenPng(HWND window, const std::wstring& name) {
  // Above every other window (there is no window manager), then repainted.
  SetWindowPos(window, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
  RedrawWindow(window, nullptr, nullptr, RDW_INVALIDATE | RDW_ALLCHILDREN);
  // Gives the other process time to paint before the capture; nothing confirms that it actually
  // has.
  Sleep(200);
  kit_testing::Snapshot snapshot;
  return kit_testing::CaptureScreenArea(window, &snapshot) && kit_testing::SavePng(snapshot, test_support::TestOutputDir() + name);
}

// Captures every 5 ms rather than kPollMs so that a page shown only briefly is still caught. It
// returns false on the first capture failure, or when nothing changes within kWaitMs.
bool SaveNextScreenPng(HWND window, const kit_testing::Snapshot& before, const std::wstring& name) {
  kit_testing::Snapshot now;
  for (DWORD waited = 0; waited < kWaitMs; waited += 5) {
    if (!kit_testing::CaptureScreenArea(window, &now)) return false;
    // The whole pixel buffers are compared, so any change counts as the next screen, even a small
    // repaint.
    if (now.pixels != before.pixels) return kit_testing::SavePng(now, test_support::TestOutputDir() + name);
    Sleep(5);
  }
  return false;
}

InstallerDriver::InstallerDriver()
    : m_mainProbe(std::make_unique<kit_testing::LayoutProbe>(L"wnd_main_zh_CN.xml")),
      m_boxProbe(std::make_unique<kit_testing::LayoutProbe>(L"messagebox_zh_CN.xml")) {
  // Both probes are opened once here and laid out again before every measurement by CentreOf; the
  // installer skin must already be loaded.
  m_mainProbe->Open();
  m_boxProbe->Open();
}

InstallerDriver::~InstallerDriver() {
  // A zeroed PROCESS_INFORMATION means nothing was started, so there are no handles to end or
  // close.
  if (!m_process.hProcess) return;
  // A zero timeout only asks whether the process is still running; a finished process is left
  // alone.
  if (WaitForSingleObject(m_process.hProcess, 0) == WAIT_TIMEOUT) {
    TerminateProcess(m_process.hProcess, 1);
    WaitForSingleObject(m_process.hProcess, kWaitMs);
  }
  CloseHandle(m_process.hProcess);
  CloseHandle(m_process.hThread);
}

bool InstallerDriver::Start(std::wstring exe) {
  for (wchar_t& c : exe)
    if (c == L'/') c = L'\\';
  STARTUPINFOW startup{};
  startup.cb = sizeof(startup);
  // Quoting keeps a path with spaces as a single first argument. The command line is passed as a
  // writable buffer because CreateProcessW may write into it.
  std::wstring command = L"\"" + exe + L"\"";
  return CreateProcessW(exe.c_str(), &command[0], nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup,
                        &m_process) != FALSE;
}

HWND InstallerDriver::WaitForWindow(const wchar_t* className) {
  for (DWORD waited = 0; waited < kWaitMs; waited += kPollMs) {
    // The window is matched by owning process id as well as by class, so windows of the same class
    // in other processes are ignored.
    if (HWND found = kit_testing::FindVisibleWindow(m_process.dwProcessId, className, nullptr)) return found;
    Sleep(kPollMs);
  }
  return nullptr;
}

HWND InstallerDriver::WaitForMainWindow() {
  // The handle is cached in m_main, which ClickMain, TypeInto and mainWindow() use, so this call
  // must come before them.
  m_main = WaitForWindow(InstallerInstanceName().c_str());
  return m_main;
}

HWND InstallerDriver::WaitForMessageBox() { return WaitForWindow(L"messagebox"); }

bool InstallerDriver::CentreOf(kit_testing::LayoutProbe* probe, HWND window, const wchar_t* name, POINT* centre) {
  // The probe is laid out again at the window's current size on every call, because the main
  // window changes height when its custom section opens or closes.
  SizeLike(*probe, window);
  return kit_testing::ControlCentre(*probe, name, centre);
}

bool InstallerDriver::ClickMain(const wchar_t* name) {
  RECT client{};
  GetClientRect(m_main, &client);
  // For example, a client height of 450 gives open and 400 gives closed.
  const bool open = client.bottom >= kOpenSectionHeight;
  // These two rows are shown only while the custom section is open. Setting them in the probe to
  // match the real window moves the controls below them to where the window draws them.
  for (const wchar_t* row : {L"hor_userdefine", L"hor_separator"})
    kit_testing::FindControl(*m_mainProbe, row)->SetVisible(open);
  // The pages are selected before measuring, because a control on an unselected tab page has no
  // position in the layout.
  ShowPagesOf(kit_testing::FindControl(*m_mainProbe, name));
  POINT centre;
  if (!CentreOf(m_mainProbe.get(), m_main, name, &centre)) return false;
  kit_testing::ClickAt(m_main, centre);
  return true;
}

bool InstallerDriver::ClickFinishPage(const wchar_t* name) {
  // Page 2 is the page the tests reach after the worker finishes. The shortcut box starts hidden,
  // so it is made visible in the probe to match the layout of that page.
  static_cast<DuiLib::CTabLayoutUI*>(kit_testing::FindControl(*m_mainProbe, L"tab_install_view"))->SelectItem(2);
  kit_testing::FindControl(*m_mainProbe, L"check_shortcut")->SetVisible(true);
  return ClickMain(name);
}

bool InstallerDriver::ClickBox(HWND box, const wchar_t* name, bool twoButtons) {
  // Without btn_no the box lays out differently and btn_ok's centre moves, so the probe follows
  // the layout the caller states.
  kit_testing::FindControl(*m_boxProbe, L"btn_no")->SetVisible(twoButtons);
  POINT centre;
  if (!CentreOf(m_boxProbe.get(), box, name, &centre)) return false;
  kit_testing::ClickAt(box, centre);
  return true;
}

bool InstallerDriver::TypeInto(const wchar_t* name, const std::wstring& text) {
  // The click is what brings up the native edit at that spot; WaitForChildAt then finds it there.
  if (!ClickMain(name)) return false;
  POINT centre;
  // ClickMain does not hand back the point, so it is measured again with the probe state ClickMain
  // left.
  if (!CentreOf(m_mainProbe.get(), m_main, name, &centre)) return false;
  HWND edit = WaitForChildAt(m_main, centre);
  if (!edit) return false;
  // Posted rather than sent, so the selection sits in the queue ahead of the characters. Selecting
  // all makes the typed text replace what was there.
  PostMessageW(edit, EM_SETSEL, 0, -1);  // after the click, which moves the caret
  // An lParam of 1 is a repeat count of one for each character.
  for (wchar_t c : text) PostMessageW(edit, WM_CHAR, c, 1);
  // GetWindowTextW does not read another process's edit; WM_GETTEXT does.
  wchar_t typed[MAX_PATH] = {};
  for (DWORD waited = 0; waited < kWaitMs; waited += kPollMs) {
    // The buffer holds at most MAX_PATH-1 characters, so longer text never matches and the call
    // returns false after the wait.
    SendMessageW(edit, WM_GETTEXT, MAX_PATH, reinterpret_cast<LPARAM>(typed));
    // Polls because the other process handles the posted characters on its own schedule.
    if (text == typed) return true;
    Sleep(kPollMs);
  }
  return false;
}

DWORD InstallerDriver::WaitForExit() {
  // If the wait times out, GetExitCodeProcess reports STILL_ACTIVE, which is also the initial
  // value of code.
  WaitForSingleObject(m_process.hProcess, kWaitMs);
  DWORD code = STILL_ACTIVE;
  GetExitCodeProcess(m_process.hProcess, &code);
  return code;
}
