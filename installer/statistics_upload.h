// The POST that carries an encrypted report to the statistics service.
#pragma once

#include <string>

// The report type in the query, and the report's "type" member.
const int kStatisticsReportType = 2;

// The request's time-outs: connecting, sending, waiting for the answer.
constexpr unsigned long kReportConnectTimeoutMs = 60000;
constexpr unsigned long kReportSendTimeoutMs = 30000;
constexpr unsigned long kReportReceiveTimeoutMs = 30000;
// The longest a report is let run: its time-outs added up.
constexpr unsigned long kReportTimeLimitMs =
    kReportConnectTimeoutMs + kReportSendTimeoutMs + kReportReceiveTimeoutMs;

// POSTs |body| over plain HTTP to the build's statistics host, port 80,
// object "/log/info/uploadLog.go?type=2", with the agent "KOVIHTTP 5.0", the
// system's proxy settings, the one header "Content-Type: text/plain" and the
// time-outs above. 0 when the request was sent, else the Win32 error of the
// failing step; the answer is not read. Every handle is closed on every path.
int PostStatisticsReport(const std::string& body);
