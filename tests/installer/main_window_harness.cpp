#include "main_window_harness.h"

#include "dialog_harness.h"
#include "installer/product_constants.h"

namespace installer_test {

const wchar_t kNoProductProcess[] = L"no-such-product.exe";

std::atomic<InstallParams*> StubWorkerRecord{nullptr};

DWORD WINAPI StubWorker(LPVOID record) {
  // The window is read once, when the thread starts. The thread then lives as long as that window,
  // so the window sees its worker as running until it is destroyed.
  HWND window = MainWindowInstance ? MainWindowInstance->GetHWND() : nullptr;
  StubWorkerRecord = static_cast<InstallParams*>(record);
  while (IsWindow(window)) Sleep(20);
  return 0;
}

void DrainQuitMessages() {
  MSG msg;
  // Only WM_QUIT messages are removed and others stay queued. A quit left behind would end the
  // next test's message loop early.
  while (PeekMessageW(&msg, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE)) {
  }
}

BoxAnswerer* BoxAnswerer::s_current = nullptr;

BoxAnswerer::BoxAnswerer(const wchar_t* button) : m_button(button) {
  s_current = this;
  // A timer with no window calls OnTimer from any message loop on this thread, including a message
  // box's modal loop.
  m_timer = SetTimer(nullptr, 0, 50, OnTimer);
}

BoxAnswerer::~BoxAnswerer() {
  KillTimer(nullptr, m_timer);
  // s_current is a single static, so only one answerer should live at a time; a nested one would
  // clear it for the outer one.
  s_current = nullptr;
}

void CALLBACK BoxAnswerer::OnTimer(HWND, UINT, UINT_PTR, DWORD) {
  HWND box = FindWindowW(L"messagebox", nullptr);
  // The visibility check skips a box that is still being set up; the next tick finds it again.
  if (s_current && box && IsWindowVisible(box)) s_current->Answer(box);
}

void BoxAnswerer::Answer(HWND box) {
  // The same box can be clicked on several ticks before it closes. Only a new handle is counted
  // and has its texts read, so boxes() counts boxes, not clicks.
  if (box != m_lastBox) {
    m_lastBox = box;
    ++m_boxes;
    DuiLib::CControlUI* caption = kit_testing::FindControl(box, L"txt_caption");
    DuiLib::CControlUI* text = kit_testing::FindControl(box, L"txt_tips");
    // A missing label yields an empty string rather than failing.
    m_caption = caption ? caption->GetText().str() : std::wstring();
    m_text = text ? text->GetText().str() : std::wstring();
  }
  kit_testing::ClickControl(box, m_button.c_str());
}

std::wstring StandInPath() { return PRODUCT_STANDIN_EXE; }

StandInProcess::StandInProcess(const std::wstring& folder, const std::wstring& fileName) {
  std::wstring path = folder + fileName;
  // FALSE lets the copy overwrite a file already at that path.
  if (!CopyFileW(StandInPath().c_str(), path.c_str(), FALSE)) return;
  STARTUPINFOW startup{};
  startup.cb = sizeof(startup);
  startup.dwFlags = STARTF_USESHOWWINDOW;
  startup.wShowWindow = SW_SHOWMINNOACTIVE;
  PROCESS_INFORMATION info{};
  std::wstring command = L"\"" + path + L"\"";
  if (!CreateProcessW(path.c_str(), &command[0], nullptr, nullptr, FALSE, 0, nullptr, folder.c_str(), &startup,
                      &info))
    return;
  // Only the process handle is kept; the thread handle is closed at once.
  CloseHandle(info.hThread);
  m_process = info.hProcess;
  WaitForInputIdle(m_process, 5000);
}

StandInProcess::~StandInProcess() {
  if (!m_process) return;
  TerminateProcess(m_process, 0);
  WaitForSingleObject(m_process, 5000);
  CloseHandle(m_process);
}

// Reports false when the process was never started.
bool StandInProcess::ended() const { return m_process && WaitForSingleObject(m_process, 0) == WAIT_OBJECT_0; }

HWND OpenMainWindow(const std::wstring& productProcess, LPTHREAD_START_ROUTINE worker) {
  // The skin must be in place before the window object loads its layout.
  if (!UseInstallerSkin()) return nullptr;
  auto* window = new CWnd_Main(worker, productProcess);
  std::wstring title = ClientName + L"安装程序";
  // If Create fails, the object is deleted here; once the window exists, the object is freed with
  // it.
  if (!window->Create(nullptr, title.c_str(), 0x10CE0000, 0x00060000, 0, 0, 500, 400)) {
    delete window;
    return nullptr;
  }
  HWND hwnd = window->GetHWND();
  window->CenterWindow();
  ShowWindow(hwnd, SW_SHOW);
  // Pumps so that the window's start-up messages are handled before the handle is returned.
  kit_testing::PumpMessages();
  return hwnd;
}

}  // namespace installer_test
