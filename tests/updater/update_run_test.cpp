// The real updater.exe under Wine, run from a temporary install folder with
// a configuration and prepared files written here, against the product
// stand-in; its boxes are answered with clicks where the skins put the
// buttons, and its report is caught on 127.0.0.1:80.
#include <windows.h>

#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "build_settings.h"
#include "common/report_cipher.h"
#include "common/text_encoding.h"
#include "http_receiver.h"
#include "product_watchdog.h"
#include "report_fixture.h"
#include "temp_folder.h"
#include "test_files.h"
#include "updater/machine_facts.h"
#include "updater/product_process.h"
#include "updater_driver.h"

namespace {

using test_support::PathExists;
using test_support::ReadFileBytes;
using test_support::WriteFileBytes;
using updater_e2e::PollUntil;
using updater_e2e::UpdaterDriver;

constexpr wchar_t kGuid[] = L"{6F1C2A3B-4D5E-4F60-8172-93A4B5C6D7E8}";
constexpr DWORD kLimitMs = 60000;

struct Item {
  const wchar_t* name;  // below the install folder
  const char* old;      // content before the update; null: the file is new
};
const Item kItems[] = {
    {L"koviCore.dll", "old core"},
    {L"plugins\\render.dll", "old render"},
    {L"plugins\\codecs\\h265.dat", nullptr},
};
constexpr size_t kItemCount = sizeof(kItems) / sizeof(kItems[0]);

std::string NewContent(size_t i) { return "new content " + std::to_string(i); }

std::string Utf8(const std::wstring& text) { return WideToUtf8(text.c_str()); }

// The failure report as Json::StyledWriter lays out its thirteen members.
std::string ExpectedReport(int code) {
  const std::vector<std::pair<std::string, std::string>> members = {
      {"code", std::to_string(code)},     {"des", "\"MOVE_FILE_FAILED\""},
      {"menuid", "10280"},                {"pccid", "\"700001\""},
      {"pcclient", "11"},                 {"pcguid", "\"" + Utf8(kGuid) + "\""},
      {"pcos", "\"" + GetOsVersionString() + "\""}, {"pcvs", "\"2.1.0\""},
      {"pcvs_b", "\"2.2.0\""},            {"success", "\"0\""},
      {"ticket", "-1"},                   {"type", "2"},
      {"uptovs", "\"2.3.0\""}};
  std::string text = "{\n";
  for (size_t i = 0; i < members.size(); ++i)
    text += "   \"" + members[i].first + "\" : " + members[i].second +
            (i + 1 < members.size() ? ",\n" : "\n");
  return text + "}\n";
}

class UpdateRunTest : public ReportFixture {
 protected:
  void SetUp() override {
    m_receiver = test_support::ListenOnPort80();
    ASSERT_TRUE(m_receiver) << "port 80 needs root and must be free";
    ASSERT_TRUE(CopyFileW(updater_e2e::BuiltUpdaterExe().c_str(), Updater().c_str(), FALSE));
    ASSERT_TRUE(CopyFileW(updater_e2e::BuiltProductExe().c_str(), Product().c_str(), FALSE));
    WriteFileBytes(m_install / L"source.dat", "700001");
    WriteGuid(kGuid);
    CreateDirectoryW((m_install / L"plugins").c_str(), nullptr);
    CreateDirectoryW((m_install / L"cache").c_str(), nullptr);
    CreateDirectoryW(Cache().c_str(), nullptr);
    for (size_t i = 0; i < kItemCount; ++i) {
      WriteFileBytes(Prepared(i), NewContent(i));
      if (kItems[i].old) WriteFileBytes(Destination(i), kItems[i].old);
    }
  }

  void TearDown() override {
    updater_e2e::EndAllRunningFrom(Updater());
    updater_e2e::EndAllRunningFrom(Product());
    ReportFixture::TearDown();
  }

  std::wstring Updater() const { return m_install / L"updater.exe"; }
  std::wstring Product() const { return m_install / L"koviMirovue.exe"; }
  std::wstring Cache() const { return m_install / L"cache\\update"; }
  std::wstring Config() const { return Cache() + L"\\update.xml"; }
  std::wstring Destination(size_t i) const { return m_install / kItems[i].name; }
  std::wstring Prepared(size_t i) const { return Cache() + L"\\" + std::to_wstring(i) + L".new"; }

  // A configuration naming every item; without them when |files| is false.
  void WriteConfig(bool files) { WriteConfigAt(Config(), files ? ItemFiles() : FileList()); }

  // (prepared file, destination) of every item.
  using FileList = std::vector<std::pair<std::wstring, std::wstring>>;
  FileList ItemFiles() const {
    FileList files;
    for (size_t i = 0; i < kItemCount; ++i) files.emplace_back(Prepared(i), Destination(i));
    return files;
  }

