/*
 * Implements the updater's window on the DuiLib kit. InitWindow finds the skin's controls, creates
 * the UpdateEngine and starts the worker; after that the worker drives the window only through
 * posted messages. HandleCustomMessage passes each message to a display helper. Texts arrive as
 * heap CDuiString pointers in lparam and TakeText takes ownership of them. MainWindowInstance
 * points to the live window: it is set in the constructor and InitWindow and cleared in
 * OnFinalMessage, and the relaunch timer and ShowBoxAndQuit check it before touching the window.
 */
#include "updater/main_window.h"

#include <windowsx.h>

#include <cwchar>

#include "updater/circle_label.h"
#include "updater/message_box.h"
#include "updater/path_utils.h"
#include "updater/product_launch.h"
#include "updater/product_names.h"
#include "updater/speed_text.h"
#include "updater/string_bundle.h"
#include "updater/window_messages.h"

namespace {

constexpr UINT kRelaunchDelayMs = 3000;
constexpr int kErrorBoxType = 16;    // cross, one button
constexpr int kWarningBoxType = 48;  // exclamation mark, one button
// WM_UPDATE_DONE_VIEW switches pages only for this lparam; other values are ignored.
constexpr LPARAM kCompletedView = 2;

// Tolerates null because FindControl gives null when the skin lacks a name.
void SetTextOf(DuiLib::CControlUI* control, const wchar_t* text) {
  if (control) control->SetText(text);
}

void SetVisibleOf(DuiLib::CControlUI* control, bool visible) {
  if (control) control->SetVisible(visible);
}

// Controls that keep the mouse: the user clicks them rather than drags.
bool IsClickableClass(const wchar_t* name) {
  // Compared without regard to case.
  return _wcsicmp(name, L"ButtonUI") == 0 || _wcsicmp(name, L"OptionUI") == 0 ||
         _wcsicmp(name, L"TextUI") == 0;
}

std::unique_ptr<DuiLib::CDuiString> TakeText(LPARAM lparam) {
  // The returned pointer deletes the text when it goes out of scope, so each posted text is freed
  // here; a null lparam gives an empty pointer.
  return std::unique_ptr<DuiLib::CDuiString>(reinterpret_cast<DuiLib::CDuiString*>(lparam));
}

void CALLBACK RelaunchTimerProc(HWND hwnd, UINT, UINT_PTR id, DWORD) {
  // The same procedure could receive other timer ids; they are ignored.
  if (id != IDT_RELAUNCH) return;
  // Killed first so the timer fires only once.
  KillTimer(hwnd, IDT_RELAUNCH);
  // The window may already be gone when the timer fires.
  if (MainWindowInstance) static_cast<CWnd_Main*>(MainWindowInstance)->RelaunchProductAndQuit();
}

}  // namespace

// Set here as well, so the pointer is valid before the window exists.
CWnd_Main::CWnd_Main(LPTHREAD_START_ROUTINE worker) : m_worker(worker) { MainWindowInstance = this; }

void CWnd_Main::InitWindow() {
  MainWindowInstance = this;
  AttachMainWindow(m_hWnd);
  FindControls();
  // The worker can post at once; its messages wait in the queue until the message loop runs.
  StartWorker();
  DuiLib::CDuiString caption;
  caption.Format(L"更新%s", ProductDisplayName);
  SetTextOf(m_caption, caption);
  SetTextOf(m_productName, ProductDisplayName);
  SetVisibleOf(m_tip, true);
  SetVisibleOf(m_productName, true);
  SetVisibleOf(m_completed, false);
}

void CWnd_Main::FindControls() {
  auto find = [this](const wchar_t* name) { return m_PaintManager.FindControl(name); };
  m_minButton = find(L"minbtn");
  m_closeButton = find(L"closebtn");
  m_pages = static_cast<DuiLib::CTabLayoutUI*>(find(L"tab_update_view"));
  m_picture = find(L"labBk");
  m_caption = find(L"lab_captionTitle");
  m_runButton = find(L"btn_runprogram");
  m_status = find(L"lb_file");
  m_speed = find(L"lb_speed");
  m_progress = static_cast<DuiLib::CProgressUI*>(find(L"pro_pos"));
  m_tip = find(L"lab_install_tip");
  m_productName = find(L"lab_install_name");
  m_completed = find(L"lab_install_completed");
}

