/*
 * Wraps one WinINet transfer. OpenInternetHandle makes the session handle from the agent string
 * and the process's InternetAccessType. Open or OpenWithTimeout replaces both handles of a
 * DownloadRequest, and OpenUrl opens the URL on that session with flags taken from the stored
 * reload flag. Callers then query the status and Content-Length and call ReadChunk until it
 * returns 0 or -1. Each failure is traced with GetLastError's code, and a null handle is passed on
 * unchecked.
 */
#include "updater/download_request.h"

#include <string>

#include "updater/report_upload.h"

namespace {

const wchar_t kAgent[] = L"koviUpdater";
const DWORD kConnectTimeoutMs = 80000;

// "<operation> Failed: <last error>" to the debugger output.
void TraceFailure(const wchar_t* operation) {
  // Read first, so that building the message cannot overwrite the error code.
  const DWORD error = GetLastError();
  OutputDebugStringW((operation + std::wstring(L" Failed: ") + std::to_wstring(error) + L"\n")
                         .c_str());
}

// The number that HttpQueryInfoW gives for |query|; false when it gives none.
bool QueryNumber(HINTERNET request, DWORD query, DWORD* value) {
  // The buffer size in bytes; with HTTP_QUERY_FLAG_NUMBER the header comes back as a DWORD instead
  // of text.
  DWORD size = sizeof *value;
  return HttpQueryInfoW(request, query | HTTP_QUERY_FLAG_NUMBER, value, &size, nullptr) != FALSE;
}

}  // namespace

InternetHandle OpenInternetHandle() {
  InternetHandle internet(InternetOpenW(kAgent, InternetAccessType, nullptr, nullptr, 0));
  if (!internet) TraceFailure(L"InternetOpen");
  return internet;
}

void DownloadRequest::Open(const wchar_t* url, bool reload) {
  // Closing first means a repeated Open never keeps the old handles.
  Close();
  // Set before OpenUrl, which reads it to choose its flags.
  m_reload = reload;
  m_internet = OpenInternetHandle();
  m_request = OpenUrl(url);
}

void DownloadRequest::OpenWithTimeout(const wchar_t* url) {
  Close();
  m_reload = true;
  m_internet = OpenInternetHandle();
  if (m_internet) {  // a null handle would set the process-wide default
    DWORD timeout = kConnectTimeoutMs;
    InternetSetOptionW(m_internet.get(), INTERNET_OPTION_CONNECT_TIMEOUT, &timeout,
                       sizeof timeout);
  }
  m_request = OpenUrl(url);
}

void DownloadRequest::Close() {
  // The request handle goes before the session it was opened on.
  m_request.reset();
  m_internet.reset();
}

InternetHandle DownloadRequest::OpenUrl(const wchar_t* url) const {
  // With reload set the flags are INTERNET_FLAG_RELOAD | INTERNET_FLAG_NEED_FILE, so the body
  // comes from the server rather than the cache.
  const DWORD flags = m_reload ? INTERNET_FLAG_RELOAD | INTERNET_FLAG_NEED_FILE
                               : INTERNET_FLAG_NEED_FILE;
  InternetHandle request(InternetOpenUrlW(m_internet.get(), url, nullptr, 0, flags, 0));
  if (!request) TraceFailure(L"InternetOpenUrl");
  return request;
}

DWORD DownloadRequest::GetContentLength() const {
  DWORD length = 0;
  // A failed query and a real length of zero both give 0.
  return QueryNumber(m_request.get(), HTTP_QUERY_CONTENT_LENGTH, &length) ? length : 0;
}

bool DownloadRequest::IsStatusOk() const {
  DWORD status = 0;
  // With no status to read, the transfer is allowed to go ahead.
  if (!QueryNumber(m_request.get(), HTTP_QUERY_STATUS_CODE, &status)) return true;
  // HTTP_STATUS_PARTIAL is 203, so 204 and 206 count as failures.
  return status >= HTTP_STATUS_OK && status <= HTTP_STATUS_PARTIAL;
}

int DownloadRequest::ReadChunk(char (&buffer)[kDownloadChunkBytes]) {
  DWORD read = 0;
  // The parameter is a reference to the array, so sizeof gives kDownloadChunkBytes. Success with
  // read 0 marks the end of the body.
  if (!InternetReadFile(m_request.get(), buffer, sizeof buffer, &read)) {
    TraceFailure(L"InternetReadFile");
    return -1;
  }
  return static_cast<int>(read);
}
