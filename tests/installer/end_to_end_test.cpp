// The real installer under Wine, driven through its windows as a user would.
#include <windows.h>
#include <objbase.h>
#include <shlobj.h>

#include <algorithm>
#include <set>
#include <sstream>

#include <gtest/gtest.h>

#include "build_settings.h"
#include "common/folder_tree.h"
#include "common/report_cipher.h"
#include "common/text_encoding.h"
#include "installer/process_finder.h"
#include "installer/product_constants.h"
#include "installer/user_data_folder.h"
#include "installer_driver.h"
#include "kernel_version.h"
#include "link_reader.h"
#include "http_receiver.h"
#include "registry_reader.h"
#include "temp_folder.h"
#include "test_files.h"

namespace {

// Upper bound, in milliseconds, for each poll and wait in these tests; WaitForHeight polls every
// 50 ms, so up to 600 times.
constexpr DWORD kWaitMs = 30000;

// GetTempPathW's result ends in a backslash, so the archive name is appended directly. Clean
// deletes this file, and the tests check whether a run removed it.
std::wstring TemporaryArchive() {
  wchar_t temp[MAX_PATH] = {};
  GetTempPathW(MAX_PATH, temp);
  return std::wstring(temp) + L"resource.7z";
}

// Ends in a backslash, so callers can append link names or pass it to FolderEntries, which appends
// "*".
std::wstring StartMenuFolder() { return SpecialFolder(CSIDL_COMMON_PROGRAMS) + L"\\" + ClientName + L"\\"; }

std::wstring DesktopLink() { return SpecialFolder(CSIDL_COMMON_DESKTOPDIRECTORY) + L"\\" + ClientName + L".lnk"; }

// The report text the rules give for this machine.
std::string ExpectedReport(const std::string& instname, const std::wstring& guid, bool success) {
  // Built by hand in sorted key order with a trailing newline, so the comparison is on exact text.
  // pcos is the kernel version plus "_1_64" when the kernel reports a server, else "_0_64".
  return "{\"buildver\":\"\",\"instname\":\"" + instname + "\",\"ios\":\"\",\"menuid\":10087,\"model\":\"\","
         "\"pccid\":\"700001\",\"pcguid\":\"" + WideToUtf8(guid.c_str()) + "\",\"pcos\":\"" +
         KernelVersionText() + (KernelReportsServer() ? "_1_64" : "_0_64") +
         "\",\"pcvs\":\"2.3.0\",\"sernum\":\"\",\"success\":\"" + (success ? "1" : "0") +
         "\",\"type\":2,\"udid\":\"\"}\n";
}

// The names directly in |folder|.
std::set<std::wstring> FolderEntries(const std::wstring& folder) {
  std::set<std::wstring> names;
  WIN32_FIND_DATAW found;
  // |folder| must end in a backslash, since "*" is appended as is.
  HANDLE search = FindFirstFileW((folder + L"*").c_str(), &found);
  // A missing folder gives an empty set rather than a failure.
  if (search == INVALID_HANDLE_VALUE) return names;
  do {
    // Only names at this level are kept, files and subfolders alike; "." and ".." are dropped.
    if (wcscmp(found.cFileName, L".") != 0 && wcscmp(found.cFileName, L"..") != 0) names.insert(found.cFileName);
  } while (FindNextFileW(search, &found));
  FindClose(search);
  return names;
}

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream stream(text);
  // Splitting on '\n' with getline gives no empty last element when the text ends in a newline, so
  // a seven-line file gives seven entries.
  for (std::string line; std::getline(stream, line, '\n');) lines.push_back(line);
  return lines;
}

std::wstring Guid() {
  // The stored GUID text carries no terminating null, unlike the values ExpectRegistered checks.
  return ReadRegistryValue(HKEY_CURRENT_USER, kProductKey, L"Guid").text;
}

class EndToEndTest : public testing::Test {
 protected:
  // Loaded once for the whole suite, before any test.
  static void SetUpTestSuite() { LoadInstallerSkin(); }

