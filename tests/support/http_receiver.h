// A minimal HTTP receiver on 127.0.0.1 for tests of the statistics upload
// and the downloader: it accepts connections on a background thread, answers
// each request with "200 OK" and an empty body (or the answer that the test
// set), closes the connection and keeps what it received.
#pragma once

#include <condition_variable>
#include <memory>
#include <cstddef>
#include <cstdint>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace test_support {

struct HttpRequest {
  std::string method;                         // "POST"
  std::string target;                         // "/log/info/uploadLog.go?type=2"
  std::string version;                        // "HTTP/1.1"
  std::vector<std::pair<std::string, std::string>> headers;  // in arrival order
  std::string body;

  // The value of the first header named |name| (case-insensitive), or "".
  std::string Header(const std::string& name) const;
};

class HttpReceiver {
 public:
  // Listens on 127.0.0.1:|port| (0: a free port, see port());
  // listening() tells whether the bind worked.
  explicit HttpReceiver(unsigned short port = 80);
  ~HttpReceiver();
  HttpReceiver(const HttpReceiver&) = delete;
  HttpReceiver& operator=(const HttpReceiver&) = delete;

  bool listening() const { return m_socket != ~0u; }
  // The port listened on; 0 when not listening.
  unsigned short port() const { return m_port; }

  // Answers the following requests with |pieces|, raw bytes (status line,
  // headers, body) sent one after another. With |hold_before| below
  // pieces.size(), the first answer stops before that piece until Release().
  void SetAnswer(std::vector<std::string> pieces, size_t hold_before = SIZE_MAX);
  // Waits up to |timeout_ms| until an answer is held; true when one is.
  bool WaitUntilHeld(unsigned timeout_ms);
  // Lets the held answer go on; later answers are not held.
  void Release();

  // Waits up to |timeout_ms| for at least |count| requests; true when they came.
  bool WaitForRequests(size_t count, unsigned timeout_ms);

  std::vector<HttpRequest> requests() const;

 private:
  void Serve();
  void HandleConnection(unsigned connection);
  // Sends the answer's pieces to |connection|, holding where SetAnswer said.
  void SendAnswer(unsigned connection);
  // Waits until Release() or the destructor; false when stopping.
  bool Hold();

  unsigned m_socket = ~0u;
  unsigned short m_port = 0;
  bool m_stopping = false;
  std::vector<std::string> m_answer;
  size_t m_holdBefore = SIZE_MAX;
  bool m_held = false;
  bool m_released = false;
  std::condition_variable m_holdChanged;
  std::thread m_thread;
  mutable std::mutex m_mutex;
  std::condition_variable m_arrived;
  std::vector<HttpRequest> m_requests;
};

// A receiver on 127.0.0.1:80 for tests of the statistics upload; waits up to
// a minute while another process on this machine still holds the port. Null
// when it never frees (or the port needs rights this process lacks).
std::unique_ptr<HttpReceiver> ListenOnPort80();

}  // namespace test_support
