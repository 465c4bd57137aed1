// The updater's main window, live: its pages, the worker's messages posted
// to it, dragging and maximising, closing, and the error box.
#include <windows.h>
#include <psapi.h>

#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "common/process_walk.h"
#include "kit/testing/kit_testing.h"
#include "test_files.h"
#include "updater/path_utils.h"
#include "updater/product_process.h"
#include "updater/speed_text.h"
#include "updater/string_bundle.h"
#include "updater/window_messages.h"
#include "updater_ui_fixture.h"

namespace {

using updater_test::BoxScript;
using updater_test::Click;

// Opens the updater's main window before each test and closes it afterwards. The helpers find
// controls by name and post messages, then pump the queue so the window has handled each message
// before the checks run.
class MainWindowTest : public testing::Test {
 protected:
  void SetUp() override {
    m_window = updater_test::OpenMainWindow();
    ASSERT_NE(m_window, nullptr);
  }
  void TearDown() override { updater_test::CloseMainWindow(); }

  DuiLib::CControlUI* Control(const wchar_t* name) { return kit_testing::FindControl(m_window, name); }
  std::wstring TextOf(const wchar_t* name) { return Control(name)->GetText().str(); }
  // Returns the index of the first visible item of tab_update_view: 0 for the progress page, 1 for
  // the completed page, or -1 when neither is visible.
  int Page() {
    auto* pages = Control(L"tab_update_view");
    for (int i = 0; i < 2; ++i)
      if (static_cast<DuiLib::CTabLayoutUI*>(pages)->GetItemAt(i)->IsVisible()) return i;
    return -1;
  }
  bool Visible(const wchar_t* name) { return Control(name)->IsVisible(); }
  void Post(UINT message, LPARAM lparam) {
    ASSERT_TRUE(PostToMainWindow(message, lparam));
    kit_testing::PumpMessages();
  }
  // True when the relaunch timer was armed (and kills it).
  bool TakeRelaunchTimer() { return KillTimer(m_window, IDT_RELAUNCH) != 0; }
  // Waits until the window is gone; true when a quit message was posted.
  bool WaitUntilClosed() {
    // Waits up to 10000 ms for the window to be destroyed. The quit message is only peeked with
    // PM_NOREMOVE, so it stays in the queue.
    kit_testing::PumpUntil([&] { return !IsWindow(m_window); }, 10000);
    MSG msg;
    return !IsWindow(m_window) && PeekMessageW(&msg, nullptr, WM_QUIT, WM_QUIT, PM_NOREMOVE);
  }

