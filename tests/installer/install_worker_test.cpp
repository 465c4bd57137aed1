/*
 * Tests InstallWorker on a thread of its own. A RecordingWindow keeps what the worker posts, and
 * an HTTP receiver on port 80 catches the report it uploads. Each test checks what the run leaves
 * behind: files, the uninstall list, registry values, start-menu links and the temporary archive.
 * It then reads the report. The fixture clears the product keys and the shared installed-file
 * lists before each test, and removes the keys, the start-menu folder and the temporary archive
 * afterwards.
 */
#include "installer/install_worker.h"

#include <objbase.h>
#include <shlobj.h>

#include <gtest/gtest.h>

#include "build_settings.h"
#include "common/report_cipher.h"
#include "common/text_encoding.h"
#include "installer/product_constants.h"
#include "installer/string_bundle.h"
#include "installer/uninstall_list.h"
#include "http_receiver.h"
#include "recording_window.h"
#include "registry_reader.h"
#include "standin_starter.h"
#include "temp_folder.h"
#include "test_files.h"

namespace {

std::wstring TemporaryArchive() {
  wchar_t temp[MAX_PATH] = {};
  GetTempPathW(MAX_PATH, temp);
  return std::wstring(temp) + L"resource.7z";
}

std::wstring StartMenuFolder() {
  wchar_t programs[MAX_PATH] = {};
  SHGetFolderPathW(nullptr, CSIDL_COMMON_PROGRAMS, nullptr, 0, programs);
  return std::wstring(programs) + L"\\" + ClientName + L"\\";
}

class InstallWorkerTest : public testing::Test {
 protected:
  void SetUp() override {
    DeleteProductKeys();
    InstalledFileList.clear();
    InstalledFolderList.clear();
    m_receiver = test_support::ListenOnPort80();
    ASSERT_TRUE(m_receiver);
  }
  void TearDown() override {
    DeleteProductKeys();
    test_support::ForceDeleteTree(StartMenuFolder());
    DeleteFileW(TemporaryArchive().c_str());
  }

  // Runs the worker on its own thread with a record for |installFolder|,
  // |previousFolder| and |userDataFolder|; its exit code.
  DWORD RunWorker(const std::wstring& installFolder, const std::wstring& previousFolder = L"",
                  const std::wstring& userDataFolder = L"") {
    // A heap record holds the three folders and is handed to the thread as its argument.
    auto* record = new InstallParams;
    record->installFolder = installFolder;
    record->previousFolder = previousFolder;
    record->userDataFolder = userDataFolder;
    HANDLE thread = CreateThread(nullptr, 0, InstallWorker, record, 0, nullptr);
    EXPECT_NE(thread, nullptr);
    // Waits up to 60 seconds; the thread's exit code is the worker's result.
    EXPECT_EQ(WaitForSingleObject(thread, 60000), WAIT_OBJECT_0);
    DWORD code = 0;
    GetExitCodeThread(thread, &code);
    CloseHandle(thread);
    return code;
  }

  // The decrypted report that the worker sent.
  std::string Report() {
    EXPECT_TRUE(m_receiver->WaitForRequests(1, 10000));
    const auto requests = m_receiver->requests();
    if (requests.empty()) return "";
    // The last request is read, so the newest report is the one checked.
    return DecryptWithKey(REPORT_KEY_STRING, UrlDecode(requests.back().body.c_str()));
  }