void CWnd_Main::StartWorker() {
  wchar_t path[MAX_PATH] = {};
  // This executable's full path, cut at MAX_PATH.
  GetModuleFileNameW(nullptr, path, MAX_PATH);
  // Not deleted by the window, because the worker may still use it.
  m_engine = new UpdateEngine;
  m_engine->Start(path, m_worker);
}

void CWnd_Main::OnFinalMessage(HWND hwnd) {
  // The base runs first, then the pointer is cleared, then the object is deleted; nothing of the
  // object may be used after that.
  WindowImplBase::OnFinalMessage(hwnd);
  if (MainWindowInstance == this) MainWindowInstance = nullptr;
  delete this;
}

LRESULT CWnd_Main::OnClose(UINT, WPARAM, LPARAM, BOOL& handled) {
  // Leaving handled FALSE lets the kit go on closing the window.
  PostQuitMessage(0);
  handled = FALSE;
  return 0;
}

LRESULT CWnd_Main::OnDestroy(UINT, WPARAM, LPARAM, BOOL& handled) {
  // handled FALSE lets the kit's own destroy handling run too.
  DetachMainWindow(m_hWnd);
  handled = FALSE;
  return 0;
}

LRESULT CWnd_Main::OnNcHitTest(UINT message, WPARAM wparam, LPARAM lparam, BOOL& handled) {
  // lparam holds signed screen coordinates; GET_X_LPARAM keeps negative values from monitors left
  // of the primary one.
  POINT pt = {GET_X_LPARAM(lparam), GET_Y_LPARAM(lparam)};
  ScreenToClient(m_hWnd, &pt);
  RECT client;
  GetClientRect(m_hWnd, &client);
  handled = TRUE;
  // In a 400-pixel-high client area, point (20, 350) has x <= 30 and y > 300, so it is client area
  // and not caption.
  if (pt.x <= client.left + 30 && pt.y > client.bottom - 100) return HTCLIENT;
  if (PtInRect(&client, pt)) {
    DuiLib::CControlUI* control = m_PaintManager.FindControl(pt);
    // With no control under the point, the base handler decides.
    if (control && !IsClickableClass(control->GetClass())) return HTCAPTION;
  }
  return WindowImplBase::OnNcHitTest(message, wparam, lparam, handled);
}

LRESULT CWnd_Main::OnSysCommand(UINT message, WPARAM wparam, LPARAM lparam, BOOL& handled) {
  // The system uses the low four bits of wparam, so they are masked off before comparing.
  if ((wparam & 0xFFF0) == SC_MAXIMIZE) {
    handled = TRUE;
    return 0;
  }
  // The base's result is discarded; 0 is returned in its place.
  WindowImplBase::OnSysCommand(message, wparam, lparam, handled);
  return 0;
}

LRESULT CWnd_Main::HandleCustomMessage(UINT message, WPARAM, LPARAM lparam, BOOL& handled) {
  // Unhandled by default, so the kit also sees the message; only percent messages and a vanished
  // window set it.
  handled = FALSE;
  switch (message) {
    case WM_UPDATE_PROGRESS:
      if (m_progress) m_progress->SetValue(static_cast<int>(lparam));
      break;
    case WM_UPDATE_SPEED: ShowSpeedText(lparam); break;
    case WM_UPDATE_STATUS: ShowStatusText(TakeText(lparam)); break;
    case WM_UPDATE_ERROR: ShowBoxAndQuit(TakeText(lparam), kErrorBoxType, handled); break;
    case WM_UPDATE_WARNING: ShowBoxAndQuit(TakeText(lparam), kWarningBoxType, handled); break;
    case WM_UPDATE_DONE_VIEW: SwitchToCompletedView(lparam); break;
    case WM_UPDATE_FINISHED: ShowCompletedView(); break;
    case WM_UPDATE_SHOW: ::ShowWindow(m_hWnd, SW_SHOWNORMAL); break;
    case WM_UPDATE_QUIT: CloseAndQuit(); break;
    case WM_UPDATE_PERCENT:
      // Only this message is marked handled unconditionally.
      handled = TRUE;
      ShowPercentText(lparam);
      break;
    default: break;
  }
  return 0;
}