  HWND m_window = nullptr;
};

TEST_F(MainWindowTest, OpensOnTheProgressPageWithItsTitles) {
  RECT rect;
  GetWindowRect(m_window, &rect);
  // GetWindowRect measures the outer rectangle, so the window must be exactly 580 by 400 pixels
  // overall.
  EXPECT_EQ(rect.right - rect.left, 580);
  EXPECT_EQ(rect.bottom - rect.top, 400);
  EXPECT_EQ(MainWindowInstance->GetHWND(), m_window);
  EXPECT_EQ(GetMainWindowHandle(), m_window);
  // The window must be found by its exact class name and title.
  EXPECT_EQ(FindWindowW(L"koviUpdater", L"凯沃投屏助手更新程序"), m_window);
  EXPECT_EQ(Page(), 0);
  EXPECT_EQ(TextOf(L"lab_captionTitle"), L"更新凯沃投屏助手");
  EXPECT_EQ(TextOf(L"lab_install_name"), L"凯沃投屏助手");
  EXPECT_TRUE(Visible(L"lab_install_tip"));
  EXPECT_TRUE(Visible(L"lab_install_name"));
  EXPECT_FALSE(Visible(L"lab_install_completed"));
}

// Each case posts one worker message and checks the speed label or the progress bar, and the page
// must stay 0 throughout. A speed of 1536 shows as "1.50 KB/s" (1536 / 1024), and a value of -1
// clears the label. WM_UPDATE_DONE_VIEW with value 1 leaves the progress page showing, unlike
// value 2 in a later test.
TEST_F(MainWindowTest, TheWorkersMessagesFillTheProgressPage) {
  const struct {
    UINT message;
    LPARAM value;
    const wchar_t* speed;  // null: not checked
    int progress;          // -1: not checked
  } cases[] = {
      {WM_UPDATE_SPEED, 1536, L"1.50 KB/s", -1},
      {WM_UPDATE_SPEED, -1, L"", -1},
      {WM_UPDATE_PERCENT, 42, L"42%", -1},
      {WM_UPDATE_PERCENT, -1, L"", -1},
      {WM_UPDATE_PROGRESS, 63, nullptr, 63},
      {WM_UPDATE_DONE_VIEW, 1, nullptr, 63},
  };
  for (const auto& c : cases) {
    Post(c.message, c.value);
    if (c.speed) {
      EXPECT_EQ(TextOf(L"lb_speed"), c.speed) << c.message << " " << c.value;
    }
    if (c.progress >= 0) {
      EXPECT_EQ(static_cast<DuiLib::CProgressUI*>(Control(L"pro_pos"))->GetValue(), c.progress);
    }
    EXPECT_EQ(Page(), 0);
  }
  ASSERT_TRUE(PostStatusText(L"%d/%d %s", 2, 3, "Qt5Core.dll"));
  Post(WM_UPDATE_STATUS, 0);  // null text: ignored
  // Pumps again so that every queued status message has been handled before the label is read.
  kit_testing::PumpMessages();
  EXPECT_EQ(TextOf(L"lb_file"), L"2/3 Qt5Core.dll");

  // The status line as the worker writes it; posted as a UTF-16 text, so
  // the picture shows it whatever this system's OEM code page is.
  Post(WM_UPDATE_STATUS, reinterpret_cast<LPARAM>(new DuiLib::CDuiString(
                             GetFormattedString(L"pro_update_file_dds", 2, 3, L"Qt5Core.dll"))));
  // 3 * 1048576 + 524288 bytes per second is 3.5 MiB per second, the speed that appears in the
  // saved picture.
  Post(WM_UPDATE_SPEED, 3 * 1048576 + 524288);
  EXPECT_TRUE(kit_testing::SaveWindowPng(m_window, test_support::TestOutputDir() + L"updater_progress_page.png"));
}

// WM_UPDATE_DONE_VIEW with value 2 switches to page 1 with the completed label and its background
// image, but arms no relaunch timer.
TEST_F(MainWindowTest, TheDoneViewMessageShowsTheCompletedPageWithoutTimer) {
  Post(WM_UPDATE_DONE_VIEW, 2);
  EXPECT_EQ(Page(), 1);
  EXPECT_FALSE(Visible(L"lab_install_tip"));
  EXPECT_TRUE(Visible(L"lab_install_completed"));
  EXPECT_EQ(Control(L"labBk")->GetBkImage().str(), L"file = 'install_img_03@2x.png'");
  // KillTimer doubles as the check, so if the timer had been armed, no relaunch could follow.
  EXPECT_FALSE(TakeRelaunchTimer());
}

// The product stand-in beside this program, where the window relaunches it
// from; removed again with every copy that runs.
class CompletedPageTest : public MainWindowTest {
 protected:
  void SetUp() override {
    ASSERT_TRUE(CopyFileW(PRODUCT_STANDIN_EXE, m_product.c_str(), FALSE)) << GetLastError();
    MainWindowTest::SetUp();
  }
  // The window is closed first. Then every process running from the product path is killed,
  // retrying for up to 10 seconds, because the executable cannot be deleted while a copy still
  // runs from it.
  void TearDown() override {
    MainWindowTest::TearDown();
    kit_testing::PumpUntil([&] {
      KillProcessByPath(m_product);
      return FindProcessByPath(m_product) == 0;
    }, 10000);
    DeleteFileW(m_product.c_str());
  }

