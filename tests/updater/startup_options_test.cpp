// The updater's command line: which arguments set which option.
#include <windows.h>

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "common/text_encoding.h"
#include "temp_folder.h"
#include "test_files.h"
#include "updater/startup_options.h"

namespace {

constexpr wchar_t kProbeVariable[] = L"UPDATER_OPTIONS_PROBE";

// In a copy started by the test below: reads the command line, writes
// "version|develop|config" (UTF-8) and ends the process.
[[maybe_unused]] const bool g_probed = [] {
  wchar_t out[MAX_PATH] = {};
  if (!GetEnvironmentVariableW(kProbeVariable, out, MAX_PATH)) return false;
  ReadCommandLine(&GetStartupOptions());
  const StartupOptions& options = GetStartupOptions();
  test_support::WriteFileBytes(out, options.version + "|" + (options.IsDevelop() ? "1" : "0") +
                                        "|" + WideToUtf8(options.GetConfigPath().c_str()));
  ExitProcess(0);
}();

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

// A copy of this program started with switches reads its own command line
// into the process's options and writes what it found to the file named by
// kProbeVariable, before any test runs.
TEST(StartupOptions, TheProcessCommandLineFillsTheProcessOptions) {
  test_support::TempFolder folder;
  const std::wstring out = folder / L"options.txt";
  SetEnvironmentVariableW(kProbeVariable, out.c_str());
  wchar_t self[MAX_PATH] = {};
  GetModuleFileNameW(nullptr, self, MAX_PATH);
  std::wstring command = std::wstring(L"\"") + self +
                         L"\" /version 2.1.0 --gtest_list_tests /develop /config \"C:\\u d\\c.xml\"";
  STARTUPINFOW startup = {};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION child = {};
  const BOOL started = CreateProcessW(nullptr, &command[0], nullptr, nullptr, FALSE, 0, nullptr,
                                      nullptr, &startup, &child);
  SetEnvironmentVariableW(kProbeVariable, nullptr);
  ASSERT_TRUE(started) << GetLastError();
  EXPECT_EQ(WaitForSingleObject(child.hProcess, 30000), WAIT_OBJECT_0);
  CloseHandle(child.hProcess);
  CloseHandle(child.hThread);
  EXPECT_EQ(test_support::ReadFileBytes(out), "2.1.0|1|C:\\u d\\c.xml");
}

}  // namespace
