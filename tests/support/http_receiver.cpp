/*
 * A loopback HTTP server for tests. The constructor listens and starts Serve, which handles one
 * connection at a time: it reads a request up to its Content-Length, sends the configured answer
 * pieces and stores the parsed request. SetAnswer can hold the reply before one piece; the serving
 * thread then blocks in Hold until Release or destruction, so a test can see a half-sent answer
 * through WaitUntilHeld. All shared state is guarded by m_mutex, and two condition variables wake
 * the waiters for holds and for requests. The destructor sets m_stopping, wakes any hold, closes
 * the listening socket to end accept, and joins the thread.
 */
#include "http_receiver.h"

#include <winsock2.h>
#include <ws2tcpip.h>

#include <algorithm>
#include <cctype>
#include <chrono>

namespace test_support {
namespace {

// The default answer, sent until SetAnswer replaces it: an empty 200 that closes the connection.
const char kEmptyOk[] = "HTTP/1.1 200 OK\r\nContent-Length: 0\r\nConnection: close\r\n\r\n";

std::string Lower(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return text;
}

std::string Trim(const std::string& text) {
  size_t begin = text.find_first_not_of(" \t");
  size_t end = text.find_last_not_of(" \t");
  // A value that is all blanks gives an empty string; "  5 " gives "5".
  return begin == std::string::npos ? std::string() : text.substr(begin, end - begin + 1);
}

// Parses the request line and headers of |head| (without the blank line).
HttpRequest ParseHead(const std::string& head) {
  HttpRequest request;
  size_t line_end = head.find("\r\n");
  std::string first = head.substr(0, line_end);
  // The method ends at the first space and the version starts after the last, so the target keeps
  // any spaces inside it.
  size_t a = first.find(' '), b = first.rfind(' ');
  request.method = first.substr(0, a);
  request.target = first.substr(a + 1, b - a - 1);
  request.version = first.substr(b + 1);
  // Each pass starts after the previous CRLF. The last header runs to the end because the head has
  // no blank line, and lines without a colon are skipped.
  while (line_end != std::string::npos) {
    size_t start = line_end + 2;
    line_end = head.find("\r\n", start);
    std::string line = head.substr(start, line_end == std::string::npos ? std::string::npos
                                                                        : line_end - start);
    size_t colon = line.find(':');
    if (colon != std::string::npos)
      request.headers.emplace_back(line.substr(0, colon), Trim(line.substr(colon + 1)));
  }
  return request;
}

}  // namespace

// Case-insensitive; the first match wins, and the result is empty when the header is absent.
std::string HttpRequest::Header(const std::string& name) const {
  for (const auto& header : headers)
    if (Lower(header.first) == Lower(name)) return header.second;
  return {};
}

HttpReceiver::HttpReceiver(unsigned short port) : m_answer{kEmptyOk} {
  WSADATA data;
  WSAStartup(MAKEWORD(2, 2), &data);
  SOCKET s = socket(AF_INET, SOCK_STREAM, IPPROTO_TCP);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_port = htons(port);
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  if (s == INVALID_SOCKET || bind(s, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
      listen(s, 8) != 0) {
    if (s != INVALID_SOCKET) closesocket(s);
    return;
  }
  int size = sizeof address;
  // Reads back the bound port, so a port the system chose (port 0) is known.
  getsockname(s, reinterpret_cast<sockaddr*>(&address), &size);
  m_port = ntohs(address.sin_port);
  m_socket = static_cast<unsigned>(s);
  m_thread = std::thread(&HttpReceiver::Serve, this);
}

HttpReceiver::~HttpReceiver() {
  // The flag is set under the mutex before the socket is closed, so Serve sees it when accept
  // fails. WSACleanup pairs with WSAStartup even when listening failed.
  if (listening()) {
    {
      std::lock_guard<std::mutex> lock(m_mutex);
      m_stopping = true;
    }
    m_holdChanged.notify_all();
    closesocket(m_socket);  // ends the blocking accept
    m_thread.join();
  }
  WSACleanup();
}

void HttpReceiver::Serve() {
  for (;;) {
    SOCKET connection = accept(m_socket, nullptr, nullptr);
    if (connection == INVALID_SOCKET) {
      std::lock_guard<std::mutex> lock(m_mutex);
      if (m_stopping) return;
      // An accept failure without a stop is retried.
      continue;
    }
    HandleConnection(static_cast<unsigned>(connection));
    closesocket(connection);
  }
}

void HttpReceiver::HandleConnection(unsigned connection) {
  // A client that stalls ends the read after 5 seconds instead of blocking Serve.
  DWORD timeout_ms = 5000;
  setsockopt(connection, SOL_SOCKET, SO_RCVTIMEO, reinterpret_cast<const char*>(&timeout_ms),
             sizeof timeout_ms);
  std::string data;
  char chunk[4096];
  size_t head_end = std::string::npos;
  size_t body_length = 0;
  for (;;) {
    // The head is parsed once, when the blank line first shows up; Content-Length then says how
    // many body bytes to wait for.
    if (head_end == std::string::npos && (head_end = data.find("\r\n\r\n")) != std::string::npos) {
      std::string length = ParseHead(data.substr(0, head_end)).Header("Content-Length");
      body_length = length.empty() ? 0 : std::stoul(length);
    }
    // For example, with head_end 100 and Content-Length 10 the loop stops once data holds 114
    // bytes.
    if (head_end != std::string::npos && data.size() >= head_end + 4 + body_length) break;
    int got = recv(connection, chunk, sizeof chunk, 0);
    if (got <= 0) break;
    data.append(chunk, got);
  }
  // The peer closed or timed out before a full head arrived, so nothing is recorded.
  if (head_end == std::string::npos) return;
  HttpRequest request = ParseHead(data.substr(0, head_end));
  request.body = data.substr(head_end + 4, body_length);
  // The request is recorded only after the answer, so WaitForRequests returns after the reply was
  // sent or its hold ended.
  SendAnswer(connection);
  std::lock_guard<std::mutex> lock(m_mutex);
  m_requests.push_back(std::move(request));
  m_arrived.notify_all();
}

void HttpReceiver::SendAnswer(unsigned connection) {
  std::vector<std::string> pieces;
  size_t hold_before;
  {
    std::lock_guard<std::mutex> lock(m_mutex);
    pieces = m_answer;
    // After Release, SIZE_MAX turns holding off for later connections until SetAnswer resets it.
    hold_before = m_released ? SIZE_MAX : m_holdBefore;
  }
  for (size_t i = 0; i < pieces.size(); ++i) {
    // False means the receiver is stopping, and the remaining pieces are not sent.
    if (i == hold_before && !Hold()) return;
    send(connection, pieces[i].data(), static_cast<int>(pieces[i].size()), 0);
  }
}

bool HttpReceiver::Hold() {
  std::unique_lock<std::mutex> lock(m_mutex);
  // m_held wakes WaitUntilHeld through the same condition variable that Release uses.
  m_held = true;
  m_holdChanged.notify_all();
  m_holdChanged.wait(lock, [&] { return m_released || m_stopping; });
  return !m_stopping;
}

void HttpReceiver::SetAnswer(std::vector<std::string> pieces, size_t hold_before) {
  std::lock_guard<std::mutex> lock(m_mutex);
  m_answer = std::move(pieces);
  m_holdBefore = hold_before;
  // Clears both flags, so the new answer's hold applies from the start.
  m_held = m_released = false;
}

bool HttpReceiver::WaitUntilHeld(unsigned timeout_ms) {
  std::unique_lock<std::mutex> lock(m_mutex);
  // True if a hold began within the timeout; m_held stays set until the next SetAnswer.
  return m_holdChanged.wait_for(lock, std::chrono::milliseconds(timeout_ms), [&] { return m_held; });
}

void HttpReceiver::Release() {
  {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_released = true;
  }
  m_holdChanged.notify_all();
}

bool HttpReceiver::WaitForRequests(size_t count, unsigned timeout_ms) {
  std::unique_lock<std::mutex> lock(m_mutex);
  return m_arrived.wait_for(lock, std::chrono::milliseconds(timeout_ms),
                            [&] { return m_requests.size() >= count; });
}

std::vector<HttpRequest> HttpReceiver::requests() const {
  std::lock_guard<std::mutex> lock(m_mutex);
  // A copy taken under the lock, so the caller can read it while the thread keeps adding.
  return m_requests;
}

std::unique_ptr<HttpReceiver> ListenOnPort80() {
  // Retries port 80 every 500 ms for up to 60 seconds, and returns null if it never frees.
  for (int attempt = 0; attempt < 120; ++attempt) {
    auto receiver = std::make_unique<HttpReceiver>(80);
    if (receiver->listening()) return receiver;
    receiver.reset();
    Sleep(500);
  }
  return nullptr;
}

}  // namespace test_support