  // A configuration at |config| naming |files| in order.
  static void WriteConfigAt(const std::wstring& config, const FileList& files) {
    std::string xml = "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<config>\n"
                      "  <version>2.3.0</version>\n";
    for (size_t i = 0; i < files.size(); ++i)
      xml += "  <file><url>http://127.0.0.1/" + std::to_string(i) + "</url><md5></md5><tmp>" +
             Utf8(files[i].first) + "</tmp><path>" + Utf8(files[i].second) + "</path></file>\n";
    WriteFileBytes(config, xml + "</config>\n");
  }

  // Starts the product stand-in from the install folder.
  HANDLE StartProduct() {
    HANDLE product = updater_e2e::StartProgram(Product(), L"");
    WaitForInputIdle(product, 10000);
    return product;
  }

  bool Replaced() const {
    for (size_t i = 0; i < kItemCount; ++i)
      if (!PathExists(Destination(i)) || ReadFileBytes(Destination(i)) != NewContent(i))
        return false;
    return true;
  }

  void ExpectUntouched() {
    for (size_t i = 0; i < kItemCount; ++i) {
      SCOPED_TRACE(i);
      if (kItems[i].old)
        EXPECT_EQ(ReadFileBytes(Destination(i)), kItems[i].old);
      else
        EXPECT_FALSE(PathExists(Destination(i)));
    }
  }

  void ExpectNoBackupOrScratch() {
    for (size_t i = 0; i < kItemCount; ++i) {
      EXPECT_FALSE(PathExists(Destination(i) + L".bak")) << i;
      EXPECT_FALSE(PathExists(Destination(i) + L".tmp")) << i;
    }
  }

  // The one report the updater sent, decrypted.
  void ExpectReport(int code) {
    ASSERT_TRUE(m_receiver->WaitForRequests(1, kLimitMs));
    const std::vector<test_support::HttpRequest> requests = m_receiver->requests();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(DecryptWithKey(REPORT_KEY_STRING, UrlDecode(requests[0].body.c_str())),
              ExpectedReport(code));
  }

  // Starts the updater on every item while this process holds the second
  // destination without delete sharing, so that its backup move fails after
  // the first item has been replaced. Returns the worker's failure box once
  // it shows (null if it does not); the hold ends then.
  HWND StartFailingAtTheSecondItem() {
    WriteConfig(true);
    HANDLE held = CreateFileW(Destination(1).c_str(), GENERIC_READ,
                              FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING, 0, nullptr);
    EXPECT_NE(held, INVALID_HANDLE_VALUE);
    HWND box = m_driver.Start(Updater(), Config()) ? m_driver.WaitForBox(false) : nullptr;
    CloseHandle(held);
    return box;
  }

  // Answers the worker's failure box with "确定" once it shows.
  void ConfirmFailureBox(const wchar_t* png) {
    HWND box = m_driver.WaitForBox(false);
    ASSERT_TRUE(box);
    if (png) UpdaterDriver::SaveScreenPng(box, png);
    ASSERT_TRUE(UpdaterDriver::Answer(box, L"messageboxwithlink.xml", L"btn_ok"));
  }

