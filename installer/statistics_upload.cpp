/*
 * Sends one report to the statistics service over WinINet. It opens a session, then a connection
 * to the build's host, then a POST request, in that order. Each is held by an InternetHandle so it
 * closes on every return, and the first step that fails returns its Win32 error.
 */
#include "installer/statistics_upload.h"

#include <windows.h>
#include <wininet.h>

#include "build_settings.h"
#include "common/internet_handle.h"

namespace {

const wchar_t kAgent[] = L"KOVIHTTP 5.0";
const wchar_t kContentType[] = L"Content-Type: text/plain";

std::wstring ReportObject() {
  return L"/log/info/uploadLog.go?type=" + std::to_wstring(kStatisticsReportType);
}

// Set on the request itself: not every WinINet passes a session's time-outs on.
void SetTimeouts(HINTERNET request) {
  const struct {
    DWORD option;
    DWORD ms;
  } timeouts[] = {{INTERNET_OPTION_CONNECT_TIMEOUT, kReportConnectTimeoutMs},
                  {INTERNET_OPTION_SEND_TIMEOUT, kReportSendTimeoutMs},
                  {INTERNET_OPTION_RECEIVE_TIMEOUT, kReportReceiveTimeoutMs}};
  // Each option is applied to the request handle. The results are not checked, so an option the
  // request refuses leaves that stage with the value it already had.
  for (auto timeout : timeouts) InternetSetOptionW(request, timeout.option, &timeout.ms, sizeof(timeout.ms));
}

}  // namespace

int PostStatisticsReport(const std::string& body) {
  InternetHandle internet(
      InternetOpenW(kAgent, INTERNET_OPEN_TYPE_PRECONFIG, nullptr, nullptr, 0));
  if (!internet) return static_cast<int>(GetLastError());
  InternetHandle connection(InternetConnectW(internet.get(), STATISTICS_HOST_W,
                                             INTERNET_DEFAULT_HTTP_PORT, nullptr, nullptr,
                                             INTERNET_SERVICE_HTTP, 0, 1));
  if (!connection) return static_cast<int>(GetLastError());
  const wchar_t* acceptTypes[] = {L"*/*", nullptr};
  InternetHandle request(HttpOpenRequestW(connection.get(), L"POST", ReportObject().c_str(),
                                          nullptr, nullptr, acceptTypes, 0, 1));
  if (!request) return static_cast<int>(GetLastError());
  SetTimeouts(request.get());
  // The copy gives the send call a writable buffer. An empty body is passed as null with length 0.
  std::string data = body;
  if (!HttpSendRequestW(request.get(), kContentType, static_cast<DWORD>(wcslen(kContentType)),
                        data.empty() ? nullptr : &data[0], static_cast<DWORD>(data.size())))
    return static_cast<int>(GetLastError());
  return 0;
}
