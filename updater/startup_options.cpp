/*
 * Fills the process-wide options from the command line, which the shell splits and this code scans
 * once, left to right.
 */
#include "updater/startup_options.h"

#include <windows.h>
#include <shellapi.h>

#include <cwchar>

#include "common/text_encoding.h"

void StartupOptions::SetVersion(const wchar_t* text) { version = WideToUtf8(text); }

StartupOptions& GetStartupOptions() {
  static StartupOptions options;
  return options;
}

void ParseCommandLine(int count, wchar_t* const* args, StartupOptions* options) {
  int i = 1;
  while (i < count) {
    const wchar_t* arg = args[i];
    // A "/version" or "/config" with nothing after it falls to the last branch, so {prog, /config}
    // sets nothing.
    const bool has_value = i + 1 < count;
    if (has_value && wcscmp(arg, L"/version") == 0) {
      options->SetVersion(args[i + 1]);
      i += 2;
    } else if (wcscmp(arg, L"/develop") == 0) {
      options->SetDevelop();
      i += 1;
    } else if (has_value && wcscmp(arg, L"/config") == 0) {
      options->SetConfigPath(args[i + 1]);
      i += 2;
    } else {
      i += 1;
    }
  }
}

void ReadCommandLine(StartupOptions* options) {
  int count = 0;
  wchar_t** args = CommandLineToArgvW(GetCommandLineW(), &count);
  if (!args) return;
  ParseCommandLine(count, args, options);
  // The array is one block from CommandLineToArgvW, freed only after parsing has copied the texts
  // it needs.
  LocalFree(args);
}
