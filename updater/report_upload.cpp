/*
 * Sends a text report as an HTTP POST to a fixed statistics address. The URL is split into host,
 * path and port on each call. A session, a connection and a request are then opened in that order,
 * each needed by the next. The report is converted to UTF-8 and sent as the body, and the handles
 * close in reverse order when the function returns.
 */
#include "updater/report_upload.h"

#include "build_settings.h"
#include "common/internet_handle.h"
#include "updater/text_conversion.h"

// This is process-wide: every PostReport opens its session with this access type, which defaults
// to the system's configured settings.
DWORD InternetAccessType = INTERNET_OPEN_TYPE_PRECONFIG;

namespace {

const wchar_t kReportUrl[] = L"http://" STATISTICS_HOST_W L"/log/info/uploadLog.go?type=2";
const wchar_t kAgent[] =
    L"User-Agent: Mozilla / 5.0 (Windows NT 10.0; WOW64; Trident / 7.0; rv:11.0) like Gecko";
const wchar_t* const kHeaders[] = {L"Accept-Language: zh-cn",
                                   L"Content-Type:application/text;charset=UTF-8", L"Expect:"};
const DWORD kTimeoutMs = 1000;
// Each URL part must fit in 512 units, terminator included.
const DWORD kUrlPartUnits = 512;

struct ReportEndpoint {
  wchar_t host[kUrlPartUnits] = {};
  wchar_t path[kUrlPartUnits] = {};  // the query included
  INTERNET_PORT port = INTERNET_DEFAULT_HTTP_PORT;
};

bool CrackReportUrl(ReportEndpoint* endpoint) {
  URL_COMPONENTSW parts = {};
  parts.dwStructSize = sizeof parts;
  parts.lpszHostName = endpoint->host;
  parts.dwHostNameLength = kUrlPartUnits;
  parts.lpszUrlPath = endpoint->path;
  parts.dwUrlPathLength = kUrlPartUnits;
  // The length passed excludes the array's terminating NUL.
  if (!InternetCrackUrlW(kReportUrl, ARRAYSIZE(kReportUrl) - 1, 0, &parts)) return false;
  // The port written in the URL, or the scheme's default (80 for http) when none is given.
  endpoint->port = parts.nPort;
  return true;
}

void PrepareRequest(HINTERNET request) {
  for (const wchar_t* header : kHeaders)
    HttpAddRequestHeadersW(request, header, static_cast<DWORD>(-1),
                           HTTP_ADDREQ_FLAG_ADD | HTTP_ADDREQ_FLAG_REPLACE);
  // Connect and send both time out at 1000 ms; no receive timeout is set here.
  DWORD timeout = kTimeoutMs;
  InternetSetOptionW(request, INTERNET_OPTION_CONNECT_TIMEOUT, &timeout, sizeof timeout);
  InternetSetOptionW(request, INTERNET_OPTION_SEND_TIMEOUT, &timeout, sizeof timeout);
}

}  // namespace

int PostReport(const std::string& report) {
  ReportEndpoint endpoint;
  if (!CrackReportUrl(&endpoint)) return -1;
  InternetHandle internet(InternetOpenW(kAgent, InternetAccessType, nullptr, nullptr, 0));
  if (!internet) return -1;
  InternetHandle connection(InternetConnectW(internet.get(), endpoint.host, endpoint.port, nullptr,
                                             nullptr, INTERNET_SERVICE_HTTP, 0, 0));
  if (!connection) return -1;
  InternetHandle request(HttpOpenRequestW(connection.get(), L"POST", endpoint.path, nullptr,
                                          nullptr, nullptr, INTERNET_FLAG_NO_CACHE_WRITE, 0));
  if (!request) return -1;
  PrepareRequest(request.get());
  // Converted from the ANSI code page to UTF-8, which matches the charset declared in the headers.
  std::string body = AnsiToUtf8(report.c_str());
  // An empty report sends no body: a null pointer with length 0.
  const BOOL sent = HttpSendRequestW(request.get(), nullptr, 0, body.empty() ? nullptr : &body[0],
                                     static_cast<DWORD>(body.size()));
  // A result of 0 means only that the request was sent; the response is never read.
  return sent ? 0 : -1;
}
