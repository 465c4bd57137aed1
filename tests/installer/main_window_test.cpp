// The installer's main window driven by real clicks, keys and the worker's
// messages, with a stand-in worker that only takes the record.
#include "installer/main_window.h"

#include <shlobj.h>

#include <memory>

#include <gtest/gtest.h>

#include "installer/process_finder.h"
#include "installer/product_constants.h"
#include "installer/string_bundle.h"
#include "main_window_harness.h"
#include "registry_reader.h"
#include "temp_folder.h"
#include "test_files.h"

namespace {

using namespace installer_test;

// The folder that the shipped 32-bit installer proposes on 64-bit Windows; a
// 64-bit build of the same code is given the 64-bit Program Files instead.
#ifdef _WIN64
const wchar_t kProposedInstallFolder[] = L"C:\\Program Files\\koviMirovue\\";
#else
// OptionsPageAsCreated compares this text exactly with the proposed folder, so it assumes Program
// Files lies on drive C.
const wchar_t kProposedInstallFolder[] = L"C:\\Program Files (x86)\\koviMirovue\\";
#endif

// The all-users desktop shortcut named after ClientName. SetUp and TearDown delete it so that
// every test starts without one.
std::wstring AllUsersDesktopLink() {
  wchar_t desktop[MAX_PATH] = {};
  SHGetFolderPathW(nullptr, CSIDL_COMMON_DESKTOPDIRECTORY, nullptr, 0, desktop);
  return std::wstring(desktop) + L"\\" + ClientName + L".lnk";
}

RECT WindowRect(HWND hwnd) {
  RECT rect{};
  GetWindowRect(hwnd, &rect);
  return rect;
}

class MainWindowTest : public testing::Test {
 protected:
  void SetUp() override {
    // WindowClosedFlag is process-wide, so it is cleared before each test.
    WindowClosedFlag = 0;
    // Product keys left by another test would change the folders the window proposes.
    DeleteProductKeys();
    DeleteFileW(AllUsersDesktopLink().c_str());
  }

  void TearDown() override {
    // Tests that close the window leave m_hwnd stale, so IsWindow guards the destroy.
    if (IsWindow(m_hwnd)) DestroyWindow(m_hwnd);
    DrainQuitMessages();
    // exchange takes the record and clears the pointer in one step, so a record the test never
    // took is freed once and never reaches the next test.
    delete StubWorkerRecord.exchange(nullptr);
    DeleteProductKeys();
    DeleteFileW(AllUsersDesktopLink().c_str());
  }

  void Open(const std::wstring& productProcess = kNoProductProcess) {
    m_hwnd = OpenMainWindow(productProcess);
    // A fatal assertion in a helper only returns from the helper; the calling test goes on.
    ASSERT_TRUE(IsWindow(m_hwnd));
  }

  template <typename T = DuiLib::CControlUI>
  T* Control(const wchar_t* name) {
    // There is no type check: T must match the control's real type.
    return static_cast<T*>(kit_testing::FindControl(m_hwnd, name));
  }

  bool Selected(const wchar_t* name) { return Control<DuiLib::COptionUI>(name)->IsSelected(); }
  int Page() { return Control<DuiLib::CTabLayoutUI>(L"tab_install_view")->GetCurSel(); }

  void Click(const wchar_t* name) {
    ASSERT_TRUE(kit_testing::ClickControl(m_hwnd, name)) << name;
    kit_testing::PumpMessages();
  }

  void Post(UINT message, WPARAM wparam, LPARAM lparam) {
    PostMessageW(m_hwnd, message, wparam, lparam);
    kit_testing::PumpMessages();
  }

  // Ticks the agreement, sets the folder boxes and presses the install button.
  void PressInstall(const std::wstring& installText, const std::wstring& userData) {
    // Clicked only when unticked, because each click toggles the box, and ticking is what enables
    // the install button.
    if (!Selected(L"check_userprot")) Click(L"check_userprot");
    // The text is set straight on the controls, not typed, so no native edit is involved.
    Control(L"edit_installpath")->SetText(installText.c_str());
    Control(L"edit_userdata")->SetText(userData.c_str());
    Click(L"btn_install_start");
  }

