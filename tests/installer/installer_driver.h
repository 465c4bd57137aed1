// Runs an installer program as its own process and drives its windows as a
// user would: real mouse messages at the controls' positions, learnt from
// layout probes of the same skin files, and characters typed into edits.
#pragma once

#include <windows.h>

#include <memory>
#include <string>

#include "kit/testing/kit_testing.h"

// Hands the kit of this process the installer's skin archive, so that
// probes can be built from it. Call once before any driver.
void LoadInstallerSkin();

// Raises |window| (any process), lets it repaint and saves what it shows as
// a PNG named |name| in the test-output folder; false on failure.
bool SaveScreenPng(HWND window, const std::wstring& name);

// Saves the first screen capture of |window| that differs from |before|,
// such as a page the program is passing through; false when none comes.
bool SaveNextScreenPng(HWND window, const kit_testing::Snapshot& before, const std::wstring& name);

class InstallerDriver {
 public:
  InstallerDriver();
  // Ends the program when it still runs.
  ~InstallerDriver();

  // Starts |exe| (separators turned into backslashes); false when it
  // cannot be started.
  bool Start(std::wstring exe);
  // The visible main window, waited for; null when none comes.
  HWND WaitForMainWindow();
  // A visible message box of the program, waited for; null when none comes.
  HWND WaitForMessageBox();
  // Clicks control |name| of the main window (its custom section's state
  // follows the window's height; the page shown is the one holding it).
  bool ClickMain(const wchar_t* name);
  // Clicks control |name| of the main window's finish page (the
  // desktop-shortcut box, the launch button).
  bool ClickFinishPage(const wchar_t* name);
  // Clicks "btn_ok" or "btn_no" of |box|; |twoButtons| tells its layout.
  bool ClickBox(HWND box, const wchar_t* name, bool twoButtons);
  // Replaces the text of the visible edit at control |name| by typing |text|.
  bool TypeInto(const wchar_t* name, const std::wstring& text);
  // Waits for the program to end; its exit code, or STILL_ACTIVE.
  DWORD WaitForExit();

  HWND mainWindow() const { return m_main; }
  DWORD processId() const { return m_process.dwProcessId; }

 private:
  HWND WaitForWindow(const wchar_t* className);
  // The centre of |name| in a probe of |skin| sized like |window|'s client area.
  bool CentreOf(kit_testing::LayoutProbe* probe, HWND window, const wchar_t* name, POINT* centre);

  PROCESS_INFORMATION m_process{};
  HWND m_main = nullptr;
  std::unique_ptr<kit_testing::LayoutProbe> m_mainProbe;
  std::unique_ptr<kit_testing::LayoutProbe> m_boxProbe;
};