  void SetUp() override {
    // COM stays initialised for the whole test and is released in TearDown.
    CoInitialize(nullptr);
    // Clean runs first, so state left by an earlier failed test does not leak in.
    Clean();
    // The old receiver is destroyed before a new one is made, so two never exist at once on port
    // 80.
    m_receiver.reset();
    m_receiver = test_support::ListenOnPort80();
    ASSERT_TRUE(m_receiver);
  }
  void TearDown() override {
    Clean();
    CoUninitialize();
  }
  static void Clean() {
    DeleteProductKeys();
    test_support::ForceDeleteTree(StartMenuFolder());
    DeleteFileW(DesktopLink().c_str());
    DeleteFileW(TemporaryArchive().c_str());
  }

  // Starts |exe|, ticks the agreement, opens the custom section, types
  // |typed| as the install folder and presses the install button.
  void StartInstall(const std::wstring& exe, const std::wstring& typed, const std::wstring& pngPrefix) {
    ASSERT_TRUE(m_driver->Start(exe));
    ASSERT_NE(m_driver->WaitForMainWindow(), nullptr);
    ASSERT_TRUE(m_driver->ClickMain(L"check_userprot"));
    ASSERT_TRUE(m_driver->ClickMain(L"btn_usercustom"));
    // Opening the custom section grows the window; a client height of 450 shows it is open before
    // the path is typed.
    ASSERT_TRUE(WaitForHeight(450));
    ASSERT_TRUE(m_driver->TypeInto(L"edit_installpath", typed));
    EXPECT_TRUE(SaveScreenPng(m_driver->mainWindow(), pngPrefix + L"_options.png"));
    // The options page is kept in m_optionsPage, and the fresh-install test hands it to
    // SaveNextScreenPng after the install button is pressed.
    ASSERT_TRUE(kit_testing::CaptureScreenArea(m_driver->mainWindow(), &m_optionsPage));
    ASSERT_TRUE(m_driver->ClickMain(L"btn_install_start"));
  }

  bool WaitForHeight(int height) {
    // Polls every 50 ms until the client bottom equals |height| or kWaitMs passes; false on
    // timeout.
    for (DWORD waited = 0; waited < kWaitMs; waited += 50) {
      RECT client{};
      GetClientRect(m_driver->mainWindow(), &client);
      if (client.bottom == height) return true;
      Sleep(50);
    }
    return false;
  }

  // Waits for the report that ends a run of the worker; its decrypted text.
  std::string WaitForReport() {
    // Only the first request is read; tests that run more than once make a new receiver per run,
    // so each report is request 0.
    EXPECT_TRUE(m_receiver->WaitForRequests(1, kWaitMs));
    const auto requests = m_receiver->requests();
    if (requests.empty()) return "";
    EXPECT_EQ(requests[0].target, "/log/info/uploadLog.go?type=2");
    // URL-decodes, then decrypts with the build's report key, giving text comparable with
    // ExpectedReport.
    return DecryptWithKey(REPORT_KEY_STRING, UrlDecode(requests[0].body.c_str()));
  }

  // From the finish page: closes with the desktop-shortcut box ticked.
  void CloseFromFinishPage(const std::wstring& pngPrefix) {
    Sleep(500);  // lets the window show the page it was posted
    EXPECT_TRUE(SaveScreenPng(m_driver->mainWindow(), pngPrefix + L"_finish.png"));
    ASSERT_TRUE(m_driver->ClickMain(L"closebtn"));
    EXPECT_EQ(m_driver->WaitForExit(), 0u);
  }

