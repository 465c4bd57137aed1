/*
 * Tests DownloadToFile, DownloadToMemory, SetUseSystemProxy and DownloadRequest against an
 * HttpReceiver on a free local port. Answers are built as raw byte pieces framed by
 * Content-Length, chunked encoding or connection close. A parameterized suite runs each answer
 * case through both download calls. The cancellation tests hold the server after the first chunk
 * so that a second thread can set the cancel flag mid-transfer. The fixture turns the system proxy
 * off in SetUp and back on in TearDown.
 */
#include "updater/downloader.h"

#include <windows.h>

#include <numeric>
#include <ostream>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "http_receiver.h"
#include "temp_folder.h"
#include "test_files.h"
#include "updater/download_request.h"
#include "updater/report_upload.h"

namespace {

using test_support::HttpReceiver;
using test_support::ReadFileBytes;
using test_support::TempFolder;

const unsigned kWaitMs = 20000;  // a guard against a hung test, not a timing check

// kLength sends Content-Length, kChunked uses chunked transfer encoding, and kClose sends neither,
// so the body ends when the connection closes.
enum class Framing { kLength, kChunked, kClose };

// Bytes vary with their position, so a dropped, doubled or misplaced piece changes the content;
// the i / 251 term keeps the pattern from repeating every 256 bytes.
std::string Body(size_t size) {
  std::string body(size, '\0');
  for (size_t i = 0; i < size; ++i) body[i] = static_cast<char>(i * 7 + i / 251);
  return body;
}

// Every answer closes the connection, which close-delimited framing needs to end its body;
// |headers| must end each line in CRLF, and the blank line ends the head.
std::string Head(const std::string& status, const std::string& headers) {
  return "HTTP/1.1 " + status + "\r\n" + headers + "Connection: close\r\n\r\n";
}

// Each chunk is prefixed by its size in hex: 20000 bytes with piece 5000 give four chunks headed
// 1388, then the terminating zero chunk; an empty body gives only the terminator.
std::string ChunkedEncoding(const std::string& body, size_t piece) {
  std::string text;
  char size[16];
  for (size_t at = 0; at < body.size(); at += piece) {
    const std::string part = body.substr(at, piece);
    snprintf(size, sizeof size, "%zx\r\n", part.size());
    text += size + part + "\r\n";
  }
  return text + "0\r\n\r\n";
}

// |body| answered with |status| and |framing|, sent in pieces of 5000 bytes.
std::vector<std::string> Answer(const std::string& status, Framing framing,
                                const std::string& body) {
  const std::string length = "Content-Length: " + std::to_string(body.size()) + "\r\n";
  // A chunked answer goes as one piece; the others send the head, then the body in 5000-byte
  // pieces, so an empty body sends the head alone.
  if (framing == Framing::kChunked)
    return {Head(status, "Transfer-Encoding: chunked\r\n") + ChunkedEncoding(body, 5000)};
  std::vector<std::string> pieces{Head(status, framing == Framing::kLength ? length : "")};
  for (size_t at = 0; at < body.size(); at += 5000) pieces.push_back(body.substr(at, 5000));
  return pieces;
}

// What the progress callback saw, one entry per call.
struct Chunks {
  // sizes holds each call's chunk_bytes and lengths its content_length, in call order.
  std::vector<int32_t> sizes;
  std::vector<uint32_t> lengths;

  size_t Total() const { return std::accumulate(sizes.begin(), sizes.end(), size_t{0}); }
};

// Matches the progress callback's signature; |context| carries the Chunks pointer cast to
// uintptr_t, and the return value is always 0.
int RecordChunk(int32_t chunk_bytes, uint32_t content_length, uintptr_t context) {
  Chunks* chunks = reinterpret_cast<Chunks*>(context);
  chunks->sizes.push_back(chunk_bytes);
  chunks->lengths.push_back(content_length);
  return 0;
}

// A port on 127.0.0.1 that nothing listens on.
unsigned short ClosedPort() {
  // Port 0 makes the probe take a free port; the probe closes when the function returns, leaving
  // nothing on that port.
  HttpReceiver probe(0);
  return probe.port();
}

std::wstring UrlOn(unsigned short port, const wchar_t* path) {
  return L"http://127.0.0.1:" + std::to_wstring(port) + path;
}

class DownloaderTest : public testing::Test {
 protected:
  void SetUp() override {
    SetUseSystemProxy(false);  // 127.0.0.1 directly, whatever the prefix's proxy
    // Fails early when the receiver could not bind a free port.
    ASSERT_TRUE(m_server.listening());
  }
  void TearDown() override { SetUseSystemProxy(true); }

