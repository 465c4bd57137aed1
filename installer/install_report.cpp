/*
 * Builds the installation statistics report and sends it. UploadInstallReport gathers the facts:
 * the stored or new machine GUID, the OS text and the installer's file name. FormatInstallReport
 * turns them into one compact JSON object beside fixed members. The text is then encrypted and
 * posted in one blocking call. GetMachineGuid may write a new GUID to the registry on its first
 * run, so later reports from the same machine carry the same pcguid.
 */
#include "installer/install_report.h"

#include <windows.h>

#include <stdio.h>

#include <json/json.h>

#include "common/report_cipher.h"
#include "common/text_encoding.h"
#include "installer/channel_marker.h"
#include "installer/machine_info.h"
#include "installer/product_constants.h"
#include "installer/registry_entries.h"
#include "installer/statistics_upload.h"

namespace {

const int kMenuId = 10087;

std::string Utf8(const std::wstring& text) { return WideToUtf8(text.c_str()); }

// FastWriter's compact layout, but with UTF-8 bytes kept as they are.
std::string WriteCompact(const Json::Value& value) {
  // An empty indentation makes jsoncpp write everything on one line without spaces; emitUTF8 keeps
  // non-ASCII text as raw UTF-8 instead of escaping it.
  Json::StreamWriterBuilder builder;
  builder["indentation"] = "";
  builder["emitUTF8"] = true;
  // The trailing line feed matches the output of FastWriter, which always ends with one.
  return Json::writeString(builder, value) + "\n";
}

}  // namespace

std::string FormatInstallReport(const InstallReportFacts& facts) {
  Json::Value report(Json::objectValue);
  report["model"] = "";
  report["ios"] = "";
  report["buildver"] = "";
  report["sernum"] = "";
  report["udid"] = "";
  // success goes out as the string "1" or "0", while menuid goes out as a JSON number.
  report["success"] = facts.success ? "1" : "0";
  report["menuid"] = kMenuId;
  report["type"] = kStatisticsReportType;
  report["pcguid"] = Utf8(facts.machineGuid);
  report["pcos"] = facts.osText;
  report["instname"] = Utf8(facts.installerName);
  report["pcvs"] = Utf8(ProductVersion);
  report["pccid"] = ChannelId;
  return WriteCompact(report);
}

std::wstring GetMachineGuid() {
  std::wstring guid;
  if (ReadGuid(&guid)) return guid;
  guid = NewGuidString();
  WriteGuid(guid);
  return guid;
}

std::string GetOsText() {
  int server = 0;
  const std::string version = GetOsVersionString(&server);
  char text[64];
  // The version part can be empty, and server then keeps its initial 0, so an unreadable version
  // on 32-bit Windows gives "_0_32".
  snprintf(text, sizeof(text), "%s_%d_%d", version.c_str(), server, Is64BitOs() ? 64 : 32);
  return text;
}

std::wstring GetInstallerFileName() {
  wchar_t path[MAX_PATH] = {};
  GetModuleFileNameW(nullptr, path, MAX_PATH);
  const wchar_t* name = wcsrchr(path, L'\\');
  // With no backslash the whole buffer is returned; "C:\Downloads\setup.exe" gives "setup.exe".
  return name ? name + 1 : path;
}

void UploadInstallReport(bool success) {
  InstallReportFacts facts;
  facts.success = success;
  facts.machineGuid = GetMachineGuid();
  facts.osText = GetOsText();
  facts.installerName = GetInstallerFileName();
  // The report is formatted, encrypted and posted in this order on the calling thread.
  PostStatisticsReport(EncryptReport(FormatInstallReport(facts).c_str()));
}