  void ExpectInstalledTree(const std::wstring& folder, bool withUserData) {
    // The folder must hold exactly these names, plus the user-data file when asked; a stray or
    // missing entry fails the set comparison.
    std::set<std::wstring> expected = {L"koviMirovue.exe", L"Uninstall.exe", L"updater.exe", L"Uninstall.xml",
                                       L"source.dat"};
    if (withUserData) expected.insert(L"temp_userdata.txt");
    EXPECT_EQ(FolderEntries(folder), expected);
    const struct {
      const wchar_t* name;
      std::wstring built;
    } files[] = {{L"koviMirovue.exe", STANDIN_DIR L"koviMirovue.exe"},
                 {L"Uninstall.exe", STANDIN_DIR L"Uninstall.exe"},
                 {L"updater.exe", UPDATER_EXE}};
    // The three binaries must match the built files byte for byte; source.dat holds the same
    // "700001" the report sends as pccid.
    for (const auto& file : files)
      EXPECT_EQ(test_support::ReadFileBytes(folder + file.name), test_support::ReadFileBytes(file.built)) << file.name;
    EXPECT_EQ(test_support::ReadFileBytes(folder + L"source.dat"), "700001");

    const std::vector<std::string> lines = Lines(test_support::ReadFileBytes(folder + L"Uninstall.xml"));
    // Seven lines: two opening tags, one File line for each of the three binaries, and two closing
    // tags.
    ASSERT_EQ(lines.size(), 7u);
    EXPECT_EQ(lines[0], "<Uninstall>");
    EXPECT_EQ(lines[1], "\t<Internal>");
    // The File lines are compared as a set, so their order in the file does not matter.
    std::set<std::string> items(lines.begin() + 2, lines.begin() + 5);
    std::set<std::string> expectedItems;
    for (const auto& file : files)
      expectedItems.insert("\t\t<File path=\"" + WideToUtf8((folder + file.name).c_str()) + "\" />");
    EXPECT_EQ(items, expectedItems);
    EXPECT_EQ(lines[5], "\t</Internal>");
    EXPECT_EQ(lines[6], "</Uninstall>");
    EXPECT_FALSE(test_support::PathExists(TemporaryArchive()));
  }

  void ExpectRegistered(const std::wstring& folder) {
    const struct {
      HKEY root;
      const wchar_t* key;
      REGSAM view;
      const wchar_t* name;
      std::wstring text;
    } values[] = {
        {HKEY_CURRENT_USER, kProductKey, 0, L"AppPath", folder},
        {HKEY_CURRENT_USER, kProductKey, 0, L"Version", L"2.3.0"},
        {HKEY_LOCAL_MACHINE, kUninstallKey, KEY_WOW64_32KEY, L"DisplayIcon", folder + L"koviMirovue.exe"},
        {HKEY_LOCAL_MACHINE, kUninstallKey, KEY_WOW64_32KEY, L"DisplayName", L"凯沃投屏助手"},
        {HKEY_LOCAL_MACHINE, kUninstallKey, KEY_WOW64_32KEY, L"DisplayVersion", L"2.3.0"},
        {HKEY_LOCAL_MACHINE, kUninstallKey, KEY_WOW64_32KEY, L"Publisher", CompanyName},
        {HKEY_LOCAL_MACHINE, kUninstallKey, KEY_WOW64_32KEY, L"UninstallString", folder + L"Uninstall.exe"},
        {HKEY_LOCAL_MACHINE, kUninstallKey, KEY_WOW64_32KEY, L"URLInfoAbout", COMPANY_URL_W},
    };
    // Each value must be REG_SZ with its terminator counted, 2*(length+1) bytes, so "2.3.0" gives
    // 12. The text read back ends in L'\0'. Uninstall values come from the 32-bit registry view.
    for (const auto& v : values) {
      const RegistryValue stored = ReadRegistryValue(v.root, v.key, v.name, v.view);
      EXPECT_EQ(stored.type, static_cast<DWORD>(REG_SZ)) << v.name;
      EXPECT_EQ(stored.size, 2 * (v.text.size() + 1)) << v.name;
      EXPECT_EQ(stored.text, v.text + L'\0') << v.name;
    }
    const RegistryValue guid = ReadRegistryValue(HKEY_CURRENT_USER, kProductKey, L"Guid");
    EXPECT_EQ(guid.type, static_cast<DWORD>(REG_SZ));
    // The GUID is stored without a terminator: 38 UTF-16 units, braces included, make 76 bytes.
    EXPECT_EQ(guid.size, 76u);
    EXPECT_EQ(guid.text.front(), L'{');
    EXPECT_EQ(guid.text.back(), L'}');
  }