  // The stand-in worker's record, once its thread has run; the test owns it.
  std::unique_ptr<InstallParams> TakeRecord() {
    // The stub worker runs on its own thread; pumping keeps this thread's window responsive while
    // the test waits for the record.
    kit_testing::PumpUntil([] { return StubWorkerRecord.load() != nullptr; });
    return std::unique_ptr<InstallParams>(StubWorkerRecord.exchange(nullptr));
  }

  // Hands |record| back as the worker does when it is done.
  void Finish(std::unique_ptr<InstallParams> record, int result) {
    record->result = result;
    // The record travels with the message, as the real worker hands it back; the window gets it
    // from the message's lParam.
    Post(WM_INSTALL_FINISHED, 0, reinterpret_cast<LPARAM>(record.release()));
  }

  void SavePng(const wchar_t* name) {
    // Pumps first so pending repaints are finished before the capture.
    kit_testing::PumpMessages();
    EXPECT_TRUE(kit_testing::SaveWindowPng(m_hwnd, test_support::TestOutputDir() + name)) << name;
  }

  HWND m_hwnd = nullptr;
};

TEST_F(MainWindowTest, OptionsPageAsCreated) {
  Open();
  RECT rect = WindowRect(m_hwnd);
  // The window is expected to be 600 wide although OpenMainWindow creates it 500 wide.
  EXPECT_EQ(rect.right - rect.left, 600);
  EXPECT_EQ(rect.bottom - rect.top, 400);
  RECT work{};
  SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
  // Centred in the work area with integer division. For example, a work area from 0 to 1920 gives
  // a left edge of (1920 - 600) / 2 = 660.
  EXPECT_EQ(rect.left, work.left + (work.right - work.left - 600) / 2);
  EXPECT_EQ(rect.top, work.top + (work.bottom - work.top - 400) / 2);
  EXPECT_EQ(GetWindowLongW(m_hwnd, GWL_STYLE) & WS_MAXIMIZEBOX, 0);
  wchar_t className[100] = {};
  GetClassNameW(m_hwnd, className, 100);
  EXPECT_EQ(std::wstring(className), ExeName + L"Installer");

  EXPECT_EQ(Control(L"lab_captionTitle")->GetText().str(), L"安装" + ClientName);
  EXPECT_EQ(Control(L"lab_install_name")->GetText().str(), ClientName);
  EXPECT_EQ(Control(L"btn_userprot")->GetText().str(), L"《" + ClientName + L"服务协议》");
  EXPECT_EQ(Control(L"edit_installpath")->GetText().str(), kProposedInstallFolder);
  EXPECT_EQ(Page(), 0);
  EXPECT_FALSE(Selected(L"check_userprot"));
  EXPECT_FALSE(Control(L"btn_install_start")->IsEnabled());
  EXPECT_FALSE(Control(L"btn_open_kovi")->IsEnabled());
  EXPECT_FALSE(Control(L"check_shortcut")->IsVisible());
  // The shortcut box starts ticked though hidden, so finishing without touching it makes a desktop
  // shortcut.
  EXPECT_TRUE(Selected(L"check_shortcut"));
  for (const wchar_t* hidden : {L"hor_separator", L"hor_userdefine", L"hor_userdata", L"lab_install_tip",
                                L"lab_install_name", L"lab_install_completed"})
    EXPECT_FALSE(Control(hidden)->IsVisible()) << hidden;
  SavePng(L"installer_options_closed.png");

  // Leaving from the options page makes no desktop shortcut.
  Click(L"closebtn");
  // Closing does not finish inside the click, so the test pumps until the window is gone.
  kit_testing::PumpUntil([this] { return !IsWindow(m_hwnd); });
  EXPECT_FALSE(IsWindow(m_hwnd));
  EXPECT_EQ(WindowClosedFlag.load(), 1);
  EXPECT_FALSE(test_support::PathExists(AllUsersDesktopLink()));
}

TEST_F(MainWindowTest, ProposalsFollowTheRegisteredFolder) {
  test_support::TempFolder earlier;
  // The settings file holds the data path in escaped form; the window is expected to read it back
  // unescaped, as the expected text below shows.
  test_support::WriteFileBytes(earlier / SettingsFileName, "[Network]\r\npath=D:\\\\\\x7528\\\\data\r\n");
  // The size is in bytes and counts the terminating null.
  SetRegistryValue(kProductKey, L"AppPath", REG_SZ, earlier.path().c_str(),
                   static_cast<DWORD>((earlier.path().size() + 1) * sizeof(wchar_t)));
  Open();
  // The registered folder is proposed as it stands, with no product folder name added to it.
  EXPECT_EQ(Control(L"edit_installpath")->GetText().str(), earlier.path());
  EXPECT_EQ(Control(L"edit_userdata")->GetText().str(), L"D:\\\x7528\\data");
}

TEST_F(MainWindowTest, AgreementTickEnablesTheInstallButton) {
  Open();
  // Each click toggles the box: ticked, unticked, then ticked again, with the button's enabled
  // state following every step.
  for (bool ticked : {true, false, true}) {
    Click(L"check_userprot");
    EXPECT_EQ(Selected(L"check_userprot"), ticked);
    EXPECT_EQ(Control(L"btn_install_start")->IsEnabled(), ticked);
  }
}

TEST_F(MainWindowTest, CustomSectionKeepsTheTopLeftCorner) {
  Open();
  RECT before = WindowRect(m_hwnd);
  struct Step {
    const wchar_t* control;
    bool open;
  } steps[] = {{L"btn_usercustom", true}, {L"opt_usercustom", false}, {L"opt_usercustom", true},
               {L"btn_usercustom", false}};
  for (const Step& step : steps) {
    Click(step.control);
    RECT rect = WindowRect(m_hwnd);
    EXPECT_EQ(rect.left, before.left) << step.control;
    EXPECT_EQ(rect.top, before.top) << step.control;
    EXPECT_EQ(rect.right - rect.left, 600);
    // Opening the section adds 50 pixels of height and keeps the width at 600, while the loop's
    // other checks keep the top-left corner fixed.
    EXPECT_EQ(rect.bottom - rect.top, step.open ? 450 : 400) << step.control;
    EXPECT_EQ(Selected(L"opt_usercustom"), step.open) << step.control;
    EXPECT_EQ(Control(L"hor_userdefine")->IsVisible(), step.open) << step.control;
    EXPECT_EQ(Control(L"hor_separator")->IsVisible(), step.open) << step.control;
    EXPECT_FALSE(Control(L"hor_userdata")->IsVisible());
    // Only the first step is both open and driven by the button, so a single picture is saved.
    if (step.open && step.control[0] == L'b') SavePng(L"installer_options_open.png");
  }
}

TEST_F(MainWindowTest, KeysAndMaximiseLeaveTheWindowAsItIs) {
  Open();
  // Neither Escape nor Return may close the window or move it off the options page.
  for (UINT key : {VK_ESCAPE, VK_RETURN}) kit_testing::PressKey(m_hwnd, key);
  kit_testing::PumpMessages();
  SendMessageW(m_hwnd, WM_SYSCOMMAND, SC_MAXIMIZE, 0);
  kit_testing::PumpMessages();
  ASSERT_TRUE(IsWindow(m_hwnd));
  EXPECT_FALSE(IsZoomed(m_hwnd));
  RECT rect = WindowRect(m_hwnd);
  EXPECT_EQ(rect.bottom - rect.top, 400);
  EXPECT_EQ(Page(), 0);
}

TEST_F(MainWindowTest, InstallButtonStopsOnBadFolders) {
  test_support::TempFolder temp;
  std::wstring invalid = GetString(L"MESSAGEBOX_INVALID_DIR_TEXT");
  // Each case is one bad install or data folder and the text its single box must show. Empty,
  // relative and network install paths share the invalid-folder text. An install path containing
  // '|' adds "(123)" to that text. A drive-relative data path, or one with '|', gets the user-data
  // text.
  struct Case {
    std::wstring installText;
    std::wstring userData;
    std::wstring text;
  } cases[] = {
      {L"", temp.path(), invalid},
      {L"Games", temp.path(), invalid},
      {L"\\\\server\\share", temp.path(), invalid},
      {temp / L"a|b", temp.path(), invalid + L"(123)"},
      {temp / L"Games", L"E:data", GetString(L"MESSAGEBOX_USERDATA_PATH_ERROR_TEXT")},
      {temp / L"Games", L"E:\\a|b", GetString(L"MESSAGEBOX_USERDATA_PATH_ERROR_TEXT")},
  };
  Open();
  for (const Case& c : cases) {
    // A new answerer for each case, so boxes() counts only that case's box; it clicks OK inside
    // the box's modal loop.
    BoxAnswerer answerer(L"btn_ok");
    PressInstall(c.installText, c.userData);
    EXPECT_EQ(answerer.boxes(), 1) << c.installText;
    EXPECT_EQ(answerer.caption(), GetString(L"MESSAGEBOX_CAPITON"));
    EXPECT_EQ(answerer.text(), c.text) << c.installText;
    EXPECT_EQ(Page(), 0);
    // A rejected folder leaves the window on the options page with no install started.
    EXPECT_FALSE(MainWindow()->installRunning());
  }
  kit_testing::PumpMessages();
  // No case got past the checks, so the stub worker never published a record.
  EXPECT_EQ(StubWorkerRecord.load(), nullptr);
}

// The record and the hand-over file for each situation of an earlier install.
TEST_F(MainWindowTest, InstallButtonFillsTheRecord) {
  // The earlier install's states: none registered, one registered elsewhere (moved or kept), or
  // one registered in the chosen folder.
  enum Earlier { kNone, kElsewhereMove, kElsewhereKeep, kSameFolder };
  struct Case {
    Earlier earlier;
    const wchar_t* answer;
    int questions;
  } cases[] = {
      {kNone, L"btn_ok", 0},
      {kElsewhereMove, L"btn_ok", 1},
      {kElsewhereKeep, L"btn_no", 1},
      {kSameFolder, L"btn_ok", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.earlier);
    test_support::TempFolder temp;
    std::wstring chosen = temp / L"New\\" + ExeName + L"\\";
    std::wstring previous;
    if (c.earlier == kElsewhereMove || c.earlier == kElsewhereKeep) previous = temp / L"Old\\" + ExeName + L"\\";
    // This path differs from the chosen folder only in letter case, and the case expects no
    // question, so the comparison must ignore case.
    if (c.earlier == kSameFolder) previous = temp / L"NEW\\" + ExeName + L"\\";
    if (!previous.empty())
      SetRegistryValue(kProductKey, L"AppPath", REG_SZ, previous.c_str(),
                       static_cast<DWORD>((previous.size() + 1) * sizeof(wchar_t)));
    std::wstring userData = temp / L"Data";
    WindowClosedFlag = 0;
    Open();
    BoxAnswerer answerer(c.answer);
    PressInstall(temp / L"New", userData);
    std::unique_ptr<InstallParams> record = TakeRecord();
    ASSERT_TRUE(record);
    // Only an earlier install in another folder asks about the new location.
    EXPECT_EQ(answerer.boxes(), c.questions);
    if (c.questions) {
      EXPECT_EQ(answerer.text(), GetString(L"MESSAGEBOX_NEW_LOCATION_TEXT"));
    }
    EXPECT_EQ(record->createStartMenuShortcuts, 1);
    EXPECT_EQ(record->result, 0);
    bool keep = c.earlier == kElsewhereKeep;
    // Answering No keeps the registered folder as the install folder and leaves previousFolder
    // empty. Answering OK installs in the chosen folder and records the old one.
    EXPECT_EQ(record->installFolder, keep ? previous : chosen);
    EXPECT_EQ(record->previousFolder, keep ? L"" : previous);
    EXPECT_EQ(record->userDataFolder, userData);
    EXPECT_EQ(MainWindow()->installFolder(), record->installFolder);
    // The chosen folder is created unless the earlier folder is kept.
    EXPECT_EQ(test_support::PathExists(chosen), !keep);
    // The expected hand-over bytes: the UTF-16LE byte-order mark, then the data path's raw
    // two-byte characters with no terminator.
    std::string handOver = "\xFF\xFE" + std::string(reinterpret_cast<const char*>(userData.data()), userData.size() * 2);
    std::wstring handOverPath = record->installFolder + UserDataFileName;
    // At this point the file exists only for a fresh install or a move; an install in the same
    // folder gets it after the finish.
    EXPECT_EQ(test_support::PathExists(handOverPath), c.earlier == kNone || c.earlier == kElsewhereMove);

    EXPECT_EQ(Page(), 1);
    // While the install runs, the progress page hides the close button and shows the tip.
    EXPECT_FALSE(Control(L"closebtn")->IsVisible());
    EXPECT_TRUE(Control(L"lab_install_tip")->IsVisible());
    EXPECT_TRUE(Selected(L"check_shortcut"));
    Finish(std::move(record), 0);
    // The finish message moves the window to the finish page.
    EXPECT_EQ(Page(), 2);
    // An install in place gets its hand-over file after the worker has
    // replaced the folder; keeping the earlier folder writes none.
    if (!keep) {
      EXPECT_EQ(test_support::ReadFileBytes(handOverPath), handOver);
    }
    // Each case opens its own window, so the previous one is destroyed and its quit message
    // drained before the next case.
    DestroyWindow(m_hwnd);
    DrainQuitMessages();
    // The registry is cleared so the next case's earlier state starts clean.
    DeleteProductKeys();
  }
}

TEST_F(MainWindowTest, ProgressThenFinishPage) {
  test_support::TempFolder temp;
  Open();
  PressInstall(temp / L"Games", temp / L"Data");
  std::unique_ptr<InstallParams> record = TakeRecord();
  ASSERT_TRUE(record);
  // A status message with a null string must be tolerated. The next one posts a heap string, which
  // the window receives through lParam.
  Post(WM_INSTALL_STATUS, 0, 0);
  Post(WM_INSTALL_STATUS, 0, reinterpret_cast<LPARAM>(new DuiLib::CDuiString(L"正在解压文件...")));
  Post(WM_INSTALL_PROGRESS, 37, 0);
  // The percent label and the bar both follow wParam directly.
  EXPECT_EQ(Control(L"lab_install_percent")->GetText().str(), L"37%");
  EXPECT_EQ(Control<DuiLib::CProgressUI>(L"pro_install")->GetValue(), 37);
  SavePng(L"installer_progress_37.png");

  // No close while the worker runs.
  SendMessageW(m_hwnd, WM_CLOSE, 0, 0);
  kit_testing::PumpMessages();
  ASSERT_TRUE(IsWindow(m_hwnd));
  EXPECT_EQ(WindowClosedFlag.load(), 0);

  Post(WM_INSTALL_PROGRESS, 100, 0);
  EXPECT_EQ(Control(L"lab_install_percent")->GetText().str(), L"100%");
  EXPECT_EQ(Control<DuiLib::CProgressUI>(L"pro_install")->GetValue(), 100);
  Finish(std::move(record), 0);
  EXPECT_EQ(Page(), 2);
  EXPECT_TRUE(Control(L"btn_open_kovi")->IsEnabled());
  EXPECT_TRUE(Control(L"check_shortcut")->IsVisible());
  EXPECT_TRUE(Selected(L"check_shortcut"));
  EXPECT_TRUE(Control(L"lab_install_completed")->IsVisible());
  EXPECT_FALSE(Control(L"lab_install_tip")->IsVisible());
  EXPECT_TRUE(Control(L"closebtn")->IsVisible());
  SavePng(L"installer_finish.png");
}

TEST_F(MainWindowTest, FailedInstallShowsTheErrorAndCloses) {
  test_support::TempFolder temp;
  Open();
  PressInstall(temp / L"Games", temp / L"Data");
  std::unique_ptr<InstallParams> record = TakeRecord();
  ASSERT_TRUE(record);
  BoxAnswerer answerer(L"btn_ok");
  // A result of -1 must bring up the install-error box and then close the window.
  Finish(std::move(record), -1);
  kit_testing::PumpUntil([this] { return !IsWindow(m_hwnd); });
  EXPECT_FALSE(IsWindow(m_hwnd));
  EXPECT_EQ(answerer.boxes(), 1);
  EXPECT_EQ(answerer.text(), GetString(L"MESSAGEBOX_INSTERROR_2_TEXT"));
  // A failed install makes no desktop shortcut, even though the box was ticked.
  EXPECT_FALSE(test_support::PathExists(AllUsersDesktopLink()));
}

TEST_F(MainWindowTest, FinishPageLaunchesTheProductWithADesktopShortcut) {
  test_support::TempFolder temp;
  Open();
  PressInstall(temp / L"Games", temp / L"Data");
  std::unique_ptr<InstallParams> record = TakeRecord();
  ASSERT_TRUE(record);
  std::wstring exe = record->installFolder + ProductExeName;
  ASSERT_TRUE(CopyFileW(StandInPath().c_str(), exe.c_str(), FALSE));
  Finish(std::move(record), 0);
  // Launching closes the window and, with the box still ticked, creates the desktop shortcut.
  Click(L"btn_open_kovi");
  kit_testing::PumpUntil([this] { return !IsWindow(m_hwnd); });
  EXPECT_FALSE(IsWindow(m_hwnd));
  DWORD product = 0;
  // The process is matched by name and full path, so another process with the same name does not
  // count.
  EXPECT_TRUE(kit_testing::PumpUntil([&] { return FindProcessByPath(ProductExeName, exe, &product); }));
  EXPECT_TRUE(test_support::PathExists(AllUsersDesktopLink()));
  if (product) EndProcessAndWait(product, 5000);
}

TEST_F(MainWindowTest, RunningProductQuestion) {
  // With the product running under ProductExeName, the window asks: OK ends the product and keeps
  // the window, and No closes the window and leaves the product running. The third file name is
  // not taken as the product's process, so no question is asked.
  struct Case {
    std::wstring fileName;
    const wchar_t* answer;
    int questions;
    bool windowStays;
    bool productEnded;
  } cases[] = {
      {ProductExeName, L"btn_ok", 1, true, true},
      {ProductExeName, L"btn_no", 1, false, false},
      {L"KOVIMIROVUE.exe", L"btn_ok", 0, true, false},
  };
  for (const Case& c : cases) {
    test_support::TempFolder temp;
    StandInProcess product(temp.path(), c.fileName);
    ASSERT_TRUE(product.started());
    DWORD id = 0;
    ASSERT_TRUE(kit_testing::PumpUntil([&] { return FindProcessByName(c.fileName, &id); }));
    WindowClosedFlag = 0;
    BoxAnswerer answerer(c.answer);
    m_hwnd = OpenMainWindow(ProductExeName);
    // The pump is capped at 300, so in the cases where the window stays, the wait for it to vanish
    // ends quickly.
    kit_testing::PumpUntil([this] { return !IsWindow(m_hwnd); }, 300);
    EXPECT_EQ(answerer.boxes(), c.questions) << c.answer;
    if (c.questions) {
      EXPECT_EQ(answerer.text(), GetString(L"MESSAGEBOX_WARNING_RUNNING_TEXT"));
    }
    // != FALSE turns the BOOL into a bool for the comparison.
    EXPECT_EQ(IsWindow(m_hwnd) != FALSE, c.windowStays) << c.answer;
    EXPECT_EQ(product.ended(), c.productEnded) << c.answer;
    if (IsWindow(m_hwnd)) DestroyWindow(m_hwnd);
    DrainQuitMessages();
  }
}

// A worker whose final post was lost (a full queue): it ends without handing
// its record back, its exit code the result.
std::atomic<DWORD> lostPostResult{0};
// Frees the record itself, so the window never gets WM_INSTALL_FINISHED and must learn the result
// from the thread's exit code.
DWORD WINAPI LostPostWorker(LPVOID record) {
  delete static_cast<InstallParams*>(record);
  return lostPostResult;
}

TEST_F(MainWindowTest, WorkerEndingWithoutItsRecordStillFinishes) {
  // 0 is success and 110 is a failure code.
  for (DWORD result : {0u, 110u}) {
    SCOPED_TRACE(result);
    test_support::TempFolder temp;
    lostPostResult = result;
    WindowClosedFlag = 0;
    m_hwnd = OpenMainWindow(kNoProductProcess, LostPostWorker);
    ASSERT_TRUE(IsWindow(m_hwnd));
    BoxAnswerer answerer(L"btn_ok");
    PressInstall(temp / L"Games", temp / L"Data");
    if (result == 0) {
      // Exit code 0 is taken as success: the finish page comes without any box.
      EXPECT_TRUE(kit_testing::PumpUntil([this] { return Page() == 2; }));
      EXPECT_FALSE(MainWindow()->installRunning());
      EXPECT_TRUE(Control(L"btn_open_kovi")->IsEnabled());
      EXPECT_TRUE(Control(L"closebtn")->IsVisible());
      EXPECT_EQ(answerer.boxes(), 0);
    } else {
      // A nonzero exit code brings the same error box as a failed result, and the window closes.
      EXPECT_TRUE(kit_testing::PumpUntil([this] { return !IsWindow(m_hwnd); }));
      EXPECT_EQ(answerer.boxes(), 1);
      EXPECT_EQ(answerer.text(), GetString(L"MESSAGEBOX_INSTERROR_2_TEXT"));
    }
    if (IsWindow(m_hwnd)) DestroyWindow(m_hwnd);
    DrainQuitMessages();
  }
}

// The watch's timer can be taken just before the worker's post arrives: the
// record that comes after the watch finished the install changes nothing.
TEST_F(MainWindowTest, ARecordArrivingAfterTheWatchFinishedIsIgnored) {
  test_support::TempFolder temp;
  lostPostResult = 0;
  m_hwnd = OpenMainWindow(kNoProductProcess, LostPostWorker);
  ASSERT_TRUE(IsWindow(m_hwnd));
  BoxAnswerer answerer(L"btn_ok");
  PressInstall(temp / L"Games", temp / L"Data");
  // At this point the watch has already finished the install from exit code 0.
  ASSERT_TRUE(kit_testing::PumpUntil([this] { return Page() == 2; }));

  auto late = std::make_unique<InstallParams>();
  // A failure result, which would bring an error box and close the window if it were acted on.
  late->result = 110;
  Post(WM_INSTALL_FINISHED, 0, reinterpret_cast<LPARAM>(late.release()));
  kit_testing::PumpMessages();
  EXPECT_EQ(answerer.boxes(), 0);
  EXPECT_TRUE(IsWindow(m_hwnd));
  EXPECT_EQ(Page(), 2);
}

// The install button ends an updater.exe that runs from the registered
// folder, without a question.
TEST_F(MainWindowTest, InstallButtonEndsTheEarlierUpdater) {
  test_support::TempFolder temp;
  const std::wstring previous = temp / L"Old\\";
  ASSERT_TRUE(CreateDirectoryW(previous.c_str(), nullptr));
  SetRegistryValue(kProductKey, L"AppPath", REG_SZ, previous.c_str(),
                   static_cast<DWORD>((previous.size() + 1) * sizeof(wchar_t)));
  StandInProcess updater(previous, UpdaterFileName);
  ASSERT_TRUE(updater.started());
  Open();
  BoxAnswerer answerer(L"btn_no");  // keeps the registered folder
  PressInstall(temp / L"New", temp / L"Data");
  ASSERT_TRUE(TakeRecord());
  // The updater has ended by the time the record is published, so ending it comes before the
  // worker starts.
  EXPECT_TRUE(updater.ended());
  EXPECT_EQ(answerer.boxes(), 1);
  EXPECT_EQ(answerer.text(), GetString(L"MESSAGEBOX_NEW_LOCATION_TEXT"));
}

// What a page window (agreement or privacy) showed when it came up inside
// its modal run; ClosePageWindow then closes it with its OK button.
struct PageWindowSeen {
  // Set once the timer has seen the window; later ticks then leave it alone.
  bool seen = false;
  HWND owner = nullptr;
  bool ownerEnabled = true;
  std::wstring title;
  std::wstring page;
};
// A global because the timer callback takes no user data; it is set only while each case runs.
PageWindowSeen* pageWindowSeen = nullptr;

void CALLBACK ClosePageWindow(HWND, UINT, UINT_PTR, DWORD) {
  HWND window = FindWindowW(L"wnd_user_argment", nullptr);
  // Acts once per case: it returns early once the window has been seen, or while no visible window
  // exists.
  if (!pageWindowSeen || pageWindowSeen->seen || !window || !IsWindowVisible(window)) return;
  PageWindowSeen& seen = *pageWindowSeen;
  seen.seen = true;
  seen.owner = GetWindow(window, GW_OWNER);
  // A disabled owner is the sign that the window runs modally.
  seen.ownerEnabled = IsWindowEnabled(seen.owner) != FALSE;
  seen.title = kit_testing::FindControl(window, L"label_title")->GetText().str();
  // The home page is compared by its ending only, because the test does not fix its start.
  seen.page = static_cast<DuiLib::CWebBrowserUI*>(kit_testing::FindControl(window, L"privacy_browser"))
                  ->GetHomePage()
                  .str();
  kit_testing::ClickControl(window, L"btn_close");
}

TEST_F(MainWindowTest, AgreementAndPrivacyButtonsOpenTheirWindows) {
  Open();
  const struct {
    const wchar_t* button;
    const wchar_t* title;
    const wchar_t* page;
  } cases[] = {
      {L"btn_userprot", L"服务协议", L"/pages/longRangeControl/agreement.html"},
      {L"btn_privacy", L"隐私协议", L"/pages/longRangeControl/privacy.html"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.button);
    PageWindowSeen seen;
    pageWindowSeen = &seen;
    UINT_PTR timer = SetTimer(nullptr, 0, 50, ClosePageWindow);
    Click(c.button);  // the posted message runs the window modally in here
    // Waits until the callback has seen the window and its OK click has closed it.
    kit_testing::PumpUntil([&] { return seen.seen && !FindWindowW(L"wnd_user_argment", nullptr); });
    KillTimer(nullptr, timer);
    pageWindowSeen = nullptr;
    ASSERT_TRUE(seen.seen);
    EXPECT_EQ(seen.owner, m_hwnd);
    EXPECT_FALSE(seen.ownerEnabled);
    EXPECT_EQ(seen.title, c.title);
    const std::wstring page = c.page;
    ASSERT_GE(seen.page.size(), page.size());
    EXPECT_EQ(seen.page.substr(seen.page.size() - page.size()), page);
    EXPECT_EQ(FindWindowW(L"wnd_user_argment", nullptr), nullptr);
    // The owner is enabled again after the page window closes.
    EXPECT_TRUE(IsWindowEnabled(m_hwnd));
    // Opening the agreement window does not tick the agreement box.
    EXPECT_FALSE(Selected(L"check_userprot"));
  }
}

}  // namespace
