/*
 * Tests the install report. FormatInstallReport must give exact JSON text, and EncryptReport a
 * URL-safe body. Further tests cover the machine facts that feed the report, the GUID kept under
 * the product key, and the HTTP upload. ProductKeyTest clears the product key before and after
 * each of its tests, because GetMachineGuid reads and writes the GUID there. The upload test needs
 * a receiver listening on port 80. The last test relies on nothing listening there.
 */
#include "installer/install_report.h"

#include <gtest/gtest.h>

#include "build_settings.h"
#include "common/report_cipher.h"
#include "http_receiver.h"
#include "installer/registry_entries.h"
#include "installer/statistics_upload.h"
#include "kernel_version.h"
#include "registry_reader.h"

namespace {

// A fixed 38-character GUID, braces included, so the expected texts can spell it out.
const wchar_t kGuid[] = L"{01234567-89AB-CDEF-0123-456789ABCDEF}";

// The pcos text of the test machine: a 64-bit (WoW64) prefix.
std::string TestMachineOsText() {
  // Always the 64-bit suffix: "_1" when the kernel reports a server, "_0" otherwise.
  return KernelVersionText() + (KernelReportsServer() ? "_1_64" : "_0_64");
}

std::string Decrypt(const std::string& body) {
  // URL-decodes the body first, then decrypts it with the build's report key.
  return DecryptWithKey(REPORT_KEY_STRING, UrlDecode(body.c_str()));
}

TEST(InstallReportTest, CompactTextSortedByKey) {
  const struct {
    const char* name;
    InstallReportFacts facts;
    std::string text;
  } cases[] = {
      {"success", {true, kGuid, "10.0_0_64", L"setup.exe"},
       "{\"buildver\":\"\",\"instname\":\"setup.exe\",\"ios\":\"\",\"menuid\":10087,"
       "\"model\":\"\",\"pccid\":\"700001\","
       "\"pcguid\":\"{01234567-89AB-CDEF-0123-456789ABCDEF}\",\"pcos\":\"10.0_0_64\","
       "\"pcvs\":\"2.3.0\",\"sernum\":\"\",\"success\":\"1\",\"type\":2,\"udid\":\"\"}\n"},
      {"failure, no GUID, unreadable version", {false, L"", "_0_32", L"a\"b\\.exe"},
       "{\"buildver\":\"\",\"instname\":\"a\\\"b\\\\.exe\",\"ios\":\"\",\"menuid\":10087,"
       "\"model\":\"\",\"pccid\":\"700001\",\"pcguid\":\"\",\"pcos\":\"_0_32\","
       "\"pcvs\":\"2.3.0\",\"sernum\":\"\",\"success\":\"0\",\"type\":2,\"udid\":\"\"}\n"},
      {"non-ASCII name as UTF-8", {true, kGuid, "6.1_1_64", L"安装.exe"},
       "{\"buildver\":\"\",\"instname\":\"\xE5\xAE\x89\xE8\xA3\x85.exe\",\"ios\":\"\","
       "\"menuid\":10087,\"model\":\"\",\"pccid\":\"700001\","
       "\"pcguid\":\"{01234567-89AB-CDEF-0123-456789ABCDEF}\",\"pcos\":\"6.1_1_64\","
       "\"pcvs\":\"2.3.0\",\"sernum\":\"\",\"success\":\"1\",\"type\":2,\"udid\":\"\"}\n"},
  };
  // Keys come out sorted, with no spaces and a trailing newline. Quotes and backslashes in
  // instname are escaped, and non-ASCII names become UTF-8. An empty GUID gives an empty pcguid,
  // and pcos is copied as given.
  for (const auto& c : cases) EXPECT_EQ(FormatInstallReport(c.facts), c.text) << c.name;
}

TEST(InstallReportTest, EncryptedBodyIsUrlSafeAndDecryptsToTheText) {
  const std::string text = FormatInstallReport({true, kGuid, "10.0_0_64", L"安装.exe"});
  const std::string body = EncryptReport(text.c_str());
  // The body may hold only unreserved URL characters and percent escapes, and no encoded CR LF
  // pair.
  EXPECT_EQ(body.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"
                                   "0123456789-_.~%"),
            std::string::npos);
  EXPECT_EQ(body.find("%0D%0A"), std::string::npos);
  EXPECT_EQ(Decrypt(body), text);
}