  // Processes that run from the product's path.
  int Launches() const {
    // Counts processes whose main module path equals m_product, ignoring case. Processes that
    // cannot be opened with query and read rights are not counted.
    int count = 0;
    WalkProcesses([&](const PROCESSENTRY32W& entry) {
      HANDLE process = OpenProcess(PROCESS_QUERY_INFORMATION | PROCESS_VM_READ, FALSE, entry.th32ProcessID);
      if (!process) return false;
      wchar_t path[MAX_PATH] = {};
      if (GetModuleFileNameExW(process, nullptr, path, MAX_PATH) && _wcsicmp(path, m_product.c_str()) == 0)
        ++count;
      CloseHandle(process);
      return false;
    });
    return count;
  }

  // Finishes the update; returns the tick at which the page was told.
  DWORD Finish() {
    // The tick is taken before posting, so the time Post spends pumping does not shorten the
    // measured delay to the relaunch.
    const DWORD tick = GetTickCount();
    Post(WM_UPDATE_FINISHED, 2);
    return tick;
  }

  // Dispatches this thread's messages, timers included, until |ms| after
  // |since|; quit messages do not end the wait.
  void PumpUntilAfter(DWORD since, DWORD ms) {
    // Unsigned subtraction keeps the elapsed time right even if the tick count wraps between
    // |since| and now.
    while (GetTickCount() - since < ms) {
      MSG msg;
      while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE))
        if (msg.message != WM_QUIT) DispatchMessageW(&msg);
      // Sleeps at most 10 ms, or less when input arrives, so the loop does not spin.
      MsgWaitForMultipleObjects(0, nullptr, FALSE, 10, QS_ALLINPUT);
    }
  }

  const std::wstring m_product = GetModuleFolder() + L"\\koviMirovue.exe";
};

TEST_F(CompletedPageTest, FinishingShowsTheCompletedPageAndRelaunchesAfter3000Ms) {
  const DWORD finished = Finish();
  EXPECT_EQ(Page(), 1);
  EXPECT_TRUE(Visible(L"lab_install_completed"));
  EXPECT_FALSE(Visible(L"lab_install_name"));
  EXPECT_EQ(TextOf(L"btn_runprogram"), GetString(L"ok"));
  EXPECT_TRUE(kit_testing::SaveWindowPng(m_window, test_support::TestOutputDir() + L"updater_completed_page.png"));

  // At 2800 ms the window must still be open with nothing launched. It must then close between
  // 2990 and 4000 ms after finishing. The 10 ms below 3000 allows for the coarse resolution of the
  // tick count.
  PumpUntilAfter(finished, 2800);
  EXPECT_TRUE(IsWindow(m_window));
  EXPECT_EQ(Launches(), 0);
  ASSERT_TRUE(WaitUntilClosed());
  const DWORD closed = GetTickCount() - finished;
  EXPECT_GE(closed, 2990u);
  EXPECT_LE(closed, 4000u);
  EXPECT_EQ(MainWindowInstance, nullptr);
  // The product starts only as the window closes, so its launch is polled for up to 10 seconds,
  // and then exactly one copy must be running.
  EXPECT_TRUE(kit_testing::PumpUntil([&] { return Launches() > 0; }, 10000));
  EXPECT_EQ(Launches(), 1);
}

TEST_F(CompletedPageTest, TheRunButtonStartsTheProductOnceAndTheTimerNoMore) {
  const DWORD finished = Finish();
  ASSERT_TRUE(kit_testing::ClickControl(m_window, L"btn_runprogram"));
  ASSERT_TRUE(WaitUntilClosed());
  // The run button closes the window well before the 2500 ms mark. Pumping on to 4000 ms then
  // shows that the timer starts no second copy.
  EXPECT_LT(GetTickCount() - finished, 2500u);
  EXPECT_TRUE(kit_testing::PumpUntil([&] { return Launches() > 0; }, 10000));
  PumpUntilAfter(finished, 4000);
  EXPECT_EQ(Launches(), 1);
}

