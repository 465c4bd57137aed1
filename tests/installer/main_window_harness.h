// Aids for tests of the installer's main window: the window opened in this
// process with a stand-in worker, answers to its message boxes, and the
// product stand-in run under a chosen file name.
#pragma once

#include <windows.h>

#include <atomic>
#include <string>

#include "installer/install_params.h"
#include "installer/main_window.h"
#include "kit/testing/kit_testing.h"

namespace installer_test {

// A product process name that nothing runs under, for windows whose test is
// not about the running-product question.
extern const wchar_t kNoProductProcess[];

// The record the last StubWorker thread was started with; the test owns it.
extern std::atomic<InstallParams*> StubWorkerRecord;

// A worker that only hands its record to StubWorkerRecord, then runs while
// the main window exists, as a real worker runs until it has posted its
// result (the window takes a worker that ends as finished).
DWORD WINAPI StubWorker(LPVOID record);

// Removes the WM_QUIT messages that closing main windows left for this
// thread.
void DrainQuitMessages();

// Answers every message box of this thread, while it lives, by clicking
// |button| ("btn_ok", "btn_no" or "btn_close"), and keeps what the last box
// showed.
class BoxAnswerer {
 public:
  explicit BoxAnswerer(const wchar_t* button);
  ~BoxAnswerer();
  BoxAnswerer(const BoxAnswerer&) = delete;
  BoxAnswerer& operator=(const BoxAnswerer&) = delete;

  int boxes() const { return m_boxes; }
  const std::wstring& caption() const { return m_caption; }
  const std::wstring& text() const { return m_text; }

 private:
  static void CALLBACK OnTimer(HWND, UINT, UINT_PTR, DWORD);
  void Answer(HWND box);

  static BoxAnswerer* s_current;
  std::wstring m_button;
  UINT_PTR m_timer = 0;
  HWND m_lastBox = nullptr;
  int m_boxes = 0;
  std::wstring m_caption;
  std::wstring m_text;
};

// The product stand-in copied to |folder| + |fileName| and started; ended
// when the object goes.
class StandInProcess {
 public:
  StandInProcess(const std::wstring& folder, const std::wstring& fileName);
  ~StandInProcess();
  StandInProcess(const StandInProcess&) = delete;
  StandInProcess& operator=(const StandInProcess&) = delete;

  bool started() const { return m_process != nullptr; }
  // True once the process has ended.
  bool ended() const;

 private:
  HANDLE m_process = nullptr;
};

// The path of the built product stand-in.
std::wstring StandInPath();

// Opens a main window as the program does (with the installer's skin, see
// UseInstallerSkin): created 500x400, centred, shown, with |worker| as its
// install worker; null when the skin or the window cannot be had. The window
// object deletes itself when the window is destroyed.
HWND OpenMainWindow(const std::wstring& productProcess = kNoProductProcess,
                    LPTHREAD_START_ROUTINE worker = StubWorker);

// The main window object while its window exists, else null.
inline CWnd_Main* MainWindow() { return static_cast<CWnd_Main*>(MainWindowInstance); }

}  // namespace installer_test
