#include "installer/process_finder.h"

#include <windows.h>

#include <gtest/gtest.h>

#include "common/process_walk.h"
#include "standin_starter.h"
#include "temp_folder.h"

namespace {

// Two processes of one executable name, ended when the object goes.
class TwoUpdaters : public testing::Test {
 protected:
  void SetUp() override {
    for (const std::wstring& path : {first, second}) {
      processes.push_back(StartStandInAt(path));
      ASSERT_NE(processes.back(), nullptr);
    }
  }
  void TearDown() override {
    for (HANDLE process : processes) {
      TerminateProcess(process, 0);
      WaitForSingleObject(process, 5000);
      CloseHandle(process);
    }
  }

  // The one of the two that comes last in a snapshot of all processes.
  HANDLE LastInSnapshot() {
    HANDLE last = nullptr;
    WalkProcesses([&](const PROCESSENTRY32W& entry) {
      for (HANDLE process : processes)
        if (entry.th32ProcessID == GetProcessId(process)) last = process;
      return false;
    });
    return last;
  }

  test_support::TempFolder temp;
  // temp is declared before first and second, so it is built first and both paths can be formed
  // from it.
  const std::wstring first = temp / L"a\\updater.exe";
  const std::wstring second = temp / L"b\\updater.exe";
  std::vector<HANDLE> processes;
};

TEST_F(TwoUpdaters, LastSameNameEntryWinsOnAnExactPath) {
  HANDLE last = LastInSnapshot();
  ASSERT_NE(last, nullptr);
  // Pairs each handle with the path it was started from, since SetUp pushes first and then second.
  const std::wstring lastPath = last == processes[0] ? first : second;
  const std::wstring otherPath = last == processes[0] ? second : first;
  std::wstring otherCase = lastPath;
  otherCase[otherCase.size() - 3] = L'E';  // updater.Exe

  DWORD id = 0;
  EXPECT_TRUE(FindProcessByPath(L"updater.exe", lastPath, &id));
  EXPECT_EQ(id, GetProcessId(last));
  const struct {
    const wchar_t* name;
    std::wstring path;
  } misses[] = {
      {L"updater.exe", otherPath},  // runs, but is not the last of its name
      {L"updater.exe", otherCase},
      {L"Updater.exe", lastPath},
      {L"koviMirovue.exe", lastPath},
  };
  for (const auto& miss : misses) {
    // Resetting id before each call shows that a miss writes nothing, since id must still be 0
    // afterwards.
    id = 0;
    EXPECT_FALSE(FindProcessByPath(miss.name, miss.path, &id)) << miss.name << " " << miss.path;
    EXPECT_EQ(id, 0u);
  }
}

}  // namespace
