/*
 * Checks the installer's machine-information helpers against independent sources: the shape of
 * GUID text, the OS version as the kernel's shared page reports it, and 64-bit Windows.
 */
#include "installer/machine_info.h"

#include <cwctype>

#include <gtest/gtest.h>

#include "kernel_version.h"

namespace {

bool IsGuidText(const std::wstring& text) {
  // Exactly 38 characters: braces around 32 hex digits and four hyphens, which sit at positions 9,
  // 14, 19 and 24 in the 8-4-4-4-12 grouping.
  if (text.size() != 38 || text.front() != L'{' || text.back() != L'}') return false;
  for (size_t i = 1; i < 37; ++i) {
    const bool hyphen = i == 9 || i == 14 || i == 19 || i == 24;
    const wchar_t c = text[i];
    // Lowercase a-f fails this check, which is how the test enforces upper case.
    if (hyphen ? c != L'-' : !(std::iswdigit(c) || (c >= L'A' && c <= L'F'))) return false;
  }
  return true;
}

TEST(MachineInfoTest, NewGuidStringsAreUpperCaseAndDistinct) {
  const std::wstring first = NewGuidString();
  const std::wstring second = NewGuidString();
  EXPECT_TRUE(IsGuidText(first)) << first;
  EXPECT_TRUE(IsGuidText(second)) << second;
  EXPECT_NE(first, second);
}

TEST(MachineInfoTest, VersionAsTheKernelPublishesIt) {
  // -1 is neither of the expected values, so an output the function never writes fails the
  // comparison.
  int server = -1;
  EXPECT_EQ(GetOsVersionString(&server), KernelVersionText());
  EXPECT_EQ(server, KernelReportsServer() ? 1 : 0);
}

// The tests run in a 64-bit (WoW64) prefix.
TEST(MachineInfoTest, SixtyFourBitWindows) { EXPECT_TRUE(Is64BitOs()); }

}  // namespace