TEST_F(CompletedPageTest, TheCloseButtonBeforeTheRelaunchStartsNothing) {
  const DWORD finished = Finish();
  ASSERT_TRUE(kit_testing::ClickControl(m_window, L"closebtn"));
  ASSERT_TRUE(WaitUntilClosed());
  EXPECT_LT(GetTickCount() - finished, 2500u);
  // Pumping past the 3000 ms relaunch point shows that closing the window cancelled the launch
  // entirely.
  PumpUntilAfter(finished, 4000);
  EXPECT_EQ(Launches(), 0);
}

// RecordingWorker fills these fields on the worker's thread and sets the manual-reset event last.
// After the wait succeeds, the test can read module_path and thread.
struct WorkerView {
  HANDLE ran = CreateEventW(nullptr, TRUE, FALSE, nullptr);
  std::wstring module_path;
  DWORD thread = 0;
} g_worker;

// Stands in for the update worker: it records the engine's modulePath and its own thread id, then
// signals, without updating anything.
DWORD WINAPI RecordingWorker(LPVOID engine) {
  g_worker.module_path = static_cast<UpdateEngine*>(engine)->modulePath;
  g_worker.thread = GetCurrentThreadId();
  SetEvent(g_worker.ran);
  return 0;
}

TEST(MainWindowWorkerTest, TheWindowStartsTheWorkerWithTheUpdatersOwnPath) {
  ASSERT_NE(updater_test::OpenMainWindow(RecordingWorker), nullptr);
  EXPECT_EQ(WaitForSingleObject(g_worker.ran, 10000), WAIT_OBJECT_0);
  updater_test::CloseMainWindow();
  wchar_t self[MAX_PATH] = {};
  GetModuleFileNameW(nullptr, self, MAX_PATH);
  EXPECT_EQ(g_worker.module_path, self);
  // A different thread id shows that the window ran the worker on a thread of its own.
  EXPECT_NE(g_worker.thread, GetCurrentThreadId());
}

// CreateControl must match the tag in full and with its exact case. Only "CircleLabelUI" yields a
// control, which unique_ptr frees.
TEST_F(MainWindowTest, SkinsMakeTheSpinnerByItsExactTagOnly) {
  auto* window = static_cast<CWnd_Main*>(MainWindowInstance);
  std::unique_ptr<DuiLib::CControlUI> spinner(window->CreateControl(L"CircleLabelUI"));
  ASSERT_NE(spinner, nullptr);
  EXPECT_STREQ(spinner->GetClass(), L"CircleLabelUI");
  for (const wchar_t* tag : {L"circlelabelui", L"CircleLabel", L"Label"})
    EXPECT_EQ(std::unique_ptr<DuiLib::CControlUI>(window->CreateControl(tag)), nullptr) << tag;
}

TEST_F(MainWindowTest, ShowAndMinimiseMessagesAndTheMinimiseButton) {
  ASSERT_TRUE(kit_testing::ClickControl(m_window, L"minbtn"));
  kit_testing::PumpMessages();
  EXPECT_TRUE(IsIconic(m_window));
  // WM_UPDATE_SHOW must restore the minimised window and leave it visible.
  Post(WM_UPDATE_SHOW, 0);
  EXPECT_FALSE(IsIconic(m_window));
  EXPECT_TRUE(IsWindowVisible(m_window));
}

// Neither maximise command nor the Enter and Escape keys may zoom or close the window.
TEST_F(MainWindowTest, NothingMaximisesOrClosesTheWindowButItsButtons) {
  SendMessageW(m_window, WM_SYSCOMMAND, SC_MAXIMIZE, 0);
  SendMessageW(m_window, WM_SYSCOMMAND, SC_MAXIMIZE | 2, 0);  // a double click on the caption
  kit_testing::PressKey(m_window, VK_RETURN);
  kit_testing::PressKey(m_window, VK_ESCAPE);
  kit_testing::PumpMessages();
  EXPECT_FALSE(IsZoomed(m_window));
  EXPECT_TRUE(IsWindow(m_window));
}

