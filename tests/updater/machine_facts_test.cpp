#include "updater/machine_facts.h"

#include <regex>
#include <string>

#include "report_fixture.h"
#include "updater/path_utils.h"

namespace {

using MachineFactsTest = ReportFixture;

// |units| as the bytes of UTF-16LE, with no terminator.
std::string Utf16Bytes(const std::wstring& units) {
  return std::string(reinterpret_cast<const char*>(units.data()), units.size() * sizeof(wchar_t));
}

TEST_F(MachineFactsTest, GuidWithAndWithoutItsKey) {
  EXPECT_EQ(ReadProductGuid(), "N/A");
  WriteGuid(L"{01234567-89AB-CDEF-0123-456789ABCDEF}");
  EXPECT_EQ(ReadProductGuid(), "{01234567-89AB-CDEF-0123-456789ABCDEF}");
}

TEST_F(MachineFactsTest, GuidIsNarrowedToLowBytes) {
  struct Case {
    std::string stored;
    DWORD type;
    std::string guid;
  } cases[] = {
      {Utf16Bytes(L"{ABC}"), REG_SZ, "{ABC}"},  // no terminator stored
      {Utf16Bytes(L"a\x4131\x4232z"), REG_SZ, "a12z"},
      {Utf16Bytes(L"ab\x4100" L"cd"), REG_SZ, "ab"},
      {Utf16Bytes(L"xy") + "z", REG_BINARY, "xy"},  // an odd last byte is no unit
      // The largest text that leaves the platform room for a terminator:
      // Wine refuses a REG_SZ that fills the buffer exactly.
      {Utf16Bytes(std::wstring(1023, L'g')), REG_SZ, std::string(1023, 'g')},
      {Utf16Bytes(std::wstring(1025, L'g')), REG_SZ, "N/A"},  // over 2048 bytes
  };
  for (const Case& c : cases) {
    WriteGuidValue(c.stored, c.type);
    EXPECT_EQ(ReadProductGuid(), c.guid) << c.guid;
  }
}

TEST_F(MachineFactsTest, ChannelMarkerBesideTheProgram) {
  EXPECT_EQ(ReadChannelMarker(), "");
  struct Case {
    std::string stored;
    std::string channel;
  } cases[] = {
      {"700001", "700001"},
      {std::string("700001\0more text", 16), "700001"},
      {std::string(2000, '7'), std::string(1024, '7')},
      {"", ""},
  };
  for (const Case& c : cases) {
    WriteChannelMarker(c.stored);
    EXPECT_EQ(ReadChannelMarker(), c.channel);
  }
}

// A marker of 4 GiB and 6 bytes (sparse: its tail is a hole) costs one
// read of 1024 bytes; the low 32 bits of its size would say 6.
TEST_F(MachineFactsTest, ChannelMarkerReadsOnlyItsFirst1024BytesOfAHugeFile) {
  WriteChannelMarker(std::string(2000, '7'));
  const std::wstring path = GetModuleFolder() + L"\\source.dat";
  HANDLE file = CreateFileW(path.c_str(), GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ, nullptr,
                            OPEN_EXISTING, 0, nullptr);
  ASSERT_NE(file, INVALID_HANDLE_VALUE);
  LARGE_INTEGER size;
  size.QuadPart = (1LL << 32) + 6;
  ASSERT_TRUE(SetFilePointerEx(file, size, nullptr, FILE_BEGIN));
  ASSERT_TRUE(SetEndOfFile(file));
  CloseHandle(file);
  EXPECT_EQ(ReadChannelMarker(), std::string(1024, '7'));
}

TEST(OsVersionTest, MajorMinorServerAndBits) {
  const std::string os = GetOsVersionString();
  EXPECT_TRUE(std::regex_match(os, std::regex("[0-9]+_[0-9]+_[01]_(32|64)"))) << os;
  EXPECT_TRUE(Is64BitOs()) << "the test prefix is 64-bit";
  EXPECT_EQ(os.substr(os.size() - 3), "_64");
}

}  // namespace
