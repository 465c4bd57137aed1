#include "updater/failure_report.h"

#include <json/json.h>

#include <cctype>
#include <memory>
#include <sstream>

#include "common/report_cipher.h"
#include "updater/machine_facts.h"
#include "updater/report_upload.h"

namespace {

// Json::StyledWriter's layout, but with bytes of 0x80 and above left as
// they are instead of turned into \u escapes.
std::string WriteStyled(const Json::Value& report) {
  Json::StreamWriterBuilder builder;
  // Three spaces per level, as StyledWriter indents.
  builder["indentation"] = "   ";
  builder["commentStyle"] = "None";
  builder["emitUTF8"] = true;
  std::ostringstream text;
  // newStreamWriter hands over ownership; the unique_ptr frees the writer after its one write.
  std::unique_ptr<Json::StreamWriter>(builder.newStreamWriter())->write(report, &text);
  // The stream writer ends without a newline, so one is added to match the StyledWriter layout.
  text << '\n';
  return text.str();
}

// Upper-cases the hexadecimal digits of every \u escape; a backslash in the
// writer's output always starts an escape.
std::string UpperCaseUnicodeEscapes(std::string text) {
  // Because i + 1 < size, text[i + 1] always exists; the bound on j stops at a cut-short escape.
  for (size_t i = 0; i + 1 < text.size(); ++i) {
    if (text[i] != '\\') continue;
    if (text[i + 1] == 'u')
      for (size_t j = i + 2; j < i + 6 && j < text.size(); ++j)
        text[j] = static_cast<char>(std::toupper(static_cast<unsigned char>(text[j])));
    ++i;
  }
  return text;
}

}  // namespace

std::string UpdateReportText(const UpdateEngine& engine, int code,
                             const std::string& installed_version) {
  // JsonCpp keeps object members sorted by key, so the order of the assignments below does not
  // change the output.
  Json::Value report(Json::objectValue);
  report["pcguid"] = ReadProductGuid();
  report["pcvs"] = installed_version;
  report["uptovs"] = engine.version;
  report["pcvs_b"] = "2.2.0";
  report["pcos"] = GetOsVersionString();
  report["pccid"] = ReadChannelMarker();
  report["type"] = 2;
  report["menuid"] = 10280;
  report["ticket"] = -1;
  report["code"] = code;
  report["pcclient"] = 11;
  // success is a string, while code stays a number.
  report["success"] = code == 0 ? "1" : "0";
  report["des"] = "MOVE_FILE_FAILED";
  return UpperCaseUnicodeEscapes(WriteStyled(report));
}

std::string BuildUpdateReport(const UpdateEngine& engine, int code,
                              const std::string& installed_version) {
  const std::string text = UpdateReportText(engine, code, installed_version);
  return EncryptReport(text.data(), static_cast<int>(text.size()));
}

int SendUpdateReport(const UpdateEngine& engine, int code, const std::string& installed_version) {
  return PostReport(BuildUpdateReport(engine, code, installed_version));
}
