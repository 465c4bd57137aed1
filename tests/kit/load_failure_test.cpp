// A layout that cannot be built shows the kit's box and ends the process
// with exit code 1 (checked in a child process).
#include <windows.h>

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "kit/testing/kit_testing.h"

namespace {

// The probe executable is expected next to the running test: everything after the last backslash
// of this module's path is replaced with its name.
std::wstring ProbePath() {
  wchar_t path[MAX_PATH];
  DWORD length = GetModuleFileNameW(nullptr, path, MAX_PATH);
  std::wstring folder(path, length);
  return folder.substr(0, folder.find_last_of(L'\\') + 1) + L"kit_load_failure_probe.exe";
}

struct BoxContent {
  std::vector<std::wstring> texts;
  bool has_icon = false;
};

// Runs for each child of the box. It records the child's text (up to 255 characters) and marks an
// icon when the child's static type is SS_ICON. Returning TRUE continues the enumeration.
BOOL CALLBACK ReadChild(HWND child, LPARAM context) {
  auto* content = reinterpret_cast<BoxContent*>(context);
  wchar_t text[256] = {};
  GetWindowTextW(child, text, 256);
  content->texts.push_back(text);
  if ((GetWindowLongW(child, GWL_STYLE) & SS_TYPEMASK) == SS_ICON) content->has_icon = true;
  return TRUE;
}

// Waits up to 20000 for a visible "Duilib" window owned by the probe, or for the probe to exit. It
// reads that box's children and answers IDOK, then waits for the exit. The exit code is returned,
// or 0xFFFFFFFF when the probe cannot start.
DWORD RunProbe(const std::wstring& skin, BoxContent* content, bool* box_shown) {
  // The path is quoted so spaces survive; the command line is a writable std::wstring because
  // CreateProcessW may modify its buffer.
  std::wstring command = L"\"" + ProbePath() + L"\" " + skin;
  STARTUPINFOW startup{};
  startup.cb = sizeof(startup);
  PROCESS_INFORMATION process{};
  if (!CreateProcessW(nullptr, &command[0], nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &process)) {
    ADD_FAILURE() << "cannot start the probe, error " << GetLastError();
    return 0xFFFFFFFF;
  }
  HWND box = nullptr;
  *box_shown = kit_testing::PumpUntil(
      [&] {
        box = kit_testing::FindVisibleWindow(process.dwProcessId, nullptr, L"Duilib");
        return box != nullptr || WaitForSingleObject(process.hProcess, 0) == WAIT_OBJECT_0;
      },
      20000) && box != nullptr;
  // box_shown is false when the wait timed out or when the process ended without showing a box.
  if (box) {
    EnumChildWindows(box, ReadChild, reinterpret_cast<LPARAM>(content));
    PostMessageW(box, WM_COMMAND, IDOK, 0);
  }
  WaitForSingleObject(process.hProcess, 20000);
  DWORD code = 0xFFFFFFFF;
  GetExitCodeProcess(process.hProcess, &code);
  // A probe still running is terminated so its handles can be closed; the returned code stays
  // STILL_ACTIVE.
  if (code == STILL_ACTIVE) TerminateProcess(process.hProcess, 9);
  CloseHandle(process.hThread);
  CloseHandle(process.hProcess);
  return code;
}

// missing.xml and broken.xml must show the box, with an icon and one text equal to the fixed
// message followed by the skin name, and must exit with 1. box.xml must build, show no box and
// exit with 0.
TEST(LoadFailure, ShowsTheKitBoxAndExitsWithOne) {
  struct Case {
    const wchar_t* skin;
    bool fails;
  } cases[] = {{L"missing.xml", true}, {L"broken.xml", true}, {L"box.xml", false}};
  for (const Case& c : cases) {
    BoxContent content;
    bool box_shown = false;
    DWORD code = RunProbe(c.skin, &content, &box_shown);
    EXPECT_EQ(code, c.fails ? 1u : 0u) << c.skin;
    EXPECT_EQ(box_shown, c.fails) << c.skin;
    if (!c.fails) continue;
    std::wstring expected = std::wstring(L"加载资源文件失败：") + c.skin;
    bool found = false;
    for (const std::wstring& text : content.texts) found = found || text == expected;
    EXPECT_TRUE(found) << c.skin;
    EXPECT_TRUE(content.has_icon) << c.skin;
  }
}

}  // namespace
