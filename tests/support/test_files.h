// File helpers for tests: whole-file reads and writes, and where tests put
// what a person may want to look at afterwards.
#pragma once

#include <string>

namespace test_support {

// Writes |bytes| to |path|, replacing the file; fails the test on error.
void WriteFileBytes(const std::wstring& path, const std::string& bytes);

// The whole content of |path|; fails the test when it cannot be read.
std::string ReadFileBytes(const std::wstring& path);

// True when a file or folder exists at |path|.
bool PathExists(const std::wstring& path);

// The build tree's test-output folder as a Windows path with a trailing
// backslash (screenshots and other artefacts go there).
std::wstring TestOutputDir();

}  // namespace test_support
