/*
 * Supports in-process tests of the updater's windows. The kit is pointed at this executable's
 * resources, the real CWnd_Main is created, and a BoxScript acts on message boxes while a modal
 * loop runs. A script registers itself in one file-level pointer and a thread timer, whose
 * callback finds the thread's visible box and runs the next step. Only one script can be served at
 * a time, and it must be made on the thread that shows the boxes.
 */
#include "updater_ui_fixture.h"

#include <gtest/gtest.h>

#include "kit/testing/kit_testing.h"
#include "test_files.h"
#include "updater/startup.h"
#include "updater/window_messages.h"

namespace updater_test {

namespace {

// This is set by the BoxScript constructor and cleared by its destructor; a second live script
// would replace the first one here.
BoxScript* g_script = nullptr;

BOOL CALLBACK FindBoxOfThread(HWND window, LPARAM found) {
  wchar_t name[32] = {};
  GetClassNameW(window, name, 32);
  if (std::wstring(name) != L"messagebox" || !IsWindowVisible(window)) return TRUE;
  *reinterpret_cast<HWND*>(found) = window;
  return FALSE;
}

}  // namespace

void UseUpdaterSkins() {
  static bool ready = false;
  if (ready) return;
  DuiLib::CPaintManagerUI::SetInstance(GetModuleHandleW(nullptr));
  SetupSkinResources();
  ready = true;
}

DWORD WINAPI IdleWorker(LPVOID) { return 0; }

HWND OpenMainWindow(LPTHREAD_START_ROUTINE worker) {
  UseUpdaterSkins();
  auto* window = new CWnd_Main(worker);
  HWND hwnd = window->Create(nullptr, kMainWindowTitle, 0x10CF0000, 0x60000, GetMainWindowRect());
  window->CenterWindow();
  ShowWindow(hwnd, SW_SHOW);
  // Creation and show messages are processed before the handle is returned, so the window is drawn
  // when the test starts.
  kit_testing::PumpMessages();
  return hwnd;
}

void CloseMainWindow() {
  if (MainWindowInstance) DestroyWindow(*MainWindowInstance);
  MSG msg;
  // Every pending message except WM_QUIT is dispatched, so a quit posted while the window closes
  // is dropped rather than ending a later message loop.
  while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
    if (msg.message != WM_QUIT) DispatchMessageW(&msg);
  }
}

HWND FindMessageBox() {
  HWND found = nullptr;
  // Only windows of the calling thread are searched, so a box run by another thread is never
  // found.
  EnumThreadWindows(GetCurrentThreadId(), FindBoxOfThread, reinterpret_cast<LPARAM>(&found));
  return found;
}

BoxScript::BoxScript(std::vector<std::function<void(HWND)>> steps) : m_steps(std::move(steps)) {
  g_script = this;
  // With no window given, SetTimer makes a thread timer, which fires only while this thread
  // dispatches messages, as a modal loop does.
  m_timer = SetTimer(nullptr, 0, 100, Tick);
}

BoxScript::~BoxScript() {
  KillTimer(nullptr, m_timer);
  g_script = nullptr;
}

void CALLBACK BoxScript::Tick(HWND, UINT, UINT_PTR, DWORD) {
  HWND box = FindMessageBox();
  // A tick with no open box, or after the last step, does nothing, so each step runs once and only
  // while a box is open.
  if (!g_script || !box || g_script->m_next >= g_script->m_steps.size()) return;
  // The index advances before the step runs, so a step whose own message loop re-enters Tick gets
  // the next step instead of repeating itself.
  g_script->m_steps[g_script->m_next++](box);
}

std::function<void(HWND)> Click(const wchar_t* name) {
  // Only the pointer is captured, so |name| must outlive the step; a string literal does.
  return [name](HWND box) { EXPECT_TRUE(kit_testing::ClickControl(box, name)) << name; };
}

std::function<void(HWND)> Hover(POINT pt) {
  return [pt](HWND box) { kit_testing::HoverAt(box, pt); };
}

std::function<void(HWND)> Save(const wchar_t* png) {
  return [png](HWND box) {
    EXPECT_TRUE(kit_testing::SaveWindowPng(box, test_support::TestOutputDir() + png)) << png;
  };
}

}  // namespace updater_test