void CWnd_Main::Notify(DuiLib::TNotifyUI& msg) {
  if (msg.sType.CompareNoCase(L"click") == 0) {
    // Minimizing returns early, so the base Notify does not see this click.
    if (msg.pSender == m_minButton) {
      ::ShowWindow(m_hWnd, SW_MINIMIZE);
      return;
    }
    if (msg.pSender == m_closeButton)
      CloseAndQuit();
    else if (msg.pSender == m_runButton)
      RelaunchProductAndQuit();
  }
  // All other notifications, and the close and run clicks, also reach the base.
  WindowImplBase::Notify(msg);
}

DuiLib::CControlUI* CWnd_Main::CreateControl(LPCTSTR tag) {
  // The match is case-sensitive.
  return wcscmp(tag, L"CircleLabelUI") == 0 ? new CircleLabelUI : nullptr;
}

void CWnd_Main::ShowSpeedText(LPARAM value) {
  // A negative value clears the label.
  SetTextOf(m_speed, value < 0 ? L"" : FormatSpeedText(static_cast<int>(value)).GetData());
}

void CWnd_Main::ShowPercentText(LPARAM value) {
  DuiLib::CDuiString text;
  // "%%" writes a literal percent sign, so 42 shows "42%"; a negative value leaves the text empty
  // and clears the label.
  if (value >= 0) text.Format(L"%d%%", static_cast<int>(value));
  SetTextOf(m_speed, text);
}

void CWnd_Main::ShowStatusText(std::unique_ptr<DuiLib::CDuiString> text) {
  if (text) SetTextOf(m_status, *text);
}

void CWnd_Main::ShowBoxAndQuit(std::unique_ptr<DuiLib::CDuiString> text, int type, BOOL& handled) {
  // Kept only for comparison after the box; it is never dereferenced once the window may be gone.
  const CWnd_Main* self = this;
  ShowMessageBox(m_hWnd, GetString(L"update").c_str(), text ? text->GetData() : L"", type);
  // The box's modal run dispatches this window's messages too: a quit from
  // the worker may have destroyed and deleted the window meanwhile.
  if (MainWindowInstance != self) {
    handled = TRUE;
    return;
  }
  CloseAndQuit();
}

void CWnd_Main::ShowCompletedPage() {
  // Page 1 is the completed page, page 0 the progress page.
  if (m_pages) m_pages->SelectItem(1);
  if (m_picture) m_picture->SetBkImage(L"file = 'install_img_03@2x.png'");
  SetVisibleOf(m_tip, false);
  SetVisibleOf(m_productName, false);
  SetVisibleOf(m_completed, true);
}

void CWnd_Main::SwitchToCompletedView(LPARAM value) {
  if (value == kCompletedView) ShowCompletedPage();
}

void CWnd_Main::ShowCompletedView() {
  ShowCompletedPage();
  // RelaunchTimerProc relaunches the product once 3000 ms have passed.
  SetTimer(m_hWnd, IDT_RELAUNCH, kRelaunchDelayMs, RelaunchTimerProc);
  SetTextOf(m_runButton, GetString(L"ok").c_str());
}

void CWnd_Main::CloseAndQuit() {
  // Close(1) is followed by WM_QUIT, so the message loop ends even if closing takes further
  // messages.
  Close(1);
  ::PostMessageW(m_hWnd, WM_QUIT, 0, 0);
}

void CWnd_Main::RelaunchProductAndQuit() {
  // Killing the timer first keeps a click followed by the timer from starting the product twice.
  KillTimer(m_hWnd, IDT_RELAUNCH);
  // The product's path is derived from the kit's instance path.
  const std::wstring path = GetProductExePath(DuiLib::CPaintManagerUI::GetInstancePath());
  LaunchProgram(path.c_str());
  CloseAndQuit();
}
