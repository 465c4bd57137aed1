/*
 * Starts the installer process. RunInstaller claims a named mutex to keep one instance per logon,
 * starts COM and OLE, gives the kit the module instance and its skin archive, enables the debug
 * privilege, and then shows the main window and blocks in the kit's message loop. When the loop
 * ends, it waits for the install thread and then shuts down the kit, OLE and COM in reverse order
 * before closing the mutex. SetupSkinResources must run after SetInstance, because it asks the kit
 * for the instance path and the resource module.
 */
#include "installer/startup.h"

#include <ole2.h>

#include <new>

#include "installer/install_thread.h"
#include "installer/install_worker.h"
#include "installer/main_window.h"
#include "installer/product_constants.h"
#include "installer/resource_ids.h"
#include "installer/statistics_upload.h"
#include "kit/kit.h"

namespace {

constexpr DWORD kMainWindowStyle = 0x10CE0000;
constexpr DWORD kMainWindowExStyle = 0x00060000;

// Creates, centres and shows the main window, then runs the message loop.
void RunMainWindow() {
  // With nothrow new, a failed allocation returns early, so no loop runs and RunInstaller moves
  // straight on to its cleanup.
  auto* window = new (std::nothrow) CWnd_Main(InstallWorker, ProductExeName);
  if (!window) return;
  std::wstring title = ClientName + L"安装程序";
  if (!window->Create(nullptr, title.c_str(), kMainWindowStyle, kMainWindowExStyle, 0, 0, 500, 400)) {
    delete window;
    return;
  }
  window->CenterWindow();
  ShowWindow(*window, SW_SHOW);
  DuiLib::CPaintManagerUI::MessageLoop();
}

}  // namespace

int RunInstaller(HINSTANCE instance) {
  HANDLE mutex = CreateMutexW(nullptr, FALSE, InstallerInstanceName().c_str());
  // GetLastError is read right after CreateMutexW. Any non-zero value, such as
  // ERROR_ALREADY_EXISTS when another instance holds the name, makes this instance leave with 0.
  DWORD error = GetLastError();
  if (!mutex || error != 0) {
    if (mutex) CloseHandle(mutex);
    return 0;
  }
  if (FAILED(CoInitialize(nullptr))) {
    CloseHandle(mutex);
    return 0;
  }
  OleInitialize(nullptr);
  DuiLib::CPaintManagerUI::SetInstance(instance);
  SetupSkinResources();
  EnableDebugPrivilege();
  RunMainWindow();
  // This gives the worker time to finish sending its report after the window closes. It waits at
  // most kReportTimeLimitMs, which is 60000 + 30000 + 30000 = 120000 ms.
  WaitForInstallThread(kReportTimeLimitMs);
  DuiLib::CPaintManagerUI::Term();
  OleUninitialize();
  CoUninitialize();
  CloseHandle(mutex);
  return 0;
}

void SetupSkinResources() {
  DuiLib::CPaintManagerUI::SetResourceType(DuiLib::UILIB_ZIPRESOURCE);
  DuiLib::CPaintManagerUI::SetResourcePath(DuiLib::CPaintManagerUI::GetInstancePath() + L"skin_inst\\");
  HINSTANCE module = DuiLib::CPaintManagerUI::GetResourceDll();
  HRSRC found = FindResourceW(module, MAKEINTRESOURCEW(IDR_SKIN_ARCHIVE), L"ZIPRES");
  if (!found) return;
  HGLOBAL loaded = LoadResource(module, found);
  if (loaded) {
    DWORD size = SizeofResource(module, found);
    if (size != 0) {
      DuiLib::CPaintManagerUI::SetResourceZip(LockResource(loaded), size);
      DuiLib::CResourceManager::GetInstance()->LoadResource(L"res.xml");
    }
  }
  FreeResource(loaded);
}

int EnableDebugPrivilege() {
  HANDLE token = nullptr;
  if (OpenProcessToken(GetCurrentProcess(), TOKEN_ADJUST_PRIVILEGES, &token) != 1) {
    OutputDebugStringW(L"OpenProcessToken failed!");
    return 0;
  }
  TOKEN_PRIVILEGES request{};
  request.PrivilegeCount = 1;
  request.Privileges[0].Attributes = SE_PRIVILEGE_ENABLED;
  if (LookupPrivilegeValueW(nullptr, L"SeDebugPrivilege", &request.Privileges[0].Luid) != 1) {
    OutputDebugStringW(L"LookupPrivilegeValue failed!");
    CloseHandle(token);
    return 0;
  }
  AdjustTokenPrivileges(token, FALSE, &request, sizeof(request), nullptr, nullptr);
  int enabled = GetLastError() == 0 ? 1 : 0;
  OutputDebugStringW(enabled ? L"AdjustTokenPrivileges succed!" : L"AdjustTokenPrivileges failed!");
  CloseHandle(token);
  return enabled;
}
