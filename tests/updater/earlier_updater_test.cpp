// Start-up of the real updater.exe: a later updater tells an earlier one
// to quit, found by its window class and title.
#include <windows.h>

#include <string>

#include <gtest/gtest.h>

#include "kit/testing/kit_testing.h"
#include "updater/main_window.h"

namespace {

// A running updater.exe, ended at the latest when the object goes.
class UpdaterProcess {
 public:
  UpdaterProcess() {
    std::wstring command = std::wstring(L"\"") + UPDATER_EXE + L"\"";
    STARTUPINFOW startup = {};
    startup.cb = sizeof startup;
    if (!CreateProcessW(nullptr, &command[0], nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &m_info))
      ADD_FAILURE() << "cannot start the updater, error " << GetLastError();
  }
  ~UpdaterProcess() {
    if (!m_info.hProcess) return;
    if (WaitForSingleObject(m_info.hProcess, 0) == WAIT_TIMEOUT) TerminateProcess(m_info.hProcess, 99);
    CloseHandle(m_info.hProcess);
    CloseHandle(m_info.hThread);
  }

  // Its main window, once it has one (waits up to 20 s).
  HWND WaitForWindow() const {
    HWND found = nullptr;
    kit_testing::PumpUntil([&] { return (found = WindowOfProcess()) != nullptr; }, 20000);
    return found;
  }
  // Its exit code once it has ended (waits up to 20 s); STILL_ACTIVE if not.
  DWORD WaitForExit() const {
    WaitForSingleObject(m_info.hProcess, 20000);
    DWORD code = STILL_ACTIVE;
    GetExitCodeProcess(m_info.hProcess, &code);
    return code;
  }

 private:
  HWND WindowOfProcess() const {
    for (HWND window = FindWindowW(kMainWindowClass, kMainWindowTitle); window;
         window = FindWindowExW(nullptr, window, kMainWindowClass, kMainWindowTitle)) {
      DWORD process = 0;
      GetWindowThreadProcessId(window, &process);
      if (process == m_info.dwProcessId) return window;
    }
    return nullptr;
  }

  PROCESS_INFORMATION m_info = {};
};

TEST(EarlierUpdater, ALaterUpdaterTellsTheEarlierOneToQuit) {
  UpdaterProcess earlier;
  const HWND earlier_window = earlier.WaitForWindow();
  ASSERT_NE(earlier_window, nullptr);
  UpdaterProcess later;
  EXPECT_EQ(earlier.WaitForExit(), 0u);
  ASSERT_NE(later.WaitForWindow(), nullptr);
  EXPECT_FALSE(IsWindow(earlier_window));
}

// A window of the same class whose title differs: not the updater.
class Impostor {
 public:
  Impostor() {
    WNDCLASSW wc = {};
    wc.lpfnWndProc = DefWindowProcW;
    wc.hInstance = GetModuleHandleW(nullptr);
    wc.lpszClassName = kMainWindowClass;
    // An earlier test's main window left the kit's class of that name.
    UnregisterClassW(kMainWindowClass, wc.hInstance);
    RegisterClassW(&wc);
    m_window = CreateWindowExW(0, kMainWindowClass, L"另一个窗口", WS_OVERLAPPED, 0, 0, 100, 100, nullptr, nullptr,
                               wc.hInstance, nullptr);
  }
  // The class goes too: this process's own windows of that class follow.
  ~Impostor() {
    DestroyWindow(m_window);
    UnregisterClassW(kMainWindowClass, GetModuleHandleW(nullptr));
  }
  HWND window() const { return m_window; }

 private:
  HWND m_window = nullptr;
};

TEST(EarlierUpdater, AWindowWithAnotherTitleIsLeftAlone) {
  Impostor impostor;
  ASSERT_NE(impostor.window(), nullptr);
  UpdaterProcess updater;
  ASSERT_NE(updater.WaitForWindow(), nullptr);
  MSG msg;
  EXPECT_FALSE(PeekMessageW(&msg, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE));
}

}  // namespace
