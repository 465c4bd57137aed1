/*
 * Checks the conversions between wide strings, UTF-8 and the OEM code page. Null and empty inputs
 * give empty strings, and conversion stops at the first NUL. Ill-formed input is replaced rather
 * than rejected. OEM output follows whichever code page the run's locale sets.
 */
#include "common/text_encoding.h"

#include <windows.h>

#include <gtest/gtest.h>

#include "test_locale.h"

namespace {

const char kChineseUtf8[] = "\xE4\xB8\xAD\xE6\x96\x87";

TEST(TextEncodingTest, NullAndEmptyGiveEmpty) {
  EXPECT_EQ(WideToOem(nullptr), "");
  EXPECT_EQ(WideToUtf8(nullptr), "");
  EXPECT_EQ(Utf8ToWide(nullptr), L"");
  EXPECT_EQ(WideToOem(L""), "");
  EXPECT_EQ(WideToUtf8(L""), "");
  EXPECT_EQ(Utf8ToWide(""), L"");
}

TEST(TextEncodingTest, ChineseRoundTripsThroughUtf8) {
  EXPECT_EQ(WideToUtf8(L"中文"), kChineseUtf8);
  EXPECT_EQ(Utf8ToWide(kChineseUtf8), L"中文");
}

TEST(TextEncodingTest, AstralCharacterRoundTrips) {
  // A surrogate pair that makes one character outside the 16-bit range, so its UTF-8 form is four
  // bytes rather than two three-byte halves.
  const wchar_t kGClef[] = L"\xD834\xDD1E";
  EXPECT_EQ(WideToUtf8(kGClef), "\xF0\x9D\x84\x9E");
  EXPECT_EQ(Utf8ToWide("\xF0\x9D\x84\x9E"), kGClef);
}

TEST(TextEncodingTest, StopsAtEmbeddedNul) {
  // The literals hold an embedded NUL, but the functions receive only a pointer, so they see just
  // the text before it.
  EXPECT_EQ(WideToOem(L"ab\0cd"), "ab");
  EXPECT_EQ(WideToUtf8(L"\x4E2D\0\x6587"), "\xE4\xB8\xAD");
  EXPECT_EQ(Utf8ToWide("\xE4\xB8\xAD\0\xE6\x96\x87"), L"中");
}

TEST(TextEncodingTest, IllFormedInputIsReplacedNotRejected) {
  EXPECT_EQ(Utf8ToWide("a\xFF" "b"), L"a\xFFFD" L"b");
  // A lone high surrogate with no low surrogate after it is ill-formed UTF-16; it comes out as the
  // three-byte UTF-8 form of U+FFFD.
  EXPECT_EQ(WideToUtf8(L"a\xD800" L"b"), "a\xEF\xBF\xBD" "b");
}

TEST(TextEncodingTest, OemKeepsAsciiPaths) {
  EXPECT_EQ(WideToOem(L"C:\\Program Files\\setup.exe"), "C:\\Program Files\\setup.exe");
}

// Chinese Windows (936) has Chinese and "é" in its OEM code page; a US
// Windows (437) has "é" at another byte and lacks Chinese, which becomes
// its default character.
TEST(TextEncodingTest, OemUsesTheOemCodePage) {
  const struct {
    UINT code_page;
    const wchar_t* text;
    const char* oem;
  } cases[] = {
      {936, L"中文", "\xD6\xD0\xCE\xC4"},
      {936, L"caf\x00E9", "caf\xA8\xA6"},
      {437, L"中文", "??"},
      {437, L"caf\x00E9", "caf\x82"},
  };
  // A run has a single OEM code page, so only some rows apply; this assert makes sure the
  // requested locale took effect, so the loop below does not pass by skipping every row.
  ASSERT_EQ(GetOEMCP(), test_support::RequestedOemCodePage()) << "the Wine locale of this run";
  for (const auto& c : cases) {
    if (c.code_page != GetOEMCP()) continue;
    EXPECT_EQ(WideToOem(c.text), c.oem) << c.code_page;
  }
}

}  // namespace