  void ExpectShortcuts(const std::wstring& folder) {
    const struct {
      std::wstring link;
      std::wstring target;
    } links[] = {
        {StartMenuFolder() + ClientName + L".lnk", folder + L"koviMirovue.exe"},
        {StartMenuFolder() + L"卸载" + ClientName + L".lnk", folder + L"Uninstall.exe"},
        {DesktopLink(), folder + L"koviMirovue.exe"},
    };
    // Each link must load, point at its program and start in the install folder.
    for (const auto& l : links) {
      const LinkInfo info = ReadLink(l.link);
      ASSERT_TRUE(info.loaded) << l.link;
      EXPECT_EQ(info.target, l.target) << l.link;
      EXPECT_EQ(info.workingFolder, folder) << l.link;
    }
  }

  test_support::TempFolder m_temp;
  std::unique_ptr<test_support::HttpReceiver> m_receiver;
  kit_testing::Snapshot m_optionsPage;
  // Made with the fixture; tests that run the installer more than once replace it before each run.
  std::unique_ptr<InstallerDriver> m_driver = std::make_unique<InstallerDriver>();
};

TEST_F(EndToEndTest, FreshInstallIntoACustomFolder) {
  // Typing "apps" installs into apps\koviMirovue\, as the product folder is appended to the typed
  // one.
  const std::wstring folder = m_temp / L"apps\\koviMirovue\\";
  StartInstall(INSTALLER_EXE, m_temp / L"apps", L"installer_fresh");
  // The progress screen is saved by comparing against the options page captured in StartInstall.
  EXPECT_TRUE(SaveNextScreenPng(m_driver->mainWindow(), m_optionsPage, L"installer_fresh_progress.png"));
  const std::string report = WaitForReport();
  CloseFromFinishPage(L"installer_fresh");

  ExpectInstalledTree(folder, true);
  std::string userData = test_support::ReadFileBytes(folder + L"temp_userdata.txt");
  const std::wstring proposal = GetUserDataFolder(L"");
  // The user-data file is a UTF-16LE byte-order mark followed by the units of
  // GetUserDataFolder(L""), with no terminator.
  EXPECT_EQ(userData, std::string("\xFF\xFE") +
                          std::string(reinterpret_cast<const char*>(proposal.data()), proposal.size() * 2));
  ExpectRegistered(folder);
  ExpectShortcuts(folder);
  // instname is the installer's file name, and Guid() reads the value this run stored.
  EXPECT_EQ(report, ExpectedReport("installer.exe", Guid(), true));
}

TEST_F(EndToEndTest, ReinstallOverARegisteredFolder) {
  const struct {
    const wchar_t* answer;  // the question's button
    bool movesToNewFolder;
  } cases[] = {{L"btn_ok", true}, {L"btn_no", false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.answer);
    const std::wstring earlier = m_temp / (std::wstring(c.answer) + L"_old\\koviMirovue\\");
    const std::wstring chosen = m_temp / (std::wstring(c.answer) + L"_new\\koviMirovue\\");
    ASSERT_EQ(CreateDirectoryChain(earlier.c_str()), 1);
    test_support::WriteFileBytes(earlier + L"old.txt", "earlier");
    // AppPath is written with its terminator, 2*(length+1) bytes, matching how ExpectRegistered
    // reads stored strings.
    SetRegistryValue(kProductKey, L"AppPath", REG_SZ, earlier.c_str(),
                     static_cast<DWORD>(2 * (earlier.size() + 1)));

    m_driver = std::make_unique<InstallerDriver>();
    StartInstall(INSTALLER_EXE, m_temp / (std::wstring(c.answer) + L"_new"), L"installer_reinstall");
    HWND question = m_driver->WaitForMessageBox();
    ASSERT_NE(question, nullptr);
    EXPECT_TRUE(SaveScreenPng(question, L"installer_reinstall_question.png"));
    ASSERT_TRUE(m_driver->ClickBox(question, c.answer, true));
    WaitForReport();
    CloseFromFinishPage(L"installer_reinstall");

    const std::wstring installed = c.movesToNewFolder ? chosen : earlier;
    EXPECT_EQ(ReadRegistryValue(HKEY_CURRENT_USER, kProductKey, L"AppPath").text, installed + L'\0');
    EXPECT_TRUE(test_support::PathExists(installed + L"source.dat"));
    // Only a move to the new folder writes the user-data file.
    EXPECT_EQ(test_support::PathExists(installed + L"temp_userdata.txt"), c.movesToNewFolder);
    if (c.movesToNewFolder) {
      EXPECT_FALSE(test_support::PathExists(earlier));
    } else {
      EXPECT_TRUE(test_support::PathExists(earlier + L"old.txt"));
      EXPECT_FALSE(test_support::PathExists(chosen));
    }
    // Each case cleans up and restarts the receiver, so the next case's report is again the first
    // request.
    Clean();
    m_receiver.reset();
    m_receiver = test_support::ListenOnPort80();
    ASSERT_TRUE(m_receiver);
  }
}

