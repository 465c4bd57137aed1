// The POST that carries an encrypted report to the statistics service.
#pragma once

#include <string>

// The report type in the query, and the report's "type" member.
const int kStatisticsReportType = 2;

// POSTs |body| over plain HTTP to the build's statistics host, port 80,
// object "/log/info/uploadLog.go?type=2", with the agent "KOVIHTTP 5.0", the
// system's proxy settings and the one header "Content-Type: text/plain".
// 0 when the request was sent, else the Win32 error of the failing step; the
// answer is not read. Every handle is closed on every path.
int PostStatisticsReport(const std::string& body);
