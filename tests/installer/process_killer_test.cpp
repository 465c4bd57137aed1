#include "installer/process_killer.h"

#include <windows.h>

#include <gtest/gtest.h>

#include "standin_starter.h"
#include "temp_folder.h"

namespace {

DWORD ExitCodeOf(HANDLE process) {
  DWORD code = 0;
  GetExitCodeProcess(process, &code);
  return code;
}

TEST(ProcessKillerTest, EndsOnlyExecutablesDirectlyInTheFolder) {
  test_support::TempFolder temp;
  const struct {
    const wchar_t* path;  // below the temporary folder
    bool ended;
  } cases[] = {
      {L"kovi\\koviMirovue.exe", true},
      {L"kovi\\other.exe", true},
      {L"kovi\\sub\\koviMirovue.exe", false},
      {L"Kovi2\\koviMirovue.exe", false},  // the folder is given as "kovi2"
  };
  std::vector<HANDLE> processes;
  for (const auto& c : cases) {
    processes.push_back(StartStandInAt(temp / c.path));
    ASSERT_NE(processes.back(), nullptr) << c.path;
  }

  // Both folders are handled before any check, so a match reaching across folders would also show
  // up.
  EXPECT_TRUE(KillProcessesInFolder(temp / L"kovi\\"));
  EXPECT_TRUE(KillProcessesInFolder(temp / L"kovi2\\"));

  for (size_t i = 0; i < processes.size(); ++i) {
    // After the check every process is ended with code 0 and its handle closed, whether or not the
    // killer reached it.
    EXPECT_EQ(ExitCodeOf(processes[i]), cases[i].ended ? 0xFFFFFFFFu : STILL_ACTIVE) << cases[i].path;
    TerminateProcess(processes[i], 0);
    WaitForSingleObject(processes[i], 5000);
    CloseHandle(processes[i]);
  }
}

// Run by the next test from a copy of this program: ends what runs from its
// own folder, which includes itself.
TEST(ProcessKillerTest, DISABLED_EndFromOwnFolder) {
  wchar_t self[MAX_PATH] = {};
  GetModuleFileNameW(nullptr, self, MAX_PATH);
  std::wstring folder = self;
  // Keeps the trailing backslash, the same folder form the first test passes.
  folder.erase(folder.rfind(L'\\') + 1);
  EXPECT_TRUE(KillProcessesInFolder(folder));
}

TEST(ProcessKillerTest, NeverEndsItsOwnProcess) {
  test_support::TempFolder temp;
  HANDLE standIn = StartStandInAt(temp / L"koviMirovue.exe");
  ASSERT_NE(standIn, nullptr);
  wchar_t self[MAX_PATH] = {};
  GetModuleFileNameW(nullptr, self, MAX_PATH);
  const std::wstring copy = temp / L"killer.exe";
  ASSERT_TRUE(CopyFileW(self, copy.c_str(), FALSE));
  // The copy runs only the disabled test, so an exit code of 0 means that test passed, which it
  // could not report had it ended itself.
  std::wstring command = L"\"" + copy +
                         L"\" --gtest_also_run_disabled_tests"
                         L" --gtest_filter=ProcessKillerTest.DISABLED_EndFromOwnFolder";
  STARTUPINFOW startup{};
  startup.cb = sizeof(startup);
  PROCESS_INFORMATION killer{};
  // CreateProcessW may write to the command line, so it is given the string's mutable buffer.
  ASSERT_TRUE(CreateProcessW(copy.c_str(), &command[0], nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup,
                             &killer));
  CloseHandle(killer.hThread);
  ASSERT_EQ(WaitForSingleObject(killer.hProcess, 60000), WAIT_OBJECT_0);
  EXPECT_EQ(ExitCodeOf(killer.hProcess), 0u);
  EXPECT_EQ(ExitCodeOf(standIn), 0xFFFFFFFFu);
  CloseHandle(killer.hProcess);
  TerminateProcess(standIn, 0);
  CloseHandle(standIn);
}

}  // namespace
