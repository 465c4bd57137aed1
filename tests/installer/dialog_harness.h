// Aids for tests of the installer's windows: the installer's own skin
// archive for the kit, and a small owner window that runs a test's steps
// from inside a modal run.
#pragma once

#include <windows.h>

#include <functional>

namespace installer_test {

// Points the kit at the skin archive linked into the test as the program does
// and initialises OLE for browser controls; true once the skin is there.
bool UseInstallerSkin();

// A visible 240x160 top-level window. Post() runs |step| on this thread from
// the message loop, so a step posted before a modal run happens inside it.
class OwnerWindow {
 public:
  OwnerWindow();
  ~OwnerWindow();
  OwnerWindow(const OwnerWindow&) = delete;
  OwnerWindow& operator=(const OwnerWindow&) = delete;

  HWND hwnd() const { return m_hwnd; }
  // Runs |step| when the thread next dispatches messages.
  void Post(std::function<void()> step);

 private:
  static LRESULT CALLBACK WndProc(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam);

  HWND m_hwnd = nullptr;
  std::function<void()> m_step;
};

}  // namespace installer_test
