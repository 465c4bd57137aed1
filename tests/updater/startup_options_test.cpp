// The updater's command line: which arguments set which option.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "updater/startup_options.h"

namespace {

struct Case {
  std::vector<std::wstring> args;  // after the program path
  std::string version;
  bool develop;
  std::wstring config;
};

StartupOptions Parse(const std::vector<std::wstring>& args) {
  std::vector<wchar_t*> argv{const_cast<wchar_t*>(L"updater.exe")};
  for (const std::wstring& arg : args) argv.push_back(const_cast<wchar_t*>(arg.c_str()));
  StartupOptions options;
  ParseCommandLine(static_cast<int>(argv.size()), argv.data(), &options);
  return options;
}

TEST(StartupOptions, SwitchesMatchWholeAndExactlyAndTheLastOneWins) {
  const Case cases[] = {
      {{}, "", false, L""},
      {{L"/version", L"2.1.0", L"/config", L"C:\\u\\c.xml"}, "2.1.0", false, L"C:\\u\\c.xml"},
      {{L"/config", L"C:\\u\\c.xml", L"/version", L"2.1.0"}, "2.1.0", false, L"C:\\u\\c.xml"},
      {{L"/config"}, "", false, L""},
      {{L"/version"}, "", false, L""},
      // The value is taken whatever it looks like; the scan resumes after it.
      {{L"/config", L"/version", L"2.1.0"}, "", false, L"/version"},
      {{L"/config", L"a.xml", L"/config", L"b.xml"}, "", false, L"b.xml"},
      {{L"/VERSION", L"2.1.0", L"-version", L"3", L"/Config", L"x"}, "", false, L""},
      {{L"/develop", L"/config", L"rel\\c.xml"}, "", true, L"rel\\c.xml"},
      {{L"stray", L"/develop", L"/version", L""}, "", true, L""},
      {{L"/version", L"版本1"}, "\xE7\x89\x88\xE6\x9C\xAC" "1", false, L""},
  };
  for (const Case& c : cases) {
    const StartupOptions options = Parse(c.args);
    std::wstring joined;
    for (const std::wstring& arg : c.args) joined += arg + L" ";
    EXPECT_EQ(options.version, c.version) << joined.c_str();
    EXPECT_EQ(options.IsDevelop(), c.develop) << joined.c_str();
    EXPECT_EQ(options.GetConfigPath(), c.config) << joined.c_str();
  }
}

TEST(StartupOptions, TheProcessCommandLineFillsTheProcessOptions) {
  // This test program is started without switches.
  ReadCommandLine(&GetStartupOptions());
  EXPECT_TRUE(GetStartupOptions().version.empty());
  EXPECT_FALSE(GetStartupOptions().IsDevelop());
  EXPECT_TRUE(GetStartupOptions().GetConfigPath().empty());
  EXPECT_EQ(&GetStartupOptions(), &GetStartupOptions());
}

}  // namespace