  test_support::TempFolder m_temp;
  std::unique_ptr<test_support::HttpReceiver> m_receiver;
  RecordingWindow m_window;
};

TEST_F(InstallWorkerTest, InstallsTheArchiveAndPostsEveryStep) {
  const std::wstring folder = m_temp / L"安装\\";
  ASSERT_EQ(RunWorker(folder), 0u);

  // Files, the uninstall list and the marker.
  EXPECT_EQ(test_support::ReadFileBytes(folder + L"koviMirovue.exe"),
            test_support::ReadFileBytes(STANDIN_DIR L"koviMirovue.exe"));
  // The archive holds koviMirovue.exe and a data folder, and both end up in the install folder.
  EXPECT_TRUE(GetFileAttributesW((folder + L"data").c_str()) & FILE_ATTRIBUTE_DIRECTORY);
  // The list names the file, then the folder, each by full path, in this exact text.
  EXPECT_EQ(Utf8ToWide(test_support::ReadFileBytes(folder + L"Uninstall.xml").c_str()),
            L"<Uninstall>\n\t<Internal>\n\t\t<File path=\"" + folder + L"koviMirovue.exe\" />\n\t\t<Dir path=\"" +
                folder + L"data\" />\n\t</Internal>\n</Uninstall>\n");
  EXPECT_EQ(test_support::ReadFileBytes(folder + L"source.dat"), "700001");
  EXPECT_FALSE(test_support::PathExists(TemporaryArchive()));

  // Registry and start menu.
  EXPECT_EQ(ReadRegistryValue(HKEY_CURRENT_USER, kProductKey, L"AppPath").text, folder + L'\0');
  EXPECT_EQ(ReadRegistryValue(HKEY_LOCAL_MACHINE, kUninstallKey, L"UninstallString", KEY_WOW64_32KEY).text,
            folder + L"Uninstall.exe" + L'\0');
  EXPECT_TRUE(test_support::PathExists(StartMenuFolder() + ClientName + L".lnk"));
  EXPECT_TRUE(test_support::PathExists(StartMenuFolder() + L"卸载" + ClientName + L".lnk"));

  // What the window saw, in order.
  const std::wstring extracting = GetString(L"INSTALL_2_TEXT");
  const std::wstring shortcuts = GetString(L"INSTALL_CREATE_STARTMENU_SHORTCUT_TEXT");
  const std::wstring item = GetString(L"INSTALL_1_TEXT") + L"  " + folder;
  const struct {
    UINT message;
    int percent;
    std::wstring status;
  } expected[] = {
      {WM_INSTALL_STATUS, 0, L""},         {WM_INSTALL_PROGRESS, 5, L""},
      {WM_INSTALL_STATUS, 0, extracting},  {WM_INSTALL_PROGRESS, 10, L""},
      {WM_INSTALL_STATUS, 0, L"<item>"},   {WM_INSTALL_PROGRESS, 40, L""},
      {WM_INSTALL_STATUS, 0, L"<item>"},   {WM_INSTALL_PROGRESS, 70, L""},
      {WM_INSTALL_STATUS, 0, shortcuts},   {WM_INSTALL_PROGRESS, 75, L""},
      {WM_INSTALL_STATUS, 0, shortcuts},   {WM_INSTALL_PROGRESS, 80, L""},
      {WM_INSTALL_STATUS, 0, shortcuts},   {WM_INSTALL_PROGRESS, 100, L""},
      {WM_INSTALL_FINISHED, 0, L""},
  };
  // The worker posts a status, then a progress value, for each step: 5 at the start and 10 before
  // extraction. It posts 40 and 70 for the two archive items, then 75, 80 and 100 for the shortcut
  // steps. Last comes WM_INSTALL_FINISHED with a record. Item statuses are checked only up to the
  // install folder, since the order of the items is not fixed.
  const std::vector<PostedMessage>& posted = m_window.Pump();
  ASSERT_EQ(posted.size(), std::size(expected));
  for (size_t i = 0; i < posted.size(); ++i) {
    EXPECT_EQ(posted[i].message, expected[i].message) << i;
    if (expected[i].message == WM_INSTALL_PROGRESS) {
      EXPECT_EQ(posted[i].percent, WPARAM(expected[i].percent)) << i;
    } else if (expected[i].status == L"<item>") {
      EXPECT_EQ(posted[i].status.substr(0, item.size()), item) << i;
    } else if (expected[i].message == WM_INSTALL_STATUS) {
      EXPECT_EQ(posted[i].status, expected[i].status) << i;
    }
  }
  ASSERT_TRUE(posted.back().record);
  // A result of 0 in the finished record goes with a report of success "1".
  EXPECT_EQ(posted.back().record->result, 0);
  EXPECT_NE(Report().find("\"success\":\"1\""), std::string::npos);
}

TEST_F(InstallWorkerTest, EndsAndDeletesTheEarlierFolderOnly) {
  const std::wstring previous = m_temp / L"old\\";
  const std::wstring folder = m_temp / L"new\\";
  ASSERT_TRUE(CreateDirectoryW(previous.c_str(), nullptr));
  ASSERT_TRUE(CreateDirectoryW(folder.c_str(), nullptr));
  HANDLE earlier = StartStandInAt(previous + L"koviMirovue.exe");
  HANDLE current = StartStandInAt(folder + L"other.exe");
  ASSERT_NE(earlier, nullptr);
  ASSERT_NE(current, nullptr);

  EXPECT_EQ(RunWorker(folder, previous), 0u);

  DWORD code = 0;
  GetExitCodeProcess(earlier, &code);
  // Only the process from the earlier folder must be ended, with exit code 0xFFFFFFFF; the one in
  // the new folder must still be running.
  EXPECT_EQ(code, 0xFFFFFFFFu);
  GetExitCodeProcess(current, &code);
  EXPECT_EQ(code, static_cast<DWORD>(STILL_ACTIVE));
  // The earlier folder is deleted whole, and the new one holds the install.
  EXPECT_FALSE(test_support::PathExists(previous));
  EXPECT_TRUE(test_support::PathExists(folder + L"koviMirovue.exe"));
  for (HANDLE process : {earlier, current}) {
    TerminateProcess(process, 0);
    WaitForSingleObject(process, 5000);
    CloseHandle(process);
  }
  // Reading the report also checks that one was sent on this path.
  Report();
}

TEST_F(InstallWorkerTest, FailedExtractionLeavesNoRecordsBehind) {
  // A file where the install folder's parent should be: no item can be made.
  test_support::WriteFileBytes(m_temp / L"blocker", "x");
  const std::wstring folder = m_temp / L"blocker\\inst\\";

  const DWORD result = RunWorker(folder);

  // A failure gives a nonzero result, which the finished record carries too. Nothing is recorded
  // and the temporary archive stays.
  EXPECT_NE(result, 0u);
  const std::vector<PostedMessage>& posted = m_window.Pump();
  ASSERT_FALSE(posted.empty());
  ASSERT_TRUE(posted.back().record);
  EXPECT_EQ(static_cast<DWORD>(posted.back().record->result), result);
  EXPECT_FALSE(test_support::PathExists(folder + L"Uninstall.xml"));
  EXPECT_FALSE(test_support::PathExists(folder + L"source.dat"));
  EXPECT_FALSE(ReadRegistryValue(HKEY_CURRENT_USER, kProductKey, L"AppPath").found);
  EXPECT_FALSE(test_support::PathExists(StartMenuFolder()));
  EXPECT_TRUE(test_support::PathExists(TemporaryArchive()));
  EXPECT_NE(Report().find("\"success\":\"0\""), std::string::npos);
}

TEST_F(InstallWorkerTest, ClosedWindowGetsNothing) {
  // With the flag set the worker posts nothing, yet still installs and returns 0. The flag is
  // reset before checking.
  WindowClosedFlag = 1;
  EXPECT_EQ(RunWorker(m_temp / L"inst\\"), 0u);
  WindowClosedFlag = 0;
  EXPECT_TRUE(m_window.Pump().empty());
  EXPECT_TRUE(test_support::PathExists(m_temp / L"inst\\source.dat"));
  Report();
}

DWORD ExitCodeOf(HANDLE process) {
  DWORD code = 0;
  GetExitCodeProcess(process, &code);
  return code;
}

// An install in place ends what runs there and replaces the folder, but for
// the user-data folder in use.
TEST_F(InstallWorkerTest, InstallInPlaceKeepsTheUserDataFolder) {
  const struct {
    const wchar_t* userData;  // below the temporary folder
    bool keepsUserData;
    bool keepsOtherFiles;
  } cases[] = {
      {L"inst\\UserData", true, false},
      {L"INST", true, true},  // the install folder itself: nothing is deleted
      {L"elsewhere", false, false},
  };
  // With user data inside the install folder, the user data is kept and the other files go. A
  // user-data path equal to the install folder apart from case keeps everything. User data
  // elsewhere lets the whole folder be replaced.
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "user data " << c.userData);
    // Each case has its own temp folder, so cases never see each other's files.
    test_support::TempFolder temp;
    const std::wstring folder = temp / L"inst\\";
    ASSERT_TRUE(CreateDirectoryW(folder.c_str(), nullptr));
    ASSERT_TRUE(CreateDirectoryW((folder + L"UserData").c_str(), nullptr));
    ASSERT_TRUE(CreateDirectoryW((folder + L"UserData\\sub").c_str(), nullptr));
    test_support::WriteFileBytes(folder + L"old.txt", "earlier");
    test_support::WriteFileBytes(folder + L"UserData\\sub\\notes.txt", "mine");
    HANDLE running = StartStandInAt(folder + L"koviMirovue.exe");
    ASSERT_NE(running, nullptr);