TEST_F(EndToEndTest, RunningProductIsEndedAtStartUp) {
  const std::wstring product = m_temp / L"koviMirovue.exe";
  ASSERT_TRUE(CopyFileW(STANDIN_DIR L"koviMirovue.exe", product.c_str(), FALSE));
  STARTUPINFOW startup{};
  startup.cb = sizeof(startup);
  PROCESS_INFORMATION running{};
  std::wstring command = L"\"" + product + L"\"";
  ASSERT_TRUE(CreateProcessW(product.c_str(), &command[0], nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup,
                             &running));
  CloseHandle(running.hThread);
  // Waits up to 5 seconds for the product to become idle before the installer starts.
  WaitForInputIdle(running.hProcess, 5000);

  ASSERT_TRUE(m_driver->Start(INSTALLER_EXE));
  HWND question = m_driver->WaitForMessageBox();
  ASSERT_NE(question, nullptr);
  EXPECT_TRUE(SaveScreenPng(question, L"installer_running_question.png"));
  // Answering btn_ok must end the product, whose exit code must then be 0xFFFFFFFF.
  ASSERT_TRUE(m_driver->ClickBox(question, L"btn_ok", true));
  EXPECT_EQ(WaitForSingleObject(running.hProcess, kWaitMs), WAIT_OBJECT_0);
  DWORD code = 0;
  GetExitCodeProcess(running.hProcess, &code);
  EXPECT_EQ(code, 0xFFFFFFFFu);
  CloseHandle(running.hProcess);

  // After the question the main window appears; closing it without installing must leave no
  // AppPath.
  ASSERT_NE(m_driver->WaitForMainWindow(), nullptr);
  ASSERT_TRUE(m_driver->ClickMain(L"closebtn"));
  EXPECT_EQ(m_driver->WaitForExit(), 0u);
  EXPECT_FALSE(ReadRegistryValue(HKEY_CURRENT_USER, kProductKey, L"AppPath").found);
}

TEST_F(EndToEndTest, DamagedArchiveShowsTheErrorAndRecordsNothing) {
  const std::wstring folder = m_temp / L"koviMirovue\\";
  StartInstall(DAMAGED_INSTALLER_EXE, m_temp.path(), L"installer_damaged");
  HWND error = m_driver->WaitForMessageBox();
  ASSERT_NE(error, nullptr);
  EXPECT_TRUE(SaveScreenPng(error, L"installer_damaged_error.png"));
  // The failure report arrives while the error box is still open, before it is answered.
  const std::string report = WaitForReport();
  ASSERT_TRUE(m_driver->ClickBox(error, L"btn_ok", false));
  EXPECT_EQ(m_driver->WaitForExit(), 0u);

  EXPECT_EQ(report, ExpectedReport("installer_damaged.exe", Guid(), false));
  EXPECT_FALSE(test_support::PathExists(folder + L"Uninstall.xml"));
  EXPECT_FALSE(test_support::PathExists(folder + L"source.dat"));
  EXPECT_FALSE(ReadRegistryValue(HKEY_CURRENT_USER, kProductKey, L"AppPath").found);
  EXPECT_FALSE(ReadRegistryValue(HKEY_LOCAL_MACHINE, kUninstallKey, L"DisplayName", KEY_WOW64_32KEY).found);
  EXPECT_FALSE(test_support::PathExists(StartMenuFolder()));
  // A failed run keeps the temporary archive, unlike a successful one.
  EXPECT_TRUE(test_support::PathExists(TemporaryArchive()));
}