  std::unique_ptr<test_support::HttpReceiver> m_receiver;
  test_support::TempFolder m_install;
  UpdaterDriver m_driver;
};

TEST_F(UpdateRunTest, ReplacesTheFilesClosesAndRelaunchesTheProduct) {
  HANDLE product = StartProduct();
  WriteConfig(true);
  ASSERT_TRUE(m_driver.Start(Updater(), Config()));
  HWND window = m_driver.MainWindow();
  ASSERT_TRUE(window);
  Sleep(1000);  // waiting for the product to end: the progress page
  UpdaterDriver::SaveScreenPng(window, L"updater_progress_page.png");

  HWND question = m_driver.WaitForBox(false);
  ASSERT_TRUE(question);
  UpdaterDriver::SaveScreenPng(question, L"updater_question_box.png");
  ExpectUntouched();
  ASSERT_TRUE(UpdaterDriver::Answer(question, L"messagebox.xml", L"btn_ok"));
  EXPECT_TRUE(updater_e2e::AwaitExit(product, kLimitMs)) << "the quit message ends the product";

  ASSERT_TRUE(PollUntil([&] { return Replaced(); }, kLimitMs));
  Sleep(500);
  UpdaterDriver::SaveScreenPng(window, L"updater_completed_page.png");
  EXPECT_TRUE(PollUntil([&] { return FindProcessByPath(Product()) != 0; }, kLimitMs))
      << "relaunched";
  EXPECT_TRUE(m_driver.WaitForExit(kLimitMs));
  EXPECT_TRUE(Replaced());
  ExpectNoBackupOrScratch();
  EXPECT_TRUE(PathExists(Cache()));
  EXPECT_TRUE(m_receiver->requests().empty()) << "no report after success";
}

TEST_F(UpdateRunTest, DeclinedCloseMovesNothingAndReportsBeforeTheProcessEnds) {
  HANDLE product = StartProduct();
  WriteConfig(true);
  ASSERT_TRUE(m_driver.Start(Updater(), Config()));

  HWND question = m_driver.WaitForBox(false);
  ASSERT_TRUE(question);
  ASSERT_TRUE(UpdaterDriver::Answer(question, L"messagebox.xml", L"btn_no"));
  ConfirmFailureBox(L"updater_update_failed_box.png");

  ExpectReport(4002);
  EXPECT_TRUE(m_driver.WaitForExit(kLimitMs));
  ExpectUntouched();
  EXPECT_FALSE(PathExists(Cache()));
  EXPECT_EQ(WaitForSingleObject(product, 0), static_cast<DWORD>(WAIT_TIMEOUT)) << "left running";
  CloseHandle(product);
}

TEST_F(UpdateRunTest, ProductThatWillNotEndFailsAfterEveryAttempt) {
  updater_e2e::ProductWatchdog watchdog(Product());
  ASSERT_TRUE(PollUntil([&] { return FindProcessByPath(Product()) != 0; }, kLimitMs));
  WriteConfig(true);
  ASSERT_TRUE(m_driver.Start(Updater(), Config()));

  HWND question = m_driver.WaitForBox(false);
  ASSERT_TRUE(question);
  ASSERT_TRUE(UpdaterDriver::Answer(question, L"messagebox.xml", L"btn_ok"));

  // The window's error box and the worker's failure box show together;
  // closing the window's box ends the message loop, yet the process waits
  // for the worker's box, rollback, cache deletion and report.
  HWND error = m_driver.WaitForBox(true);
  ASSERT_TRUE(error);
  UpdaterDriver::SaveScreenPng(error, L"updater_exit_failed_box.png");
  ASSERT_TRUE(m_driver.WaitForBox(false));
  EXPECT_GT(watchdog.starts(), 1) << "the updater ended the product";
  ASSERT_TRUE(UpdaterDriver::Answer(error, L"messagebox.xml", L"btn_close"));
  EXPECT_TRUE(m_driver.Running());
  ConfirmFailureBox(nullptr);

  ExpectReport(4003);
  EXPECT_TRUE(m_driver.WaitForExit(kLimitMs));
  ExpectUntouched();
  EXPECT_FALSE(PathExists(Cache()));
}

TEST_F(UpdateRunTest, MoveThatFailsPartWayIsRolledBackAndReported) {
  // The answer to the report waits, so that the files can be looked at
  // while the report is being sent.
  m_receiver->SetAnswer({"HTTP/1.1 200 OK\r\nContent-Length: 0\r\n\r\n"}, 0);
  HWND box = StartFailingAtTheSecondItem();
  ASSERT_TRUE(box);
  EXPECT_EQ(ReadFileBytes(Destination(0)), NewContent(0)) << "replaced before the failure";
  EXPECT_EQ(ReadFileBytes(Destination(0) + L".bak"), kItems[0].old);
  ASSERT_TRUE(UpdaterDriver::Answer(box, L"messageboxwithlink.xml", L"btn_ok"));

  ASSERT_TRUE(m_receiver->WaitUntilHeld(kLimitMs));
  {
    SCOPED_TRACE("while the report is sent: rolled back and the cache gone");
    ExpectUntouched();
    ExpectNoBackupOrScratch();
    EXPECT_FALSE(PathExists(Cache()));
    EXPECT_TRUE(m_driver.Running());
  }
  m_receiver->Release();
  ExpectReport(4001);
  EXPECT_TRUE(m_driver.WaitForExit(kLimitMs));
  ExpectUntouched();
  ExpectNoBackupOrScratch();
  EXPECT_FALSE(PathExists(Cache()));
}

// "确定" (the second button) and the close button of the configuration box.
TEST_F(UpdateRunTest, BadConfigurationAnsweredWithOkOrCloseQuitsWithoutReport) {
  WriteConfig(false);
  for (const wchar_t* button : {L"btn_no", L"btn_close"}) {
    SCOPED_TRACE(WideToUtf8(button));
    UpdaterDriver driver;
    ASSERT_TRUE(driver.Start(Updater(), Config()));
    HWND box = driver.WaitForBox(false);
    ASSERT_TRUE(box);
    ASSERT_TRUE(UpdaterDriver::Answer(box, L"messageboxwithlink.xml", button));
    EXPECT_TRUE(driver.WaitForExit(kLimitMs));
  }
  EXPECT_TRUE(m_receiver->requests().empty());
  EXPECT_EQ(FindProcessByPath(Product()), 0u) << "no relaunch";
  ExpectUntouched();
  EXPECT_TRUE(PathExists(Cache())) << "kept after a bad configuration";
}

// A later updater tells the earlier one to quit, and then waits until the
// earlier one has settled the files: here the earlier one failed part-way
// and shows its failure box, and its rollback still needs its backup.
TEST_F(UpdateRunTest, ALaterUpdaterWaitsUntilTheEarlierOneHasSettledTheFiles) {
  HWND box = StartFailingAtTheSecondItem();
  ASSERT_TRUE(box);
  ASSERT_EQ(ReadFileBytes(Destination(0) + L".bak"), kItems[0].old);

  // The later update lies outside "cache\update", which the earlier one deletes.
  const std::wstring staging = m_install / L"staging\\";
  ASSERT_TRUE(CreateDirectoryW(staging.c_str(), nullptr));
  WriteFileBytes(staging + L"core.new", "newer core");
  WriteConfigAt(staging + L"update.xml", {{staging + L"core.new", Destination(0)}});
  UpdaterDriver later;
  ASSERT_TRUE(later.Start(Updater(), staging + L"update.xml"));
  ASSERT_TRUE(later.MainWindow());
  EXPECT_FALSE(PollUntil([&] { return !PathExists(staging + L"core.new"); }, 3000))
      << "the later updater moved a file while the earlier one was at work";
  EXPECT_EQ(ReadFileBytes(Destination(0) + L".bak"), kItems[0].old);

  ASSERT_TRUE(UpdaterDriver::Answer(box, L"messageboxwithlink.xml", L"btn_ok"));
  ExpectReport(4001);
  EXPECT_TRUE(m_driver.WaitForExit(kLimitMs));
  EXPECT_TRUE(later.WaitForExit(kLimitMs)) << "done, and the product relaunched";
  EXPECT_EQ(ReadFileBytes(Destination(0)), "newer core");
  EXPECT_EQ(ReadFileBytes(Destination(1)), kItems[1].old);
  EXPECT_FALSE(PathExists(Destination(2)));
  ExpectNoBackupOrScratch();
}

// A configuration whose destinations clash is refused before the running
// product is asked about or anything moves: the first box is the failure
// box, and the product keeps running.
class ClashingDestinationTest : public UpdateRunTest,
                                public testing::WithParamInterface<const wchar_t*> {};

TEST_P(ClashingDestinationTest, IsRefusedBeforeTheProductIsClosedOrAnythingMoves) {
  HANDLE product = StartProduct();
  FileList files = ItemFiles();
  files.emplace_back(Cache() + L"\\clash.new", Destination(0) + GetParam());
  WriteFileBytes(files.back().first, "clash");
  WriteConfigAt(Config(), files);
  ASSERT_TRUE(m_driver.Start(Updater(), Config()));

  HWND box = m_driver.WaitForBox(false);
  ASSERT_TRUE(box);
  ExpectUntouched();
  for (const auto& file : files) EXPECT_TRUE(PathExists(file.first));
  ASSERT_TRUE(UpdaterDriver::Answer(box, L"messageboxwithlink.xml", L"btn_ok"));

  EXPECT_TRUE(m_driver.WaitForExit(kLimitMs));
  EXPECT_EQ(WaitForSingleObject(product, 0), static_cast<DWORD>(WAIT_TIMEOUT)) << "left running";
  CloseHandle(product);
  ExpectUntouched();
  ExpectNoBackupOrScratch();
  ExpectReport(4001);
}

INSTANTIATE_TEST_SUITE_P(Destinations, ClashingDestinationTest, testing::Values(L"", L".bak"),
                         [](const testing::TestParamInfo<const wchar_t*>& info) {
                           return std::string(*info.param ? "NamedAsABackup" : "NamedTwice");
                         });

TEST_F(UpdateRunTest, BadConfigurationIsRetriedOnceFixed) {
  WriteConfig(false);
  ASSERT_TRUE(m_driver.Start(Updater(), Config()));

  HWND box = m_driver.WaitForBox(false);
  ASSERT_TRUE(box);
  UpdaterDriver::SaveScreenPng(box, L"updater_config_failed_box.png");
  WriteConfig(true);
  ASSERT_TRUE(UpdaterDriver::Answer(box, L"messageboxwithlink.xml", L"btn_ok"));

  EXPECT_TRUE(PollUntil([&] { return FindProcessByPath(Product()) != 0; }, kLimitMs))
      << "relaunched after the update";
  EXPECT_TRUE(m_driver.WaitForExit(kLimitMs));
  EXPECT_TRUE(Replaced());
  ExpectNoBackupOrScratch();
  EXPECT_TRUE(m_receiver->requests().empty());
}

}  // namespace