TEST(InstallReportTest, FactsOfTheTestMachine) {
  EXPECT_EQ(GetOsText(), TestMachineOsText());
  // The installer's file name is the running program's own, here the test executable.
  EXPECT_EQ(GetInstallerFileName(), L"installer_report_test.exe");
}

// The tests below use the product key; it is cleared before and after each.
class ProductKeyTest : public testing::Test {
 protected:
  void SetUp() override { DeleteProductKeys(); }
  void TearDown() override { DeleteProductKeys(); }
};

TEST_F(ProductKeyTest, FirstReportStoresAGuidThatLaterReportsReuse) {
  const std::wstring first = GetMachineGuid();
  // 38 characters, stored as 76 bytes (two per unit, no terminator); a later call returns the same
  // value.
  EXPECT_EQ(first.size(), 38u);
  const RegistryValue stored = ReadRegistryValue(HKEY_CURRENT_USER, kProductKey, L"Guid");
  EXPECT_EQ(stored.type, static_cast<DWORD>(REG_SZ));
  EXPECT_EQ(stored.size, 76u);
  EXPECT_EQ(stored.text, first);
  EXPECT_EQ(GetMachineGuid(), first);
}

TEST_F(ProductKeyTest, GuidOfAnotherTypeIsReplacedAndAnEmptyOneKept) {
  const DWORD number = 5;
  // A Guid value that is not a string is replaced by a new string GUID. An empty string GUID is
  // kept and returned as empty.
  SetRegistryValue(kProductKey, L"Guid", REG_DWORD, &number, sizeof(number));
  const std::wstring fresh = GetMachineGuid();
  EXPECT_EQ(fresh.size(), 38u);
  EXPECT_EQ(ReadRegistryValue(HKEY_CURRENT_USER, kProductKey, L"Guid").type,
            static_cast<DWORD>(REG_SZ));
  SetRegistryValue(kProductKey, L"Guid", REG_SZ, L"", 0);
  EXPECT_EQ(GetMachineGuid(), L"");
}

TEST_F(ProductKeyTest, UploadPostsTheEncryptedReport) {
  const std::unique_ptr<test_support::HttpReceiver> receiver = test_support::ListenOnPort80();
  ASSERT_TRUE(receiver) << "port 80 needs root and must be free";
  // WriteGuid answers 1 when the value is written.
  ASSERT_EQ(WriteGuid(kGuid), 1);

  UploadInstallReport(true);

  ASSERT_TRUE(receiver->WaitForRequests(1, 10000));
  const std::vector<test_support::HttpRequest> requests = receiver->requests();
  ASSERT_EQ(requests.size(), 1u);
  const test_support::HttpRequest& request = requests[0];
  EXPECT_EQ(request.method, "POST");
  EXPECT_EQ(request.target, "/log/info/uploadLog.go?type=2");
  EXPECT_EQ(request.Header("Host"), "127.0.0.1");
  EXPECT_EQ(request.Header("User-Agent"), "KOVIHTTP 5.0");
  EXPECT_EQ(request.Header("Content-Type"), "text/plain");
  EXPECT_EQ(request.Header("Accept"), "*/*");
  // Exactly one Content-Type header must be sent, counted case-insensitively.
  int contentTypes = 0;
  for (const auto& header : request.headers)
    contentTypes += _stricmp(header.first.c_str(), "Content-Type") == 0;
  EXPECT_EQ(contentTypes, 1);
  EXPECT_EQ(Decrypt(request.body),
            "{\"buildver\":\"\",\"instname\":\"installer_report_test.exe\",\"ios\":\"\","
            "\"menuid\":10087,\"model\":\"\",\"pccid\":\"700001\","
            "\"pcguid\":\"{01234567-89AB-CDEF-0123-456789ABCDEF}\",\"pcos\":\"" +
                TestMachineOsText() +
                "\",\"pcvs\":\"2.3.0\",\"sernum\":\"\",\"success\":\"1\",\"type\":2,"
                "\"udid\":\"\"}\n");
}

TEST(StatisticsUploadTest, NobodyListeningGivesAnError) {
  // With nothing listening on port 80 the post returns nonzero.
  EXPECT_NE(PostStatisticsReport("body"), 0);
}

}  // namespace