// A close or a launch from the finish page ends the window at once, but the
// process only once the worker has sent its report.
TEST_F(EndToEndTest, EndingFromTheFinishPageWaitsForTheReport) {
  for (const wchar_t* button : {L"closebtn", L"btn_open_kovi"}) {
    SCOPED_TRACE(button);
    const std::wstring folder = m_temp / (std::wstring(button) + L"\\koviMirovue\\");
    // The receiver gets this answer and holds the request (WaitUntilHeld) until Release, so the
    // upload stays unfinished while the button is pressed.
    m_receiver->SetAnswer({"HTTP/1.1 200 OK\r\nContent-Length: 0\r\nConnection: close\r\n\r\n"}, 0);
    m_driver = std::make_unique<InstallerDriver>();
    StartInstall(INSTALLER_EXE, m_temp / button, L"installer_report_wait");
    ASSERT_TRUE(m_receiver->WaitUntilHeld(kWaitMs));
    Sleep(500);  // lets the window show the finish page it was posted
    // Opened before the click, so the process can still be waited on after its window is gone.
    HANDLE process = OpenProcess(SYNCHRONIZE, FALSE, m_driver->processId());
    ASSERT_NE(process, nullptr);
    ASSERT_TRUE(m_driver->ClickMain(button));
    // Polls every 50 ms until the main window is destroyed or kWaitMs passes.
    for (DWORD waited = 0; IsWindow(m_driver->mainWindow()) && waited < kWaitMs; waited += 50) Sleep(50);
    EXPECT_FALSE(IsWindow(m_driver->mainWindow()));

    // With the report still held, the process must outlive its window by at least 2 seconds.
    EXPECT_EQ(WaitForSingleObject(process, 2000), static_cast<DWORD>(WAIT_TIMEOUT));
    // Releasing the request lets the upload finish, after which the process must exit with code 0.
    m_receiver->Release();
    EXPECT_EQ(m_driver->WaitForExit(), 0u);
    CloseHandle(process);
    EXPECT_NE(WaitForReport().find("\"success\":\"1\""), std::string::npos);
    const bool launches = std::wstring(button) == L"btn_open_kovi";
    DWORD product = 0;
    // Only btn_open_kovi should start the product from the install folder; it is polled for up to
    // kWaitMs and ended if found. The close button must start nothing.
    bool launched = FindProcessByPath(ProductExeName, folder + ProductExeName, &product);
    for (DWORD waited = 0; launches && !launched && waited < kWaitMs; waited += 50) {
      Sleep(50);
      launched = FindProcessByPath(ProductExeName, folder + ProductExeName, &product);
    }
    EXPECT_EQ(launched, launches);
    if (launched) EndProcessAndWait(product, 5000);
    Clean();
    m_receiver.reset();
    m_receiver = test_support::ListenOnPort80();
    ASSERT_TRUE(m_receiver);
  }
}

TEST_F(EndToEndTest, TitledWindowInstallsWithoutTheUntickedDesktopShortcut) {
  const std::wstring folder = m_temp / L"apps\\koviMirovue\\";
  StartInstall(INSTALLER_EXE, m_temp / L"apps", L"installer_no_desktop_link");
  // GetWindowTextW keeps at most 63 characters plus the null, more than the expected title needs.
  wchar_t title[64] = {};
  GetWindowTextW(m_driver->mainWindow(), title, 64);
  EXPECT_STREQ(title, L"凯沃投屏助手安装程序");
  WaitForReport();
  Sleep(500);  // lets the window show the finish page it was posted
  // Clicking the box on the finish page leaves no desktop link after closing, while the start-menu
  // link is still made.
  ASSERT_TRUE(m_driver->ClickFinishPage(L"check_shortcut"));
  CloseFromFinishPage(L"installer_no_desktop_link");

  EXPECT_FALSE(test_support::PathExists(DesktopLink()));
  const LinkInfo product = ReadLink(StartMenuFolder() + ClientName + L".lnk");
  EXPECT_TRUE(product.loaded);
  EXPECT_EQ(product.target, folder + L"koviMirovue.exe");
}

}  // namespace
