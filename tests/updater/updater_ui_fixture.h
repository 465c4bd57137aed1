// Aids for tests of the updater's windows: the program's own skin, a main
// window with a worker of the test's choice, and a script that acts on a
// modal box from inside its run.
#pragma once

#include <windows.h>

#include <functional>
#include <string>
#include <vector>

#include "updater/main_window.h"

namespace updater_test {

// Points the kit at this executable, whose resources are the updater's,
// with the updater's own skin set-up (once).
void UseUpdaterSkins();

// A worker that returns at once.
DWORD WINAPI IdleWorker(LPVOID engine);

// Makes a CWnd_Main with |worker|, created and shown as the program does;
// the window deletes itself when it goes.
HWND OpenMainWindow(LPTHREAD_START_ROUTINE worker = IdleWorker);

// Destroys the main window if it is still there and drops pending quit
// messages, so that the next test starts clean.
void CloseMainWindow();

// The visible box (class "messagebox") of this thread, or null.
HWND FindMessageBox();

// Steps run one by one, each on the next tick of a thread timer while a
// box of this thread is open (a modal run dispatches the timer too). The
// last step should end the box.
class BoxScript {
 public:
  explicit BoxScript(std::vector<std::function<void(HWND box)>> steps);
  ~BoxScript();
  BoxScript(const BoxScript&) = delete;
  BoxScript& operator=(const BoxScript&) = delete;

  // Steps that ran.
  size_t done() const { return m_next; }

 private:
  static void CALLBACK Tick(HWND, UINT, UINT_PTR, DWORD);

  std::vector<std::function<void(HWND)>> m_steps;
  size_t m_next = 0;
  UINT_PTR m_timer = 0;
};

// A step that clicks control |name| of the box.
std::function<void(HWND)> Click(const wchar_t* name);

// A step that moves the mouse over client point |pt| of the box (off the
// buttons, so that a picture shows them at rest).
std::function<void(HWND)> Hover(POINT pt);

// A step that saves the box as |png| in the test-output folder.
std::function<void(HWND)> Save(const wchar_t* png);

}  // namespace updater_test
