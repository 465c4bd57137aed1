/*
 * Gives the installer tests a skin setup that is done once per process and a plain, visible owner
 * window that can run one queued step from its message loop. Post stores the step and posts a
 * private message. The window procedure takes the step out, clears it and runs it, so a step
 * posted before a modal call runs inside that modal loop.
 */
#include "dialog_harness.h"

#include <ole2.h>

#include "installer/startup.h"
#include "kit/kit.h"

namespace installer_test {

namespace {

constexpr UINT kRunStep = WM_APP + 1;
constexpr wchar_t kOwnerClass[] = L"InstallerTestOwner";

}  // namespace

bool UseInstallerSkin() {
  // Only success is cached; after a failure, the whole setup runs again on the next call.
  static bool ready = false;
  if (ready) return true;
  DuiLib::CPaintManagerUI::SetInstance(GetModuleHandleW(nullptr));
  SetupSkinResources();
  ready = DuiLib::CResourceManager::GetInstance()->LoadResource(L"messagebox_zh_CN.xml") &&
          SUCCEEDED(OleInitialize(nullptr));
  return ready;
}

OwnerWindow::OwnerWindow() {
  WNDCLASSEXW wc{};
  wc.cbSize = sizeof(wc);
  wc.lpfnWndProc = WndProc;
  wc.hInstance = GetModuleHandleW(nullptr);
  wc.hbrBackground = static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH));
  wc.lpszClassName = kOwnerClass;
  // For a second owner the class already exists, so this call fails; the result is ignored and the
  // existing class is used.
  RegisterClassExW(&wc);
  // this travels in the create parameters so that WM_NCCREATE can store it before any later
  // message needs it.
  m_hwnd = CreateWindowExW(0, kOwnerClass, L"owner", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 100, 100, 240, 160, nullptr,
                           nullptr, wc.hInstance, this);
}

OwnerWindow::~OwnerWindow() {
  if (IsWindow(m_hwnd)) DestroyWindow(m_hwnd);
}

void OwnerWindow::Post(std::function<void()> step) {
  m_step = std::move(step);
  PostMessageW(m_hwnd, kRunStep, 0, 0);
}

LRESULT CALLBACK OwnerWindow::WndProc(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam) {
  if (message == WM_NCCREATE) {
    auto* create = reinterpret_cast<CREATESTRUCTW*>(lparam);
    SetWindowLongPtrW(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(create->lpCreateParams));
  }
  auto* self = reinterpret_cast<OwnerWindow*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
  if (message == kRunStep && self && self->m_step) {
    // The step is moved into a local before it runs, so a step that posts another one does not
    // overwrite the function that is still running.
    auto step = std::move(self->m_step);
    self->m_step = nullptr;
    step();
    return 0;
  }
  return DefWindowProcW(hwnd, message, wparam, lparam);
}

}  // namespace installer_test