// HTCAPTION lets the system drag the window from that point. Points are given in client
// coordinates and converted to screen coordinates, which WM_NCHITTEST expects.
TEST_F(MainWindowTest, DragsByPicturesAndLabelsButNotByButtonsOrTheCaption) {
  auto centre = [&](const wchar_t* name) {
    POINT pt;
    kit_testing::ControlCentre(m_window, name, &pt);
    return pt;
  };
  // The bottom-left strip pins an exact edge: the point at x 30, y 301 is still client area, while
  // x 31 on the same row already drags the window.
  const struct {
    const char* where;
    POINT pt;
    LRESULT hit;
  } cases[] = {
      {"picture", {300, 100}, HTCAPTION},
      {"progress bar", centre(L"pro_pos"), HTCAPTION},
      {"status label", centre(L"lb_file"), HTCAPTION},
      {"empty page", {300, 385}, HTCAPTION},
      {"close button", centre(L"closebtn"), HTCLIENT},
      {"minimise button", centre(L"minbtn"), HTCLIENT},
      {"caption text", centre(L"lab_captionTitle"), HTCLIENT},
      {"bottom-left strip", {30, 301}, HTCLIENT},
      {"beside the strip", {31, 301}, HTCAPTION},
  };
  for (const auto& c : cases) {
    POINT screen = c.pt;
    ClientToScreen(m_window, &screen);
    EXPECT_EQ(SendMessageW(m_window, WM_NCHITTEST, 0, MAKELPARAM(screen.x, screen.y)), c.hit) << c.where;
  }
}

// After the close button, the instance pointer and the handle are both null, and both post helpers
// report failure instead of posting.
TEST_F(MainWindowTest, TheCloseButtonEndsTheWindowAndItsPosts) {
  ASSERT_TRUE(kit_testing::ClickControl(m_window, L"closebtn"));
  EXPECT_TRUE(WaitUntilClosed());
  EXPECT_EQ(MainWindowInstance, nullptr);
  EXPECT_EQ(GetMainWindowHandle(), nullptr);
  EXPECT_FALSE(PostStatusText(L"after"));
  EXPECT_FALSE(PostToMainWindow(WM_UPDATE_QUIT, 0));
}

// A status text still queued ahead of the quit message must not keep the window open.
TEST_F(MainWindowTest, TheQuitMessageClosesTheWindow) {
  ASSERT_TRUE(PostStatusText(L"left in the queue"));
  Post(WM_UPDATE_QUIT, 0);
  EXPECT_TRUE(WaitUntilClosed());
}

TEST_F(MainWindowTest, ClosingTheErrorBoxClosesTheWindow) {
  // The script's single step clicks btn_ok in the box, and dismissing that box must close the main
  // window as well.
  BoxScript script({Click(L"btn_ok")});
  ASSERT_TRUE(PostErrorBox(L"%s", GetString(L"box_exit_reboot").c_str()));
  EXPECT_TRUE(WaitUntilClosed());
  EXPECT_EQ(script.done(), 1u);
}

TEST_F(MainWindowTest, AQuitUnderTheErrorBoxTakesTheWindowAndTheBox) {
  // The worker gives up while the window's error box is open.
  BoxScript script({[](HWND) { PostToMainWindow(WM_UPDATE_QUIT, 0); }});
  ASSERT_TRUE(PostWarningBox(L"warning"));
  EXPECT_TRUE(WaitUntilClosed());
  EXPECT_EQ(script.done(), 1u);
  EXPECT_EQ(updater_test::FindMessageBox(), nullptr);
  EXPECT_EQ(MainWindowInstance, nullptr);
}

}  // namespace
