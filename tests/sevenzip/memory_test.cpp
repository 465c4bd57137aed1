// Extraction streams: a solid block far larger than its dictionary is
// written without the process's memory growing with it.
#include <windows.h>
#include <psapi.h>

#include <gtest/gtest.h>

#include "recording_callback.h"
#include "temp_folder.h"
#include "test_archives.h"
#include "test_files.h"

namespace {

constexpr SIZE_T kMiB = 1 << 20;

PROCESS_MEMORY_COUNTERS MemoryCounters() {
  PROCESS_MEMORY_COUNTERS counters = {};
  counters.cb = sizeof(counters);
  EXPECT_TRUE(GetProcessMemoryInfo(GetCurrentProcess(), &counters, sizeof(counters)));
  return counters;
}

TEST(ExtractionMemory, StaysBoundedByTheDictionaryNotTheBlock) {
  test_support::TempFolder temp;
  const std::wstring input = std::wstring(SEVENZIP_TEST_DATA) + L"work\\large\\large.txt";
  const SIZE_T before = MemoryCounters().PeakWorkingSetSize;
  RecordingCallback callback;
  ASSERT_EQ(Extract(TestArchive(L"large.7z"), temp.path(), &callback), SevenZip::kResultOk);
  const SIZE_T peak = MemoryCounters().PeakWorkingSetSize;

  ASSERT_GE(callback.lastBytesWritten, 64 * kMiB);  // the block is 64 times the dictionary
  EXPECT_LT(peak, before + 48 * kMiB) << "peak grew by " << (peak - before) / kMiB << " MiB";
  EXPECT_TRUE(test_support::ReadFileBytes(temp / L"large.txt") == test_support::ReadFileBytes(input));
}

}  // namespace
