// Speeds as the main window's speed label shows them.
#include <gtest/gtest.h>

#include "updater/speed_text.h"

namespace {

// Each unit holds up to 1024 of itself. Exactly 1024 B/s stays in bytes, while one byte more
// switches to KB/s with two decimals.
TEST(SpeedText, EachUnitStartsAboveTheBorderOfTheNext) {
  const struct {
    int bytes_per_second;
    const wchar_t* text;
  } cases[] = {
      {0, L"0 B/s"},
      {1024, L"1024 B/s"},
      {1025, L"1.00 KB/s"},
      {1536, L"1.50 KB/s"},
      {1048576, L"1024.00 KB/s"},
      {1048577, L"1.00 MB/s"},
      {1073741824, L"1024.00 MB/s"},
      {1073741825, L"1.00 GB/s"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(FormatSpeedText(c.bytes_per_second).str(), c.text) << c.bytes_per_second;
}

}  // namespace
