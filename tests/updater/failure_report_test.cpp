/*
 * Tests the update-failure report: its JSON text, its escaping, its encrypted and URL-encoded
 * body, and the POST that carries it. Before each test the fixture writes a GUID and a channel
 * marker and sets the engine's version. Expected builds the text StyledWriter should produce from
 * the values a case changes. Decrypt URL-decodes a body and decrypts it with the build's report
 * key, so a posted body can be compared with Expected.
 */
#include "updater/failure_report.h"

#include <string>

#include "build_settings.h"
#include "common/report_cipher.h"
#include "http_receiver.h"
#include "report_fixture.h"
#include "updater/machine_facts.h"
#include "updater/report_upload.h"

namespace {

const char kGuid[] = "{01234567-89AB-CDEF-0123-456789ABCDEF}";

class FailureReportTest : public ReportFixture {
 protected:
  void SetUp() override {
    WriteGuid(L"{01234567-89AB-CDEF-0123-456789ABCDEF}");
    // The explicit length keeps the NUL and the bytes after it in the marker, yet the expected
    // pccid is only 700001.
    WriteChannelMarker(std::string("700001\0tail", 11));
    m_engine.version = "2.3.0";
  }

  // The report's text as StyledWriter lays it out, member by member.
  static std::string Expected(int code, const std::string& pcguid, const std::string& pccid,
                              const std::string& pcvs, const std::string& uptovs) {
    // Members come in sorted key order with a three-space indent; success is "1" only for code 0,
    // and des, menuid, pcclient, pcvs_b, ticket and type never change.
    return "{\n"
           "   \"code\" : " + std::to_string(code) + ",\n"
           "   \"des\" : \"MOVE_FILE_FAILED\",\n"
           "   \"menuid\" : 10280,\n"
           "   \"pccid\" : \"" + pccid + "\",\n"
           "   \"pcclient\" : 11,\n"
           "   \"pcguid\" : \"" + pcguid + "\",\n"
           "   \"pcos\" : \"" + GetOsVersionString() + "\",\n"
           "   \"pcvs\" : \"" + pcvs + "\",\n"
           "   \"pcvs_b\" : \"2.2.0\",\n"
           "   \"success\" : \"" + (code == 0 ? "1" : "0") + "\",\n"
           "   \"ticket\" : -1,\n"
           "   \"type\" : 2,\n"
           "   \"uptovs\" : \"" + uptovs + "\"\n"
           "}\n";
  }

  static std::string Decrypt(const std::string& body) {
    return DecryptWithKey(REPORT_KEY_STRING, UrlDecode(body.c_str()));
  }

  UpdateEngine m_engine;
};

TEST_F(FailureReportTest, FifteenLinesInKeyOrder) {
  EXPECT_EQ(UpdateReportText(m_engine, 4001, "2.1.0"),
            Expected(4001, kGuid, "700001", "2.1.0", "2.3.0"));
}

TEST_F(FailureReportTest, SuccessOnlyForCodeZero) {
  // Every nonzero code, negative ones included, gives success "0".
  for (int code : {0, 4001, 4002, 4003, 1005, -1, -4001})
    EXPECT_EQ(UpdateReportText(m_engine, code, "2.1.0"),
              Expected(code, kGuid, "700001", "2.1.0", "2.3.0"));
}

TEST_F(FailureReportTest, MissingFactsGiveTheirDefaults) {
  // Without the written facts, pcguid falls back to N/A and pccid to an empty string.
  RemoveFacts();
  EXPECT_EQ(UpdateReportText(m_engine, 4002, ""), Expected(4002, "N/A", "", "", "2.3.0"));
}

TEST_F(FailureReportTest, StringsAreEscapedAndUtf8PassesUnchanged) {
  m_engine.version = "2.\"3\"\\x/y\t\r\n\b\f\x1B\x01\xE4\xB8\xAD";
  const std::string escaped = "2.\\\"3\\\"\\\\x/y\\t\\r\\n\\b\\f\\u001B\\u0001\xE4\xB8\xAD";
  WriteChannelMarker("ch\"1");
  EXPECT_EQ(UpdateReportText(m_engine, 4001, "1.0\\"),
            Expected(4001, kGuid, "ch\\\"1", "1.0\\\\", escaped));
}

TEST_F(FailureReportTest, EncryptedWithLineBrokenBase64) {
  const std::string body = BuildUpdateReport(m_engine, 4001, "2.1.0");
  // %0D%0A is a URL-encoded CRLF, so the Base64 text was broken into lines before URL encoding.
  EXPECT_NE(body.find("%0D%0A"), std::string::npos);
  // Only letters, digits and percent signs may remain, so every other character, Base64's + / =
  // and the line breaks included, must have been percent-encoded.
  const char kAllowed[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789%";
  EXPECT_EQ(body.find_first_not_of(kAllowed), std::string::npos);
  EXPECT_EQ(Decrypt(body), Expected(4001, kGuid, "700001", "2.1.0", "2.3.0"));
}

TEST_F(FailureReportTest, PostedToTheStatisticsEndpoint) {
  const std::unique_ptr<test_support::HttpReceiver> receiver = test_support::ListenOnPort80();
  ASSERT_TRUE(receiver) << "port 80 needs root and must be free";

  // 0 means the post went out; the request is then awaited for up to 10 s.
  EXPECT_EQ(SendUpdateReport(m_engine, 4001, "2.1.0"), 0);

  ASSERT_TRUE(receiver->WaitForRequests(1, 10000));
  const std::vector<test_support::HttpRequest> requests = receiver->requests();
  ASSERT_EQ(requests.size(), 1u);
  const test_support::HttpRequest& request = requests[0];
  EXPECT_EQ(request.method, "POST");
  EXPECT_EQ(request.target, "/log/info/uploadLog.go?type=2");
  EXPECT_EQ(request.Header("Host"), "127.0.0.1");
  EXPECT_EQ(request.Header("User-Agent"),
            "User-Agent: Mozilla / 5.0 (Windows NT 10.0; WOW64; Trident / 7.0; rv:11.0) "
            "like Gecko");
  EXPECT_EQ(request.Header("Accept-Language"), "zh-cn");
  EXPECT_EQ(request.Header("Content-Type"), "application/text;charset=UTF-8");
  // Header gives an empty string when a header is absent, so no Expect header may be sent.
  EXPECT_EQ(request.Header("Expect"), "");
  // The declared length must equal the body the receiver kept.
  EXPECT_EQ(request.Header("Content-Length"), std::to_string(request.body.size()));
  EXPECT_EQ(Decrypt(request.body), Expected(4001, kGuid, "700001", "2.1.0", "2.3.0"));
}

TEST_F(FailureReportTest, NothingListeningGivesMinusOne) {
  // With no receiver on port 80 the post gets -1.
  EXPECT_EQ(PostReport("body"), -1);
}

}  // namespace
