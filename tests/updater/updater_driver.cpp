/*
 * Starts the built updater as a child process and drives its windows from outside. StartProgram
 * launches it, and UpdaterDriver keeps the process handle and id. FindVisible finds visible
 * windows of that process by class, walking all top-level windows with a WindowSearch as context.
 * MainWindow should run first, because it records the UI thread that lets WaitForBox tell the
 * window's own boxes from the worker's. Answer loads the updater's skin archive into this
 * process's kit once and opens a layout probe to learn where a button sits, then clicks that point
 * on the real box.
 */
#include "updater_driver.h"

#include <gtest/gtest.h>

#include "kit/testing/kit_testing.h"
#include "test_files.h"
#include "updater/product_process.h"

namespace updater_e2e {

namespace {

// PollUntil counts its waiting in steps of this size rather than by the clock, so time spent
// inside the check is not counted.
constexpr DWORD kPollMs = 100;

std::wstring WindowsPath(std::wstring path) {
  for (wchar_t& c : path)
    if (c == L'/') c = L'\\';
  return path;
}

// The updater's skin archive, read from the built updater, handed to the
// kit of this process so that layout probes can be built from it.
bool UseUpdaterSkins() {
  // This is set only after a success, so a failed load is tried again on the next call. The module
  // is not freed, because the archive pointer given to the kit points into its mapped resource
  // data.
  static bool ready = false;
  if (ready) return true;
  HMODULE module = LoadLibraryExW(BuiltUpdaterExe().c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE);
  HRSRC found = module ? FindResourceW(module, MAKEINTRESOURCEW(108), L"ZIPRES") : nullptr;
  if (!found) return false;
  HGLOBAL loaded = LoadResource(module, found);
  DuiLib::CPaintManagerUI::SetInstance(GetModuleHandleW(nullptr));
  DuiLib::CPaintManagerUI::SetResourceType(DuiLib::UILIB_ZIPRESOURCE);
  ready = DuiLib::CPaintManagerUI::SetResourceZip(LockResource(loaded), SizeofResource(module, found));
  return ready;
}

// A thread of zero means any thread of the process; otherwise on_thread decides whether the window
// must belong to that thread or to another one.
struct WindowSearch {
  const wchar_t* class_name;
  DWORD process;
  DWORD thread;
  bool on_thread;
  HWND found;
};

BOOL CALLBACK MatchWindow(HWND window, LPARAM context) {
  auto* search = reinterpret_cast<WindowSearch*>(context);
  DWORD process = 0;
  const DWORD thread = GetWindowThreadProcessId(window, &process);
  wchar_t name[64] = {};
  GetClassNameW(window, name, 64);
  if (process != search->process || !IsWindowVisible(window) ||
      std::wstring(name) != search->class_name)
    return TRUE;
  // With a thread given, a window on it passes only when on_thread is true, and one elsewhere only
  // when it is false; for example, the UI thread with false finds a box run by the worker.
  if (search->thread && (thread == search->thread) != search->on_thread) return TRUE;
  search->found = window;
  // FALSE stops EnumWindows at the first match, so found holds the first visible window in
  // enumeration order.
  return FALSE;
}

}  // namespace

// Traced with limit_ms 250: checks run at 0, 100, 200 and 300; the last one fails and 300 >= 250,
// so false is returned after four checks.
bool PollUntil(const std::function<bool()>& done, DWORD limit_ms) {
  for (DWORD waited = 0;; waited += kPollMs) {
    if (done()) return true;
    if (waited >= limit_ms) return false;
    Sleep(kPollMs);
  }
}

std::wstring BuiltUpdaterExe() { return WindowsPath(UPDATER_EXE); }

std::wstring BuiltProductExe() { return WindowsPath(PRODUCT_STANDIN_EXE); }

HANDLE StartProgram(const std::wstring& exe, const std::wstring& arguments) {
  // The exe is quoted so that a path with spaces stays one argument; the arguments follow a single
  // space, and only when they are not empty.
  std::wstring command = L"\"" + exe + L"\"" + (arguments.empty() ? L"" : L" " + arguments);
  STARTUPINFOW startup = {};
  startup.cb = sizeof(startup);
  PROCESS_INFORMATION process = {};
  if (!CreateProcessW(nullptr, &command[0], nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup,
                      &process))
    return nullptr;
  // Only the process handle goes back to the caller; the thread handle is not needed.
  CloseHandle(process.hThread);
  return process.hProcess;
}

bool AwaitExit(HANDLE process, DWORD limit_ms) {
  const bool ended = WaitForSingleObject(process, limit_ms) == WAIT_OBJECT_0;
  // A process still running at the limit is terminated so that it does not outlive the test. The
  // handle is closed in both cases, so the caller must not use it again.
  if (!ended) TerminateProcess(process, 1);
  CloseHandle(process);
  return ended;
}

// Each poll kills and then looks again, for up to 10 s; the result is ignored, so a survivor goes
// unreported.
void EndAllRunningFrom(const std::wstring& exe) {
  PollUntil(
      [&] {
        KillProcessByPath(exe);
        return FindProcessByPath(exe) == 0;
      },
      10000);
}

// A limit of 0 terminates a still-running updater at once; after a successful WaitForExit,
// m_process is null and nothing is done.
UpdaterDriver::~UpdaterDriver() {
  if (m_process) AwaitExit(m_process, 0);
}

bool UpdaterDriver::Start(const std::wstring& exe, const std::wstring& config) {
  // m_id is what FindVisible matches windows against, so it is zero when the start failed.
  m_process = StartProgram(exe, L"/version 2.1.0 /config \"" + config + L"\"");
  m_id = m_process ? GetProcessId(m_process) : 0;
  return m_process != nullptr;
}

HWND UpdaterDriver::FindVisible(const wchar_t* class_name, DWORD thread, bool on_thread) const {
  WindowSearch search = {class_name, m_id, thread, on_thread, nullptr};
  EnumWindows(MatchWindow, reinterpret_cast<LPARAM>(&search));
  return search.found;
}

HWND UpdaterDriver::MainWindow() {
  HWND window = nullptr;
  // Thread 0 accepts any thread. The thread found here becomes the reference that WaitForBox uses
  // to separate the window's own boxes from the worker's.
  PollUntil([&] { return (window = FindVisible(L"koviUpdater", 0, false)) != nullptr; }, 30000);
  if (window) m_uiThread = GetWindowThreadProcessId(window, nullptr);
  return window;
}

HWND UpdaterDriver::WaitForBox(bool ui_thread) {
  // If no main window was found, m_uiThread stays 0, and FindVisible then ignores threads, so any
  // box of the process matches.
  if (!m_uiThread) MainWindow();
  HWND box = nullptr;
  PollUntil([&] { return (box = FindVisible(L"messagebox", m_uiThread, ui_thread)) != nullptr; },
            60000);
  if (box) Sleep(500);  // let it paint before a picture is taken
  return box;
}

bool UpdaterDriver::Answer(HWND box, const wchar_t* skin_file, const wchar_t* button) {
  if (!UseUpdaterSkins()) return false;
  kit_testing::LayoutProbe probe(skin_file);
  POINT centre;
  if (!probe.Open() || !kit_testing::ControlCentre(probe.GetHWND(), button, &centre)) return false;
  kit_testing::ClickAt(box, centre);
  // Success means the box was destroyed or hidden within 30 s of the click.
  return PollUntil([&] { return !IsWindow(box) || !IsWindowVisible(box); }, 30000);
}

bool UpdaterDriver::SaveScreenPng(HWND window, const std::wstring& name) {
  // Boxes centred over the same window cover each other: bring this one up.
  SetWindowPos(window, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
  // The window is repainted synchronously and given a pause, so that the capture does not catch
  // half-drawn content.
  RedrawWindow(window, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
  Sleep(300);
  kit_testing::Snapshot snapshot;
  return kit_testing::CaptureScreenArea(window, &snapshot) &&
         kit_testing::SavePng(snapshot, test_support::TestOutputDir() + name);
}

bool UpdaterDriver::WaitForExit(DWORD limit_ms) {
  // On a timeout the handle is kept, so Running and the destructor still see the process.
  if (WaitForSingleObject(m_process, limit_ms) != WAIT_OBJECT_0) return false;
  CloseHandle(m_process);
  m_process = nullptr;
  return true;
}

bool UpdaterDriver::Running() const {
  // A zero-length wait that times out means the process has not ended yet.
  return m_process && WaitForSingleObject(m_process, 0) == WAIT_TIMEOUT;
}

}  // namespace updater_e2e
