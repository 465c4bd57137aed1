// The installer program's start-up: one instance per logon, the main window
// as shown, the debug privilege.
#include "installer/startup.h"

#include <windows.h>

#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "installer/main_window.h"

namespace {

// The real installer.exe run as a child process.
class Installer {
 public:
  Installer() {
    STARTUPINFOW startup{};
    startup.cb = sizeof(startup);
    std::wstring command = L"\"" + std::wstring(INSTALLER_EXE) + L"\"";
    if (CreateProcessW(INSTALLER_EXE, &command[0], nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &m_info))
      CloseHandle(m_info.hThread);
  }
  ~Installer() {
    if (!m_info.hProcess) return;
    TerminateProcess(m_info.hProcess, 1);
    CloseHandle(m_info.hProcess);
  }
  Installer(const Installer&) = delete;
  Installer& operator=(const Installer&) = delete;

  DWORD id() const { return m_info.dwProcessId; }
  // The exit code once the process has ended within |ms|; STILL_ACTIVE else.
  DWORD WaitForExit(DWORD ms) const {
    DWORD code = STILL_ACTIVE;
    if (WaitForSingleObject(m_info.hProcess, ms) == WAIT_OBJECT_0) GetExitCodeProcess(m_info.hProcess, &code);
    return code;
  }

 private:
  PROCESS_INFORMATION m_info{};
};

using WindowList = std::vector<std::pair<HWND, DWORD>>;

BOOL CALLBACK CollectInstallerWindow(HWND hwnd, LPARAM found) {
  wchar_t name[100] = {};
  GetClassNameW(hwnd, name, 100);
  if (InstallerInstanceName() == name && IsWindowVisible(hwnd)) {
    DWORD process = 0;
    GetWindowThreadProcessId(hwnd, &process);
    reinterpret_cast<WindowList*>(found)->emplace_back(hwnd, process);
  }
  return TRUE;
}

// The visible main windows of the installer, with their processes.
WindowList InstallerWindows() {
  WindowList windows;
  EnumWindows(CollectInstallerWindow, reinterpret_cast<LPARAM>(&windows));
  return windows;
}

TEST(StartupTest, SecondInstanceEndsAtOnceWithoutAWindow) {
  Installer first;
  ASSERT_NE(first.id(), 0u);
  WindowList windows;
  for (int i = 0; i < 200 && windows.empty(); ++i, Sleep(50)) windows = InstallerWindows();
  ASSERT_EQ(windows.size(), 1u);
  HWND window = windows[0].first;
  EXPECT_EQ(windows[0].second, first.id());

  // Shown at the skin's size, centred on the work area, without a maximise box.
  RECT rect{}, work{};
  GetWindowRect(window, &rect);
  SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
  EXPECT_EQ(rect.right - rect.left, 600);
  EXPECT_EQ(rect.bottom - rect.top, 400);
  EXPECT_EQ(rect.left, work.left + (work.right - work.left - 600) / 2);
  EXPECT_EQ(rect.top, work.top + (work.bottom - work.top - 400) / 2);
  EXPECT_EQ(GetWindowLongW(window, GWL_STYLE) & WS_MAXIMIZEBOX, 0);

  Installer second;
  ASSERT_NE(second.id(), 0u);
  EXPECT_EQ(second.WaitForExit(10000), 0u);
  windows = InstallerWindows();
  ASSERT_EQ(windows.size(), 1u);
  EXPECT_EQ(windows[0].second, first.id());
  EXPECT_EQ(first.WaitForExit(0), static_cast<DWORD>(STILL_ACTIVE));

  PostMessageW(window, WM_CLOSE, 0, 0);
  EXPECT_EQ(first.WaitForExit(10000), 0u);
}

// Whether SeDebugPrivilege is enabled in this process's token.
bool DebugPrivilegeEnabled() {
  HANDLE token = nullptr;
  if (!OpenProcessToken(GetCurrentProcess(), TOKEN_QUERY, &token)) return false;
  LUID luid{};
  LookupPrivilegeValueW(nullptr, L"SeDebugPrivilege", &luid);
  PRIVILEGE_SET set{};
  set.PrivilegeCount = 1;
  set.Privilege[0].Luid = luid;
  BOOL enabled = FALSE;
  PrivilegeCheck(token, &set, &enabled);
  CloseHandle(token);
  return enabled != FALSE;
}

// Enables or disables SeDebugPrivilege in this process's token; true when
// the token took the change.
bool SetDebugPrivilege(bool enabled) {
  HANDLE token = nullptr;
  if (!OpenProcessToken(GetCurrentProcess(), TOKEN_ADJUST_PRIVILEGES, &token)) return false;
  TOKEN_PRIVILEGES request{};
  request.PrivilegeCount = 1;
  request.Privileges[0].Attributes = enabled ? SE_PRIVILEGE_ENABLED : 0;
  bool changed = LookupPrivilegeValueW(nullptr, L"SeDebugPrivilege", &request.Privileges[0].Luid) &&
                 AdjustTokenPrivileges(token, FALSE, &request, sizeof(request), nullptr, nullptr) &&
                 GetLastError() == ERROR_SUCCESS;
  CloseHandle(token);
  return changed;
}

TEST(StartupTest, DebugPrivilegeIsEnabledInTheToken) {
  ASSERT_TRUE(SetDebugPrivilege(false));
  ASSERT_FALSE(DebugPrivilegeEnabled());
  EXPECT_EQ(EnableDebugPrivilege(), 1);
  EXPECT_TRUE(DebugPrivilegeEnabled());
}

}  // namespace
