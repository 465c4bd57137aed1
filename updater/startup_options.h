// What the product tells the updater on its command line: "/version" and
// the product's current version, "/config" and the configuration file's
// path, and "/develop", which changes nothing.
#pragma once

#include <string>

// One per process. Written by the entry function before the worker starts,
// only read afterwards.
struct StartupOptions {
  std::string version;      // After "/version", UTF-8; "" without the switch.
  bool develop = false;     // "/develop" was given.
  std::wstring configPath;  // After "/config", as split; "" without the switch.

  // version := |text| as UTF-8.
  void SetVersion(const wchar_t* text);
  bool IsDevelop() const { return develop; }
  void SetDevelop() { develop = true; }
  const std::wstring& GetConfigPath() const { return configPath; }
  void SetConfigPath(const wchar_t* text) { configPath = text; }
};

// The process's options, made empty on first use. The first use has no
// lock: it must not race another first use.
StartupOptions& GetStartupOptions();

// Reads the switches of |args| (|count| arguments, the program path first,
// which is skipped) into |options|. Switches match whole and case-sensitively;
// "/version" and "/config" take the next argument whatever it is, and only
// when there is one; a repeated switch overwrites, and anything else is
// skipped one argument at a time.
void ParseCommandLine(int count, wchar_t* const* args, StartupOptions* options);

// ParseCommandLine over the process's own command line (CommandLineToArgvW
// of GetCommandLineW; no switch is set when it cannot be split).
void ReadCommandLine(StartupOptions* options);
