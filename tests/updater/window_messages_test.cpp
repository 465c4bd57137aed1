// The posting routines: what each posts, the status line's OEM formatting,
// and that nothing is posted, or left allocated, without a window.
#include <windows.h>

#include <cstdio>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "common/text_encoding.h"
#include "kit/ui_string.h"
#include "test_locale.h"
#include "updater/window_messages.h"

namespace {

// A message-only window of this thread as the main window's stand-in.
class PostTarget : public testing::Test {
 protected:
  void SetUp() override {
    m_window = CreateWindowExW(0, L"STATIC", L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, nullptr, nullptr);
    ASSERT_NE(m_window, nullptr);
    AttachMainWindow(m_window);
  }
  void TearDown() override {
    DetachMainWindow(m_window);
    DestroyWindow(m_window);
  }

  // The next posted message |message| for the window; false when none.
  bool Take(UINT message, MSG* msg) { return PeekMessageW(msg, m_window, message, message, PM_REMOVE) != 0; }

  // The text of the next WM_UPDATE_STATUS, which the receiver owns.
  std::wstring TakeStatus() {
    MSG msg;
    if (!Take(WM_UPDATE_STATUS, &msg)) return L"<none>";
    std::unique_ptr<DuiLib::CDuiString> text(reinterpret_cast<DuiLib::CDuiString*>(msg.lParam));
    return text ? text->str() : L"<null>";
  }

  HWND m_window = nullptr;
};

// True when every character of |text| has its own byte form in the OEM code
// page.
bool FitsOemCodePage(const std::wstring& text) {
  BOOL lossy = FALSE;
  WideCharToMultiByte(CP_OEMCP, WC_NO_BEST_FIT_CHARS, text.c_str(), -1, nullptr, 0, nullptr, &lossy);
  return !lossy;
}

TEST_F(PostTarget, StatusLinesAreFormattedInTheOemCodePage) {
  // The first pair that this system's OEM code page can show.
  const struct {
    const wchar_t* format;
    const wchar_t* name;
  } candidates[] = {
      {L"%d/%d 正在更新文件 %s", L"投屏助手.dll"},
      {L"%d/%d Mise à jour de %s", L"Résumé.dll"},
      {L"%d/%d updating %s", L"plain.dll"},
  };
  ASSERT_EQ(GetOEMCP(), test_support::RequestedOemCodePage()) << "the Wine locale of this run";
  for (const auto& c : candidates) {
    if (!FitsOemCodePage(c.format) || !FitsOemCodePage(c.name)) continue;
    ASSERT_TRUE(PostStatusText(c.format, 2, 3, WideToOem(c.name).c_str()));
    wchar_t expected[256];
    _snwprintf(expected, 256, c.format, 2, 3, c.name);  // msvcrt: "%s" is wide here
    EXPECT_EQ(TakeStatus(), expected) << GetOEMCP();
    return;
  }
  FAIL() << "no candidate fits code page " << GetOEMCP();
}

TEST_F(PostTarget, StatusLinesAreCutTo1023Bytes) {
  const std::string long_name(3000, 'a');
  ASSERT_TRUE(PostStatusText(L"%s", long_name.c_str()));
  EXPECT_EQ(TakeStatus(), std::wstring(1023, L'a'));
  ASSERT_TRUE(PostStatusText(L"plain text"));
  EXPECT_EQ(TakeStatus(), L"plain text");
}

TEST_F(PostTarget, EachRoutinePostsItsMessageAndValue) {
  ASSERT_TRUE(PostProgress(42));
  ASSERT_TRUE(PostSpeedReset());
  ASSERT_TRUE(PostPercent(7));
  ASSERT_TRUE(PostDoneView(2));
  ASSERT_TRUE(PostToMainWindow(WM_UPDATE_FINISHED, 2));
  const struct {
    UINT message;
    LPARAM value;
  } expected[] = {{WM_UPDATE_PROGRESS, 42}, {WM_UPDATE_SPEED, -1}, {WM_UPDATE_PERCENT, 7},
                  {WM_UPDATE_DONE_VIEW, 2}, {WM_UPDATE_FINISHED, 2}};
  for (const auto& e : expected) {
    MSG msg;
    ASSERT_TRUE(Take(e.message, &msg)) << e.message;
    EXPECT_EQ(msg.wParam, 0u);
    EXPECT_EQ(msg.lParam, e.value);
  }
}

TEST_F(PostTarget, BoxTextsAreFormattedInUtf16WithoutALimit) {
  const std::wstring long_name(3000, L'文');
  ASSERT_TRUE(PostErrorBox(L"%s: %d", long_name.c_str(), 5));
  ASSERT_TRUE(PostWarningBox(L"注意"));
  MSG msg;
  ASSERT_TRUE(Take(WM_UPDATE_ERROR, &msg));
  std::unique_ptr<DuiLib::CDuiString> error(reinterpret_cast<DuiLib::CDuiString*>(msg.lParam));
  EXPECT_EQ(error->str(), long_name + L": 5");
  ASSERT_TRUE(Take(WM_UPDATE_WARNING, &msg));
  std::unique_ptr<DuiLib::CDuiString> warning(reinterpret_cast<DuiLib::CDuiString*>(msg.lParam));
  EXPECT_EQ(warning->str(), L"注意");
}

TEST_F(PostTarget, DetachingStopsThePostsAndFreesQueuedTexts) {
  ASSERT_TRUE(PostStatusText(L"queued"));
  ASSERT_TRUE(PostErrorBox(L"queued"));
  EXPECT_EQ(GetMainWindowHandle(), m_window);
  DetachMainWindow(m_window);
  EXPECT_EQ(GetMainWindowHandle(), nullptr);
  MSG msg;
  EXPECT_FALSE(PeekMessageW(&msg, m_window, WM_UPDATE_STATUS, WM_UPDATE_WARNING, PM_NOREMOVE));
  EXPECT_FALSE(PostStatusText(L"after"));
  EXPECT_FALSE(PostErrorBox(L"after"));
  EXPECT_FALSE(PostProgress(1));
  EXPECT_FALSE(PostToMainWindow(WM_UPDATE_QUIT, 0));
  EXPECT_FALSE(PeekMessageW(&msg, m_window, 0, 0, PM_NOREMOVE));
}

TEST_F(PostTarget, APostToAWindowThatIsGoneFails) {
  DestroyWindow(m_window);  // without detaching, as if it went behind our back
  EXPECT_FALSE(PostStatusText(L"lost"));
  EXPECT_FALSE(PostPercent(1));
}

}  // namespace
