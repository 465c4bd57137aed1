// The installation statistics report: one JSON object about the outcome,
// encrypted and sent to the statistics service after every installation.
#pragma once

#include <string>

// What the report says besides its fixed members.
struct InstallReportFacts {
  bool success = false;        // the installation's result was 0
  std::wstring machineGuid;    // pcguid
  std::string osText;          // pcos, such as "10.0_0_64"
  std::wstring installerName;  // instname: the installer's file name
};

// The report text: the compact JSON object (members sorted by key, no spaces,
// UTF-8 written unescaped) followed by one line feed.
std::string FormatInstallReport(const InstallReportFacts& facts);

// The machine GUID kept in the product key: the stored text when a value was
// read, even an empty one; otherwise a new GUID, which is stored.
std::wstring GetMachineGuid();

// "<major>.<minor>_<server 1 or 0>_<64 or 32>", such as "10.0_0_64"; the
// version part is empty when it cannot be read.
std::string GetOsText();

// The running program's file name: its module path after the last backslash.
std::wstring GetInstallerFileName();

// Gathers the facts, encrypts the report (installer variant) and POSTs it to
// the statistics service. Blocks until sent; never retries, reads no answer
// and reports nothing.
void UploadInstallReport(bool success);
