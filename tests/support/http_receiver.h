// A minimal HTTP receiver on 127.0.0.1 for tests of the statistics upload:
// it accepts connections on a background thread, answers each request with
// "200 OK" and an empty body, and keeps what it received.
#pragma once

#include <condition_variable>
#include <map>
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
  // Listens on 127.0.0.1:|port|; listening() tells whether the bind worked.
  explicit HttpReceiver(unsigned short port = 80);
  ~HttpReceiver();
  HttpReceiver(const HttpReceiver&) = delete;
  HttpReceiver& operator=(const HttpReceiver&) = delete;

  bool listening() const { return m_socket != ~0u; }

  // Waits up to |timeout_ms| for at least |count| requests; true when they came.
  bool WaitForRequests(size_t count, unsigned timeout_ms);

  std::vector<HttpRequest> requests() const;

 private:
  void Serve();
  void HandleConnection(unsigned connection);

  unsigned m_socket = ~0u;
  bool m_stopping = false;
  std::thread m_thread;
  mutable std::mutex m_mutex;
  std::condition_variable m_arrived;
  std::vector<HttpRequest> m_requests;
};

}  // namespace test_support