    EXPECT_EQ(RunWorker(folder, folder, temp / c.userData), 0u);

    // The product running from the folder must be ended, with exit code 0xFFFFFFFF.
    EXPECT_EQ(ExitCodeOf(running), 0xFFFFFFFFu);
    TerminateProcess(running, 0);
    CloseHandle(running);
    EXPECT_EQ(test_support::PathExists(folder + L"UserData\\sub\\notes.txt"), c.keepsUserData);
    EXPECT_EQ(test_support::PathExists(folder + L"old.txt"), c.keepsOtherFiles);
    EXPECT_EQ(test_support::ReadFileBytes(folder + L"koviMirovue.exe"),
              test_support::ReadFileBytes(STANDIN_DIR L"koviMirovue.exe"));
    EXPECT_TRUE(test_support::PathExists(folder + L"source.dat"));
    EXPECT_NE(Report().find("\"success\":\"1\""), std::string::npos);
  }
}

// Points the temporary folder of this process elsewhere while it lives.
class TemporaryFolderOverride {
 public:
  explicit TemporaryFolderOverride(const std::wstring& folder) {
    // TMP and TEMP are both saved and pointed at |folder|, since GetTempPathW reads them.
    for (const wchar_t* name : {L"TMP", L"TEMP"}) {
      wchar_t value[MAX_PATH] = {};
      GetEnvironmentVariableW(name, value, MAX_PATH);
      m_saved.emplace_back(name, value);
      SetEnvironmentVariableW(name, folder.c_str());
    }
  }
  ~TemporaryFolderOverride() {
    // An empty saved value removes the variable rather than setting it empty.
    for (const auto& saved : m_saved)
      SetEnvironmentVariableW(saved.first, saved.second.empty() ? nullptr : saved.second.c_str());
  }

