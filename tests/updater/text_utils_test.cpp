/*
 * Checks the updater's text helpers: conversions between ANSI, OEM, UTF-8 and UTF-16, backward
 * tail comparisons, and byte-count and bounded formatting. The conversion tests pick their sample
 * character at run time through SampleFor, so they hold under whatever ANSI and OEM code pages the
 * machine uses.
 */
#include <windows.h>

#include <cstdint>
#include <string>

#include <gtest/gtest.h>

#include "updater/text_compare.h"
#include "updater/text_conversion.h"
#include "updater/text_format.h"

namespace {

TEST(TextConversionTest, NullAndAsciiInputs) {
  EXPECT_EQ(AnsiToWide(nullptr), L"");
  EXPECT_EQ(Utf8ToOem(nullptr), "");
  EXPECT_EQ(AnsiToUtf8(nullptr), "");
  EXPECT_EQ(AnsiToWide("C:\\P\\a.txt"), L"C:\\P\\a.txt");
  // The embedded zero ends the C string the function receives, so only "ab" is converted.
  EXPECT_EQ(AnsiToWide("ab\0cd"), L"ab");
  EXPECT_EQ(Utf8ToOem("setup.exe"), "setup.exe");
  EXPECT_EQ(AnsiToUtf8("Kv7%0D%0A+/="), "Kv7%0D%0A+/=");
}

// A non-ASCII character that |code_page| holds: UTF-16, UTF-8 and its bytes there.
struct CodePageSample {
  std::wstring wide;
  std::string utf8;
  std::string bytes;
};

// Returns the first candidate the code page encodes in at most 8 bytes without its default
// character; if none fits, the empty sample fails the callers' ASSERT.
CodePageSample SampleFor(UINT code_page) {
  const CodePageSample candidates[] = {
      {L"\x00E4", "\xC3\xA4", ""}, {L"\x4E2D", "\xE4\xB8\xAD", ""}, {L"\x0436", "\xD0\xB6", ""}};
  for (CodePageSample sample : candidates) {
    char bytes[8] = {};
    BOOL used_default = FALSE;
    const int size = WideCharToMultiByte(code_page, 0, sample.wide.c_str(), 1, bytes, sizeof bytes,
                                         nullptr, &used_default);
    sample.bytes.assign(bytes, size > 0 ? size : 0);
    if (size > 0 && !used_default) return sample;
  }
  return {};
}

TEST(TextConversionTest, AnsiTextBecomesUtf16AndUtf8) {
  const CodePageSample sample = SampleFor(CP_ACP);
  ASSERT_FALSE(sample.bytes.empty());
  // The leading "x" checks that ASCII beside the multibyte character survives the conversion.
  EXPECT_EQ(AnsiToWide(("x" + sample.bytes).c_str()), L"x" + sample.wide);
  EXPECT_EQ(AnsiToUtf8(("x" + sample.bytes).c_str()), "x" + sample.utf8);
}

TEST(TextConversionTest, Utf8TextGoesToTheOemCodePage) {
  const CodePageSample sample = SampleFor(CP_OEMCP);
  ASSERT_FALSE(sample.bytes.empty());
  EXPECT_EQ(Utf8ToOem(("C:\\" + sample.utf8).c_str()), "C:\\" + sample.bytes);
}

// An empty suffix matches any text; a suffix longer than the text never matches.
TEST(TextCompareTest, EndsWithNoCase) {
  struct Case {
    const wchar_t* suffix;
    const wchar_t* text;
    bool result;
  } cases[] = {
      {L".EXE", L"C:\\x\\setup.exe", true},
      {L"setup.exe", L"SETUP.EXE", true},
      {L"", L"abc", true},
      {L"", L"", true},
      {L"xabc", L"abc", false},
      {L".exe", L"setup.ex", false},
      {L"p.exe", L"setup.exe", true},
      {L"q.exe", L"setup.exe", false},
  };
  for (const Case& c : cases) EXPECT_EQ(EndsWithNoCase(c.suffix, c.text), c.result) << c.suffix;
}

TEST(TextCompareTest, BothEntriesOfCompareTailBackwardHonourTheCaseFlag) {
  using Compare = bool (*)(const wchar_t*, const wchar_t*, const wchar_t*, bool);
  const std::wstring b = L"setup.exe";
  const wchar_t* b_end = b.c_str() + b.size();
  const struct Case {
    const wchar_t* a;
    bool ignore_case;
    bool result;
  } cases[] = {
      {L"EXE", true, true},  {L"EXE", false, false}, {L"p.exe", false, true},
      {L"a.exe", true, false}, {L"", false, true},  // an empty run A
  };
  // Both entries take (end of A, start of A, end of B, ignore_case) and must agree on every case.
  for (Compare compare : {&CompareTailBackward, &CompareTailBackwardW}) {
    for (const Case& c : cases) {
      const std::wstring a = c.a;
      EXPECT_EQ(compare(a.c_str() + a.size(), a.c_str(), b_end, c.ignore_case), c.result)
          << c.a << " " << c.ignore_case;
    }
  }
}

// Units step by 1024 and stop at GB, always with two decimals: 1536 gives 1.50 KB, 1023 stays in
// bytes, and 1024^4 shows as 1024.00 GB.
TEST(TextFormatTest, FormatByteCount) {
  struct Case {
    uint64_t count;
    const wchar_t* text;
  } cases[] = {
      {0, L"0.00 B"},
      {1023, L"1023.00 B"},
      {1024, L"1.00 KB"},
      {1536, L"1.50 KB"},
      {1048576, L"1.00 MB"},
      {5767168, L"5.50 MB"},
      {1073741824, L"1.00 GB"},
      {2147483648ull, L"2.00 GB"},
      {1099511627776ull, L"1024.00 GB"},
  };
  for (const Case& c : cases) EXPECT_EQ(FormatByteCount(c.count), c.text) << c.count;
}

// Returns the count written, or -1 when the text and its terminating zero do not fit, leaving the
// buffer cut and zero-terminated: 8 digits in 8 slots give -1 and "1234567".
TEST(TextFormatTest, FormatToBufferCutsWhatDoesNotFit) {
  wchar_t buffer[8];
  EXPECT_EQ(FormatToBuffer(buffer, 8, L"%s-%d", L"ab", 42), 5);
  EXPECT_STREQ(buffer, L"ab-42");
  EXPECT_EQ(FormatToBuffer(buffer, 8, L"%d", 1234567), 7);
  EXPECT_STREQ(buffer, L"1234567");
  EXPECT_EQ(FormatToBuffer(buffer, 8, L"%d", 12345678), -1);
  EXPECT_STREQ(buffer, L"1234567");
  EXPECT_EQ(FormatToBuffer(buffer, 4, L"%s", L"abcdefgh"), -1);
  EXPECT_STREQ(buffer, L"abc");
}

}  // namespace