  std::wstring Url(const wchar_t* path) const { return UrlOn(m_server.port(), path); }

  // Runs |download| on a thread of its own and sets its cancel flag once the
  // server holds back the rest of a 3-chunk body; then lets the server go on.
  template <typename Download>
  int CancelMidTransfer(Download download) {
    // Piece 0 is the head plus the first kDownloadChunkBytes of the body, and piece 1 is the other
    // two chunks; hold_before 1 stops the server after piece 0 until Release().
    m_server.SetAnswer({Answer("200 OK", Framing::kLength, m_slowBody)[0] +
                            m_slowBody.substr(0, kDownloadChunkBytes),
                        m_slowBody.substr(kDownloadChunkBytes)},
                       1);
    DownloadCancelFlag cancel{0};
    int result = 0;
    // result and cancel are captured by reference; the join below keeps both alive until the
    // worker ends.
    std::thread worker([&] { result = download(&cancel); });
    EXPECT_TRUE(m_server.WaitUntilHeld(kWaitMs));
    // Set while the server still holds the rest, so the flag is already 1 when more bytes can
    // arrive.
    cancel = 1;
    m_server.Release();
    worker.join();
    return result;
  }

  // Port 0 gives each test a free port, read back through port().
  HttpReceiver m_server{0};
  TempFolder m_folder;
  // Three chunks long, so holding after the first still leaves two chunks during which the
  // download can stop.
  const std::string m_slowBody = Body(3 * kDownloadChunkBytes);
};

struct AnswerCase {
  const char* name;
  const char* status;
  Framing framing;
  size_t bodySize;

