// The two WinINet handles of one download and the calls made on them.
#pragma once

#include <windows.h>

#include "common/internet_handle.h"

// Bytes that one read of a response body asks for.
inline constexpr int kDownloadChunkBytes = 8192;

// A fresh handle from InternetOpenW with the downloader's agent and
// InternetAccessType, or null (the failure goes to the debugger output).
InternetHandle OpenInternetHandle();

// One transfer: the internet handle and the URL handle opened on it. Every
// call on a handle that was not obtained fails, so the transfer fails.
// Both handles are closed by Close, by the next Open and on destruction.
class DownloadRequest {
 public:
  // Closes what the record held, then opens an internet handle and a URL
  // handle for |url| with |reload|; a handle not obtained stays null.
  void Open(const wchar_t* url, bool reload);

  // Open with reload set, and an 80000 ms connect time-out set on the
  // internet handle before the URL is opened.
  void OpenWithTimeout(const wchar_t* url);

  // Closes the URL handle, then the internet handle; both become null.
  void Close();

  // A URL handle for |url| on the record's internet handle, with
  // INTERNET_FLAG_NEED_FILE and, when the record's reload flag is set,
  // INTERNET_FLAG_RELOAD. Null on failure (the failure goes to the debugger
  // output). The record keeps nothing of it.
  InternetHandle OpenUrl(const wchar_t* url) const;

  // The response's Content-Length; 0 when it cannot be queried.
  DWORD GetContentLength() const;

  // True for status 200 to 203 and when the status cannot be queried.
  bool IsStatusOk() const;

  // Reads up to kDownloadChunkBytes of the body into |buffer|. Returns the
  // bytes read, 0 at the end of the body, -1 when the read fails (the failure
  // goes to the debugger output).
  int ReadChunk(char (&buffer)[kDownloadChunkBytes]);

  HINTERNET internet() const { return m_internet.get(); }
  HINTERNET request() const { return m_request.get(); }
  bool reload() const { return m_reload; }

 private:
  InternetHandle m_internet;  // declared first, so it is closed last
  InternetHandle m_request;
  bool m_reload = false;
};
