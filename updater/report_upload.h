// Sending a report to the statistics service.
#pragma once

#include <windows.h>

#include <string>

// The access type of every InternetOpenW of the updater:
// INTERNET_OPEN_TYPE_PRECONFIG (0, the system's proxy settings) until the
// downloader's proxy choice sets INTERNET_OPEN_TYPE_DIRECT (1).
extern DWORD InternetAccessType;

// POSTs |report| to http://<statistics host>/log/info/uploadLog.go?type=2
// with the updater's agent, headers and 1-second connect and send
// time-outs. Returns 0 when the request was sent, whatever the answer; -1
// when a handle could not be opened or the send failed. Blocks until done.
int PostReport(const std::string& report);
