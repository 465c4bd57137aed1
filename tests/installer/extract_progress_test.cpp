/*
 * Tests PCallBack, the extraction callback, and the progress helpers it shares with the install
 * worker. A RecordingWindow in each test keeps what is posted to it, as percents or as whole
 * messages. InstallProgressPercent, WindowClosedFlag and the installed-file lists are globals that
 * outlast each test, so tests set them first and put back any they change. ExtractionPercents
 * replays a worker run: it starts at 10 percent, calls OnItemStart once per item, then takes two
 * fixed steps of 5 points.
 */
#include "installer/extract_progress.h"

#include <algorithm>

#include <gtest/gtest.h>

#include "installer/string_bundle.h"
#include "installer/uninstall_list.h"
#include "recording_window.h"

namespace {

// The destination passed to OnItemStart; posted statuses and recorded paths are this prefix
// followed by the relative name.
const wchar_t kDestination[] = L"D:\\koviMirovue\\";

// Runs |count| items through a PCallBack that was told |count|, starting at
// 10 percent as the worker does, then the worker's two fixed steps.
std::vector<int> ExtractionPercents(uint32_t count) {
  RecordingWindow window;
  // Set before the callback is made, so each run starts from the same 10 percent.
  InstallProgressPercent = 10.0f;
  PCallBack callback;
  // OnItemCount answers false for every count, zero included.
  EXPECT_FALSE(callback.OnItemCount(count));
  for (uint32_t item = 0; item < count; ++item) {
    std::wstring relative = L"f" + std::to_wstring(item);
    EXPECT_TRUE(callback.OnItemStart(kDestination, relative, false));
  }
  AddInstallProgress(5.0);
  PostInstallProgress();
  AddInstallProgress(5.0);
  PostInstallProgress();
  // One percent per item plus one per fixed step, so a run gives count+2 values.
  return window.Percents();
}

TEST(ExtractProgressTest, ItemStepsRoundedToSinglePrecision) {
  // The percents the rules give after the last item and the next two steps.
  const struct {
    uint32_t items;
    std::vector<int> tail;
  } cases[] = {
      {1, {70, 75, 80}},
      {2, {40, 70, 75, 80}},
      {3, {70, 75, 80}},
      {730, {69, 74, 79}},
  };
  // The items share the 60 points from 10 to 70. With 2 items each adds 30, giving 40 and 70, then
  // 75 and 80. With 730 items the single-precision sum of the equal steps ends just under 70, so
  // the tail reads 69, 74 and 79.
  for (const auto& c : cases) {
    const std::vector<int> percents = ExtractionPercents(c.items);
    ASSERT_EQ(percents.size(), c.items + 2) << c.items;
    EXPECT_TRUE(std::equal(c.tail.begin(), c.tail.end(), percents.end() - c.tail.size())) << c.items;
    // Percents never go down and never start below the 10 set at the outset.
    EXPECT_TRUE(std::is_sorted(percents.begin(), percents.end())) << c.items;
    EXPECT_GE(percents.front(), 10) << c.items;
  }
}

TEST(ExtractProgressTest, ZeroCountMovesNothing) {
  RecordingWindow window;
  InstallProgressPercent = 10.0f;
  PCallBack callback;
  // A zero count stays zero, and items after it post nothing and leave the percent at 10.
  EXPECT_FALSE(callback.OnItemCount(0));
  EXPECT_EQ(callback.itemCount(), 0u);
  std::wstring relative = L"a.txt";
  EXPECT_TRUE(callback.OnItemStart(kDestination, relative, false));
  EXPECT_TRUE(window.Percents().empty());
  EXPECT_EQ(InstallProgressPercent, 10.0f);
}

TEST(ExtractProgressTest, EachItemPostsItsStatusAndIsRecorded) {
  RecordingWindow window;
  // The shared lists are emptied before and after, so other tests find them empty.
  InstalledFileList.clear();
  InstalledFolderList.clear();
  PCallBack callback;
  callback.OnItemCount(2);
  std::wstring folder = L"sub";
  std::wstring file = L"sub\\a&b.txt";
  EXPECT_TRUE(callback.OnItemStart(kDestination, folder, true));
  EXPECT_TRUE(callback.OnItemStart(kDestination, file, false));
  // OnItemStart must not change the relative names it is passed.
  EXPECT_EQ(folder, L"sub");
  EXPECT_EQ(file, L"sub\\a&b.txt");
  EXPECT_EQ(InstalledFolderList, std::vector<std::wstring>{L"D:\\koviMirovue\\sub"});
  EXPECT_EQ(InstalledFileList, std::vector<std::wstring>{L"D:\\koviMirovue\\sub\\a&b.txt"});

  const std::wstring prefix = GetString(L"INSTALL_1_TEXT");
  EXPECT_EQ(prefix, L"正在解压文件");
  const std::vector<PostedMessage>& posted = window.Pump();
  ASSERT_EQ(posted.size(), 4u);
  // For each item the callback posts a status, then a progress message, so two items give four
  // messages. The status is the extraction prefix, two spaces and the full path, with '&' kept as
  // is.
  EXPECT_EQ(posted[0].status, prefix + L"  D:\\koviMirovue\\sub");
  EXPECT_EQ(posted[1].message, WM_INSTALL_PROGRESS);
  EXPECT_EQ(posted[2].status, prefix + L"  D:\\koviMirovue\\sub\\a&b.txt");
  EXPECT_EQ(posted[3].message, WM_INSTALL_PROGRESS);
  InstalledFileList.clear();
  InstalledFolderList.clear();
}

TEST(ExtractProgressTest, CallbackAnswers) {
  PCallBack callback;
  EXPECT_FALSE(callback.OnItemCount(7));
  EXPECT_EQ(callback.itemCount(), 7u);
  // A later zero count is ignored and the earlier 7 stays.
  EXPECT_FALSE(callback.OnItemCount(0));
  EXPECT_EQ(callback.itemCount(), 7u);
  // OnItemList and OnFileFinished both answer true.
  EXPECT_TRUE(callback.OnItemList({L"a"}, {1}));
  EXPECT_TRUE(callback.OnFileFinished(L"D:\\a", 1));
}

TEST(ExtractProgressTest, NothingIsPostedOnceTheWindowIsClosed) {
  RecordingWindow window;
  // While WindowClosedFlag is 1 the post helpers send nothing. It is put back to 0 before
  // checking, so later tests can post again.
  WindowClosedFlag = 1;
  PostInstallStatus(L"text");
  PostInstallProgress();
  WindowClosedFlag = 0;
  EXPECT_TRUE(window.Pump().empty());
}

}  // namespace