 private:
  std::vector<std::pair<const wchar_t*, std::wstring>> m_saved;
};

TEST_F(InstallWorkerTest, NoTemporaryArchiveFailsBeforeExtracting) {
  const std::wstring folder = m_temp / L"inst\\";
  const std::wstring missing = m_temp / L"no-such-folder\\";
  DWORD result = 0;
  {
    TemporaryFolderOverride override(missing);
    wchar_t temp[MAX_PATH] = {};
    GetTempPathW(MAX_PATH, temp);
    // Confirms the override took effect before the worker runs.
    ASSERT_EQ(std::wstring(temp), missing);
    result = RunWorker(folder);
  }

  // When the temp folder does not exist, the worker returns -1 before extracting. It posts a
  // status and a progress, then an empty status, then the finished record with empty error text.
  EXPECT_EQ(result, static_cast<DWORD>(-1));
  const std::vector<PostedMessage>& posted = m_window.Pump();
  const UINT expected[] = {WM_INSTALL_STATUS, WM_INSTALL_PROGRESS, WM_INSTALL_STATUS, WM_INSTALL_FINISHED};
  ASSERT_EQ(posted.size(), std::size(expected));
  for (size_t i = 0; i < posted.size(); ++i) EXPECT_EQ(posted[i].message, expected[i]) << i;
  EXPECT_EQ(posted[2].status, L"");
  ASSERT_TRUE(posted.back().record);
  EXPECT_EQ(posted.back().record->result, -1);
  EXPECT_EQ(posted.back().record->errorText, L"");
  // The missing temp folder is not created. Nothing is installed, listed or registered, and the
  // failure is still reported.
  EXPECT_FALSE(test_support::PathExists(missing));
  EXPECT_FALSE(test_support::PathExists(folder + L"koviMirovue.exe"));
  EXPECT_TRUE(InstalledFileList.empty());
  EXPECT_FALSE(ReadRegistryValue(HKEY_CURRENT_USER, kProductKey, L"AppPath").found);
  EXPECT_NE(Report().find("\"success\":\"0\""), std::string::npos);
}

}  // namespace