  // Any 2xx status counts as delivered; among the cases only NotFound is not.
  bool Delivered() const { return status[0] == '2'; }
  // Without Content-Length the callback is expected to be told 0 as the content length.
  uint32_t ReportedLength() const { return framing == Framing::kLength ? bodySize : 0; }
};

// gtest prints a case by its name in failure messages.
void PrintTo(const AnswerCase& answer, std::ostream* out) { *out << answer.name; }

// MoreThanTwoChunks is 1000 bytes over two chunks, so at least three callback calls are needed.
const AnswerCase kAnswerCases[] = {
    {"EmptyBody", "200 OK", Framing::kLength, 0},
    {"NotFound", "404 Not Found", Framing::kLength, 9},
    {"NoLengthCloseDelimited", "200 OK", Framing::kClose, 20000},
    {"NoLengthChunked", "200 OK", Framing::kChunked, 20000},
    {"MoreThanTwoChunks", "200 OK", Framing::kLength, 2 * kDownloadChunkBytes + 1000},
};

class DownloadAnswerTest : public DownloaderTest,
                           public testing::WithParamInterface<AnswerCase> {
 protected:
  void SetUp() override {
    DownloaderTest::SetUp();
    // m_body is a member built from the same parameter, so it already holds this case's body here.
    m_server.SetAnswer(Answer(GetParam().status, GetParam().framing, m_body));
  }

  const std::string m_body = Body(GetParam().bodySize);
};

TEST_P(DownloadAnswerTest, ToFileWritesTheBodyOrLeavesAnEmptyFile) {
  const std::wstring path = m_folder / L"file.bin";
  Chunks chunks;
  DownloadCancelFlag cancel{1};  // set before the call: the call clears it
  const int result = DownloadToFile(Url(L"/file").c_str(), path.c_str(), RecordChunk,
                                    reinterpret_cast<uintptr_t>(&chunks), &cancel, true);
  // A non-2xx answer must give 0, an empty file and no callback call.
  if (!GetParam().Delivered()) {
    EXPECT_EQ(result, 0);
    EXPECT_EQ(ReadFileBytes(path), "");
    EXPECT_TRUE(chunks.sizes.empty());
    return;
  }
  EXPECT_EQ(result, 1);
  EXPECT_EQ(ReadFileBytes(path), m_body);
  EXPECT_EQ(chunks.Total(), m_body.size());
  // No call may pass more than kDownloadChunkBytes, so at least size / kDownloadChunkBytes rounded
  // up calls are needed: three for MoreThanTwoChunks, none for an empty body.
  EXPECT_GE(chunks.sizes.size(), (m_body.size() + kDownloadChunkBytes - 1) / kDownloadChunkBytes);
  for (int32_t size : chunks.sizes) {
    EXPECT_GT(size, 0);
    EXPECT_LE(size, kDownloadChunkBytes);
  }
  for (uint32_t length : chunks.lengths) EXPECT_EQ(length, GetParam().ReportedLength());
}

TEST_P(DownloadAnswerTest, ToMemoryAppendsTheBody) {
  std::string output = "kept:";
  const int result = DownloadToMemory(Url(L"/memory").c_str(), &output, nullptr);
  // DownloadToMemory gives 0 on success and -1 on failure, unlike DownloadToFile's 1 and 0.
  EXPECT_EQ(result, GetParam().Delivered() ? 0 : -1);
  // The body is appended after the existing text; on failure that text stays unchanged.
  EXPECT_EQ(output, "kept:" + (GetParam().Delivered() ? m_body : std::string()));
}

INSTANTIATE_TEST_SUITE_P(Answers, DownloadAnswerTest, testing::ValuesIn(kAnswerCases),
                         [](const testing::TestParamInfo<AnswerCase>& info) {
                           // Names each instance after its case, such as
                           // Answers/DownloadAnswerTest.ToMemoryAppendsTheBody/NotFound.
                           return std::string(info.param.name);
                         });

TEST_F(DownloaderTest, ToFileCancelledFromAnotherThreadKeepsTheBytesWritten) {
  const std::wstring path = m_folder / L"cancelled.bin";
  Chunks chunks;
  const int result = CancelMidTransfer([&](DownloadCancelFlag* cancel) {
    return DownloadToFile(Url(L"/slow").c_str(), path.c_str(), RecordChunk,
                          reinterpret_cast<uintptr_t>(&chunks), cancel, true);
  });
  EXPECT_EQ(result, 0);
  // Fewer bytes than the whole body arrived, and the file holds exactly the prefix that the
  // callback reported.
  EXPECT_LT(chunks.Total(), m_slowBody.size());
  EXPECT_EQ(ReadFileBytes(path), m_slowBody.substr(0, chunks.Total()));
}

TEST_F(DownloaderTest, ToMemoryCancelledFromAnotherThreadKeepsWhatArrived) {
  std::string output;
  const int result = CancelMidTransfer([&](DownloadCancelFlag* cancel) {
    return DownloadToMemory(Url(L"/slow").c_str(), &output, cancel);
  });
  // Cancellation gives -1, and output keeps a prefix of the body.
  EXPECT_EQ(result, -1);
  EXPECT_LT(output.size(), m_slowBody.size());
  EXPECT_EQ(output, m_slowBody.substr(0, output.size()));
}

TEST_F(DownloaderTest, ToFileCreatesMissingFoldersFirst) {
  const std::string body = Body(100);
  m_server.SetAnswer(Answer("200 OK", Framing::kLength, body));
  // Neither new nor new\deeper exists yet below m_folder.
  const std::wstring path = m_folder / L"new\\deeper\\file.bin";
  EXPECT_EQ(DownloadToFile(Url(L"/deep").c_str(), path.c_str(), nullptr, 0, nullptr, false), 1);
  EXPECT_EQ(ReadFileBytes(path), body);
}

TEST_F(DownloaderTest, ToFileThatCannotBeCreatedMakesNoRequest) {
  // A path naming an existing folder cannot be opened as a file, so the call must fail before any
  // request reaches the server.
  const std::wstring path = m_folder.path();  // a folder, not a file
  EXPECT_EQ(DownloadToFile(Url(L"/none").c_str(), path.c_str(), nullptr, 0, nullptr, true), 0);
  EXPECT_TRUE(m_server.requests().empty());
}

TEST_F(DownloaderTest, UnreachablePortFailsBothWays) {
  const std::wstring url = UrlOn(ClosedPort(), L"/closed");
  const std::wstring path = m_folder / L"closed.bin";
  // The file call gives 0 and still leaves an empty file; the memory call gives -1 and leaves
  // output unchanged.
  EXPECT_EQ(DownloadToFile(url.c_str(), path.c_str(), nullptr, 0, nullptr, true), 0);
  EXPECT_EQ(ReadFileBytes(path), "");
  std::string output = "kept:";
  EXPECT_EQ(DownloadToMemory(url.c_str(), &output, nullptr), -1);
  EXPECT_EQ(output, "kept:");
}

TEST(SetUseSystemProxyTest, ChoosesTheAccessType) {
  SetUseSystemProxy(false);
  // false selects direct access and true the system's preconfigured proxy settings, through the
  // global InternetAccessType.
  EXPECT_EQ(InternetAccessType, static_cast<DWORD>(INTERNET_OPEN_TYPE_DIRECT));
  SetUseSystemProxy(true);
  EXPECT_EQ(InternetAccessType, static_cast<DWORD>(INTERNET_OPEN_TYPE_PRECONFIG));
}

TEST_F(DownloaderTest, RequestOpensReadsAndCloses) {
  const std::string body = Body(10000);
  m_server.SetAnswer(Answer("200 OK", Framing::kLength, body));
  DownloadRequest request;
  // The second argument comes back as reload(), read as false just below.
  request.Open(Url(L"/request").c_str(), false);
  EXPECT_FALSE(request.reload());
  ASSERT_NE(request.internet(), nullptr);
  ASSERT_NE(request.request(), nullptr);
  EXPECT_TRUE(request.IsStatusOk());
  EXPECT_EQ(request.GetContentLength(), body.size());
  std::string read;
  char buffer[kDownloadChunkBytes];
  // Reads until ReadChunk returns 0 at the end of the body, or -1 on failure.
  for (int count; (count = request.ReadChunk(buffer)) > 0;) read.append(buffer, count);
  EXPECT_EQ(read, body);
  // Close resets both handles to null.
  request.Close();
  EXPECT_EQ(request.request(), nullptr);
  EXPECT_EQ(request.internet(), nullptr);
}

TEST_F(DownloaderTest, RequestWithTimeoutReloadsAndSetsTheConnectTimeout) {
  DownloadRequest request;
  request.OpenWithTimeout(Url(L"/timeout").c_str());
  EXPECT_TRUE(request.reload());
  DWORD timeout = 0, size = sizeof timeout;
  ASSERT_TRUE(InternetQueryOptionW(request.internet(), INTERNET_OPTION_CONNECT_TIMEOUT, &timeout,
                                   &size));
  // OpenWithTimeout puts an 80000 ms connect timeout on the internet handle.
  EXPECT_EQ(timeout, 80000u);
  EXPECT_NE(request.request(), nullptr);
}

TEST_F(DownloaderTest, RequestWithoutUrlHandleFailsItsCalls) {
  DownloadRequest request;
  // Nothing listens on that port, so the session handle opens but the URL handle stays null.
  request.Open(UrlOn(ClosedPort(), L"/closed").c_str(), true);
  EXPECT_NE(request.internet(), nullptr);
  EXPECT_EQ(request.request(), nullptr);
  EXPECT_TRUE(request.IsStatusOk());  // no status to query
  EXPECT_EQ(request.GetContentLength(), 0u);
  char buffer[kDownloadChunkBytes];
  // A read without a URL handle gives -1.
  EXPECT_EQ(request.ReadChunk(buffer), -1);
}

// 204 is a 2xx status and still not OK here: 200 and 203 pass, 204 and 404 fail.
TEST_F(DownloaderTest, RequestStatusOkOnlyFrom200To203) {
  const struct {
    const char* status;
    bool ok;
  } kStatuses[] = {{"200 OK", true}, {"203 Non-Authoritative Information", true},
                   {"204 No Content", false}, {"404 Not Found", false}};
  for (const auto& status : kStatuses) {
    // Each round sets a new answer, and the receiver answers every later connection with it.
    m_server.SetAnswer({Head(status.status, "Content-Length: 0\r\n")});
    DownloadRequest request;
    request.Open(Url(L"/status").c_str(), true);
    EXPECT_EQ(request.IsStatusOk(), status.ok) << status.status;
  }
}

}  // namespace
