// The statistics report that the updater sends after a failed update.
#pragma once

#include <string>

#include "updater/update_engine.h"

// The report as JSON in Json::StyledWriter's layout: "{", one line per member
// in key order ("   \"key\" : value", a comma on all but the last), "}", each
// line ending in "\n". Members: code, des, menuid, pccid (ReadChannelMarker),
// pcclient, pcguid (ReadProductGuid), pcos (GetOsVersionString), pcvs
// (|installed_version|), pcvs_b, success ("1" for code 0), ticket, type and
// uptovs (|engine|.version). Strings are UTF-8, escaped by JsonCpp; bytes
// of 0x80 and above pass unchanged.
std::string UpdateReportText(const UpdateEngine& engine, int code,
                             const std::string& installed_version);

// UpdateReportText encrypted with the updater's EncryptReport; "" when the
// cipher fails.
std::string BuildUpdateReport(const UpdateEngine& engine, int code,
                              const std::string& installed_version);

// BuildUpdateReport, then PostReport; returns PostReport's result.
int SendUpdateReport(const UpdateEngine& engine, int code, const std::string& installed_version);
