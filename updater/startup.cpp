/*
 * Drives one updater run on the UI thread. The UI kit gets the instance and skin archive, COM is
 * started, the command line fills the process's options, an earlier updater is told to quit, and
 * the main window's message loop runs. Once the loop ends, the thread waits for the worker's file
 * span before COM is released, so the process cannot exit mid-replacement.
 */
#include "updater/startup.h"

#include <objbase.h>

#include "kit/kit.h"
#include "updater/main_window.h"
#include "updater/resource_ids.h"
#include "updater/startup_options.h"
#include "updater/update_worker.h"
#include "updater/update_worker_state.h"
#include "updater/window_messages.h"

namespace {

constexpr DWORD kMainWindowStyle = 0x10CF0000;    // WS_VISIBLE | WS_OVERLAPPEDWINDOW
constexpr DWORD kMainWindowExStyle = 0x60000;     // WS_EX_APPWINDOW | WS_EX_STATICEDGE
constexpr DWORD kEarlierUpdaterWaitMs = 1000;

void RunMainWindow() {
  auto* window = new CWnd_Main(UpdateWorker);  // deletes itself with its window
  window->Create(nullptr, kMainWindowTitle, kMainWindowStyle, kMainWindowExStyle, GetMainWindowRect());
  window->CenterWindow();
  ShowWindow(*window, SW_SHOW);
  DuiLib::CPaintManagerUI::MessageLoop();
  // A quit from elsewhere leaves the window up; it goes before the wait.
  if (MainWindowInstance) DestroyWindow(*MainWindowInstance);
}

}  // namespace

void SetupSkinResources() {
  DuiLib::CPaintManagerUI::SetResourceType(4);  // a zip held in a resource
  DuiLib::CPaintManagerUI::SetResourcePath(DuiLib::CPaintManagerUI::GetInstancePath() + L"UpdaterSkin\\");
  HMODULE module = GetModuleHandleW(nullptr);
  HRSRC found = FindResourceW(module, MAKEINTRESOURCEW(IDR_SKIN_ARCHIVE), L"ZIPRES");
  if (!found) return;
  HGLOBAL loaded = LoadResource(module, found);
  const DWORD size = SizeofResource(module, found);
  if (loaded && size != 0) DuiLib::CPaintManagerUI::SetResourceZip(LockResource(loaded), size);
  FreeResource(loaded);
}

void QuitEarlierUpdater() {
  HWND earlier = FindWindowW(kMainWindowClass, kMainWindowTitle);
  // Only a successfully posted quit earns the one-second wait, which gives the earlier process
  // time to leave its loop; nothing checks that it has actually gone.
  if (earlier && PostMessageW(earlier, WM_QUIT, 0, 0)) Sleep(kEarlierUpdaterWaitMs);
}

RECT GetMainWindowRect() {
  // Half of 600x400 is taken off the screen centre; on a 1920x1080 screen this gives left 660 and
  // top 340.
  const int left = GetSystemMetrics(SM_CXSCREEN) / 2 - 300;
  const int top = GetSystemMetrics(SM_CYSCREEN) / 2 - 200;
  RECT rect;
  rect.left = left < 0 ? 0 : left;
  rect.top = top < 0 ? 0 : top;
  rect.right = rect.left + 600;
  rect.bottom = rect.top + 400;
  return rect;
}

int RunUpdater(HINSTANCE instance) {
  DuiLib::CPaintManagerUI::SetInstance(instance);
  if (FAILED(CoInitialize(nullptr))) return 0;
  SetupSkinResources();
  ReadCommandLine(&GetStartupOptions());
  QuitEarlierUpdater();
  RunMainWindow();
  // The process must not end while the worker moves or restores files.
  WaitForFileWork();
  CoUninitialize();
  return 0;
}
