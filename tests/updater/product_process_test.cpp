// Finding the product stand-in by its path and ending it.
#include "updater/product_process.h"

#include <windows.h>

#include <string>

#include <gtest/gtest.h>

#include "temp_folder.h"

namespace {

using test_support::TempFolder;

// Forward slashes in PRODUCT_STANDIN_EXE become backslashes before the file is copied.
std::wstring StandInPath() {
  std::wstring path = PRODUCT_STANDIN_EXE;
  for (wchar_t& c : path)
    if (c == L'/') c = L'\\';
  return path;
}

// Only a to z are changed, so é survives. This lets 547 show that ASCII case is ignored and 549
// show that É is not matched.
std::wstring AsciiUpper(std::wstring text) {
  for (wchar_t& c : text)
    if (c >= L'a' && c <= L'z') c -= L'a' - L'A';
  return text;
}

// A copy of the stand-in, running from a folder whose name holds a
// non-ASCII letter.
class ProductProcessTest : public testing::Test {
 protected:
  void SetUp() override {
    const std::wstring folder = m_folder / L"\u00e9dition\\";
    m_path = folder + L"koviMirovue.exe";
    ASSERT_TRUE(CreateDirectoryW(folder.c_str(), nullptr));
    ASSERT_TRUE(CopyFileW(StandInPath().c_str(), m_path.c_str(), FALSE)) << GetLastError();
    STARTUPINFOW startup = {};
    startup.cb = sizeof(startup);
    std::wstring command = L"\"" + m_path + L"\"";
    ASSERT_TRUE(CreateProcessW(nullptr, &command[0], nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                               &startup, &m_process));
    CloseHandle(m_process.hThread);
    // Waits up to 10 s for the copy to start before the tests look it up.
    WaitForInputIdle(m_process.hProcess, 10000);
  }

  void TearDown() override {
    // Runs even when the test already ended the process, then waits for it before closing the
    // handle.
    TerminateProcess(m_process.hProcess, 0);
    WaitForSingleObject(m_process.hProcess, 10000);
    CloseHandle(m_process.hProcess);
  }

  // True only if the process ended within 10 s.
  bool Ended() { return WaitForSingleObject(m_process.hProcess, 10000) == WAIT_OBJECT_0; }

  TempFolder m_folder;
  std::wstring m_path;
  PROCESS_INFORMATION m_process = {};
};

TEST_F(ProductProcessTest, FoundByItsPathWithOnlyAsciiLettersFolded) {
  EXPECT_EQ(FindProcessByPath(m_path), m_process.dwProcessId);
  EXPECT_EQ(FindProcessByPath(AsciiUpper(m_path)), m_process.dwProcessId);
  std::wstring other_case = m_path;
  other_case.replace(other_case.find(L'\u00e9'), 1, 1, L'\u00c9');
  EXPECT_EQ(FindProcessByPath(other_case), 0u);
  // The same file name in the parent folder is not found, so the whole path is compared.
  EXPECT_EQ(FindProcessByPath(m_folder / L"koviMirovue.exe"), 0u);
}

TEST_F(ProductProcessTest, TerminatedByIdWithExitCodeMinusOne) {
  EXPECT_EQ(TerminateProcessById(m_process.dwProcessId), 0);
  ASSERT_TRUE(Ended());
  DWORD code = 0;
  GetExitCodeProcess(m_process.hProcess, &code);
  EXPECT_EQ(code, 0xFFFFFFFFu);
  EXPECT_EQ(FindProcessByPath(m_path), 0u);
  EXPECT_EQ(TerminateProcessById(0), -1);  // the idle process cannot be opened
}

TEST_F(ProductProcessTest, KilledByPathAndNothingLeftToKill) {
  EXPECT_TRUE(KillProcessByPath(AsciiUpper(m_path)));
  EXPECT_TRUE(Ended());
  // A second kill, with nothing left running from the path, still returns true.
  EXPECT_TRUE(KillProcessByPath(m_path));
}

}  // namespace
