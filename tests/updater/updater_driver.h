// Runs the real updater.exe from a temporary install folder and drives its
// windows from outside, as a user would: finds them, clicks their buttons
// where the skin puts them, and saves what the screen shows of them.
#pragma once

#include <windows.h>

#include <functional>
#include <string>

namespace updater_e2e {

// Asks |done| every 100 ms until it answers true or |limit_ms| has passed;
// returns its last answer. The limit only guards against a hang.
bool PollUntil(const std::function<bool()>& done, DWORD limit_ms);

// The built updater and product stand-in, as Windows paths.
std::wstring BuiltUpdaterExe();
std::wstring BuiltProductExe();

// Starts "<exe>" followed by |arguments|; null on failure. The caller owns
// the handle.
HANDLE StartProgram(const std::wstring& exe, const std::wstring& arguments);

// Waits for |process| to end and closes the handle; false after |limit_ms|
// (the process is then terminated).
bool AwaitExit(HANDLE process, DWORD limit_ms);

// Ends every process that runs from |exe| and waits until none does.
void EndAllRunningFrom(const std::wstring& exe);

class UpdaterDriver {
 public:
  UpdaterDriver() = default;
  // Terminates the updater when it still runs.
  ~UpdaterDriver();
  UpdaterDriver(const UpdaterDriver&) = delete;
  UpdaterDriver& operator=(const UpdaterDriver&) = delete;

  // Starts |exe| with "/version 2.1.0 /config <config>"; false on failure.
  bool Start(const std::wstring& exe, const std::wstring& config);

  // The visible main window ("koviUpdater"), waited for up to 30 s.
  HWND MainWindow();
  // The next visible message box of the updater, waited for up to 60 s: one
  // run by the window's own thread (|ui_thread|) or by the worker.
  HWND WaitForBox(bool ui_thread);

  // Clicks |button| of |box|, placed as the skin |skin_file| places it, and
  // waits until the box has gone. False when the button is not in the skin
  // or the box stays.
  static bool Answer(HWND box, const wchar_t* skin_file, const wchar_t* button);

  // Raises |window| and saves what the screen shows of it as
  // TestOutputDir()/|name|.
  static bool SaveScreenPng(HWND window, const std::wstring& name);

  // True once the updater has ended within |limit_ms|.
  bool WaitForExit(DWORD limit_ms);
  bool Running() const;

 private:
  HWND FindVisible(const wchar_t* class_name, DWORD thread, bool on_thread) const;

  HANDLE m_process = nullptr;
  DWORD m_id = 0;
  DWORD m_uiThread = 0;
};

}  // namespace updater_e2e
