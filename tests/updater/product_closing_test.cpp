// Closing the running product before its files are replaced, against a
// running copy of the product stand-in; the question box is answered with
// real clicks.
#include "updater/product_closing.h"

#include <windows.h>

#include <string>
#include <thread>

#include <gtest/gtest.h>

#include "temp_folder.h"
#include "updater/product_names.h"
#include "updater/update_engine.h"
#include "updater_ui_fixture.h"

namespace {

using updater_test::BoxScript;

class ProductClosingTest : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_NE(updater_test::OpenMainWindow(), nullptr);  // the question box's owner
    ASSERT_TRUE(CopyFileW(PRODUCT_STANDIN_EXE, m_path.c_str(), FALSE)) << GetLastError();
    STARTUPINFOW startup = {};
    startup.cb = sizeof startup;
    std::wstring command = L"\"" + m_path + L"\"";
    ASSERT_TRUE(CreateProcessW(nullptr, &command[0], nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                               &startup, &m_process));
    CloseHandle(m_process.hThread);
    WaitForInputIdle(m_process.hProcess, 10000);
    ASSERT_NE(FindWindowW(ProductWindowClass, ProductDisplayName), nullptr);
  }
  void TearDown() override {
    if (m_process.hProcess) {
      TerminateProcess(m_process.hProcess, 0);
      WaitForSingleObject(m_process.hProcess, 10000);
      CloseHandle(m_process.hProcess);
    }
    updater_test::CloseMainWindow();
  }

  DWORD ExitCode() {
    DWORD code = STILL_ACTIVE;
    WaitForSingleObject(m_process.hProcess, 10000);
    GetExitCodeProcess(m_process.hProcess, &code);
    return code;
  }

  test_support::TempFolder m_folder;
  const std::wstring m_path = m_folder / L"koviMirovue.exe";
  PROCESS_INFORMATION m_process = {};
};

TEST_F(ProductClosingTest, AProductThatEndsDuringTheWaitingIsNotAskedAbout) {
  DWORD ended = 0;
  std::thread user([&] {
    Sleep(1500);
    ended = GetTickCount();
    TerminateProcess(m_process.hProcess, 7);
  });
  BoxScript script({updater_test::Click(L"btn_no")});
  const int result = CloseProduct(m_path);
  const DWORD returned = GetTickCount();
  user.join();
  EXPECT_EQ(result, UPDATE_OK);
  EXPECT_EQ(script.done(), 0u) << "no question";
  EXPECT_LE(returned - ended, 1800u) << "found gone at the next check, 1000 ms apart";
  EXPECT_EQ(ExitCode(), 7u);
}

// With its window renamed the product is not found by class and title: no
// quit message and no pause after the answer; the first termination ends it.
TEST_F(ProductClosingTest, WithoutItsWindowTheProductIsTerminatedWithoutAPause) {
  HWND window = FindWindowW(ProductWindowClass, ProductDisplayName);
  ASSERT_TRUE(SetWindowTextW(window, L"renamed"));
  ASSERT_EQ(FindWindowW(ProductWindowClass, ProductDisplayName), nullptr);
  DWORD answered = 0;
  BoxScript script({[&](HWND box) {
    answered = GetTickCount();
    updater_test::Click(L"btn_ok")(box);
  }});
  const int result = CloseProduct(m_path);
  const DWORD returned = GetTickCount();
  EXPECT_EQ(result, UPDATE_OK);
  EXPECT_EQ(script.done(), 1u);
  EXPECT_EQ(ExitCode(), 0xFFFFFFFFu) << "terminated, not quit";
  // One termination and its 2000 ms pause; the quit message's pause would
  // add 1000 ms.
  EXPECT_GE(returned - answered, 1900u);
  EXPECT_LT(returned - answered, 2950u);
}

}  // namespace
