// The loading spinner in a test skin: the frame order with ticks handed to
// the control directly (each frame compared with the same image drawn by a
// plain label), frames missing from the skin, other timers, the real kit
// timer, class and interface names.
#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "kit/testing/kit_testing.h"
#include "kit_test_window.h"
#include "test_files.h"
#include "updater/circle_label.h"

namespace {

using DuiLib::CControlUI;
using kit_testing::SendTimer;
using kit_testing::Snapshot;

// Archives of circle_label_skin.rc.
const int kSkinWithoutFrames = 1;
const int kSkinWithFrames = 2;
const uint32_t kWhite = 0xFFFFFFFF;

// Points the kit at test skin archive |id|, dropping what it cached from
// the archive used before.
bool UseSkin(int id) {
  DuiLib::CPaintManagerUI::Term();
  HRSRC found = FindResourceW(nullptr, MAKEINTRESOURCEW(id), L"ZIPRES");
  if (!found) return false;
  HGLOBAL loaded = LoadResource(nullptr, found);
  DuiLib::CPaintManagerUI::SetInstance(GetModuleHandleW(nullptr));
  DuiLib::CPaintManagerUI::SetResourceType(DuiLib::UILIB_ZIPRESOURCE);
  return DuiLib::CPaintManagerUI::SetResourceZip(LockResource(loaded), SizeofResource(nullptr, found));
}

// The pixels of |shot| inside |rect|, row by row.
std::vector<uint32_t> Region(const Snapshot& shot, const RECT& rect) {
  std::vector<uint32_t> pixels;
  for (int y = rect.top; y < rect.bottom; ++y)
    for (int x = rect.left; x < rect.right; ++x) pixels.push_back(shot.At(x, y));
  return pixels;
}

bool AllWhite(const std::vector<uint32_t>& pixels) {
  return std::all_of(pixels.begin(), pixels.end(), [](uint32_t p) { return p == kWhite; });
}

class SpinnerWindow : public kit_test::TestWindow {
 public:
  SpinnerWindow() : TestWindow(L"spinner.xml") {}
  CControlUI* CreateControl(LPCTSTR pstrClass) override {
    return wcscmp(pstrClass, L"CircleLabelUI") == 0 ? new CircleLabelUI : nullptr;
  }
};

class CircleLabelTest : public ::testing::Test {
 protected:
  // Opens the window over skin archive |skin|; false on failure.
  bool Open(int skin) {
    if (!UseSkin(skin)) return false;
    m_hwnd = m_window.Open();
    m_spinner = static_cast<CircleLabelUI*>(kit_testing::FindControl(m_hwnd, L"spinner"));
    return m_spinner != nullptr;
  }
  Snapshot Capture() {
    Snapshot shot;
    EXPECT_TRUE(kit_testing::CaptureWindow(m_hwnd, &shot));
    return shot;
  }

  SpinnerWindow m_window;
  HWND m_hwnd = nullptr;
  CircleLabelUI* m_spinner = nullptr;
};

TEST(CircleLabel, AnswersItsOwnInterfaceNameOnlyInExactCase) {
  CircleLabelUI spinner;
  EXPECT_STREQ(spinner.GetClass(), L"CircleLabelUI");
  struct Case {
    const wchar_t* name;
    bool answered;
  } cases[] = {
      {L"CircleLabel", true}, {L"circlelabel", false}, {L"CircleLabelUI", false},
      {L"Label", true},  // the label's own answer
  };
  for (const Case& c : cases) EXPECT_EQ(spinner.GetInterface(c.name), c.answered ? &spinner : nullptr) << c.name;
  spinner.SetSpinning(true);  // no window: nothing to ask for a timer
  EXPECT_EQ(spinner.GetFrame(), 0);
}

TEST_F(CircleLabelTest, FramesRunFromOneToTwelveThenZero) {
  ASSERT_TRUE(Open(kSkinWithFrames));
  CControlUI* reference = kit_testing::FindControl(m_hwnd, L"reference");
  ASSERT_NE(reference, nullptr);
  const wchar_t* frames[] = {L"01", L"02", L"03", L"04", L"05", L"06", L"07", L"08",
                             L"09", L"10", L"11", L"12", L"00", L"01"};
  for (const wchar_t* frame : frames) {
    SendTimer(m_spinner, CircleLabelUI::kTimerId);
    std::wstring file = std::wstring(L"loading/") + frame + L".png";
    EXPECT_EQ(m_spinner->GetFrameImage().str(), L"file='" + file + L"'");
    reference->SetBkImage(file.c_str());
    Snapshot shot = Capture();
    std::vector<uint32_t> drawn = Region(shot, m_spinner->GetPos());
    EXPECT_FALSE(AllWhite(drawn)) << frame;
    EXPECT_TRUE(drawn == Region(shot, reference->GetPos())) << "the spinner shows " << frame;
    EXPECT_FALSE(m_spinner->GetFrameImage().IsEmpty()) << frame;
  }
}

TEST_F(CircleLabelTest, MissingFramesDrawNothingAndTheNextTickTriesTheNext) {
  ASSERT_TRUE(Open(kSkinWithoutFrames));
  SendTimer(m_spinner, CircleLabelUI::kTimerId);
  EXPECT_EQ(m_spinner->GetFrameImage().str(), L"file='loading/01.png'");
  EXPECT_TRUE(AllWhite(Region(Capture(), m_spinner->GetPos())));
  EXPECT_TRUE(m_spinner->GetFrameImage().IsEmpty());
  SendTimer(m_spinner, CircleLabelUI::kTimerId);
  EXPECT_EQ(m_spinner->GetFrameImage().str(), L"file='loading/02.png'");
}

TEST_F(CircleLabelTest, OtherTimersDoNotAdvance) {
  ASSERT_TRUE(Open(kSkinWithFrames));
  SendTimer(m_spinner, CircleLabelUI::kTimerId);
  for (UINT id : {15u, 17u, 56u, 57u}) {
    SendTimer(m_spinner, id);
    EXPECT_EQ(m_spinner->GetFrame(), 1) << id;
    EXPECT_EQ(m_spinner->GetFrameImage().str(), L"file='loading/01.png'") << id;
  }
}

TEST_F(CircleLabelTest, SpinsOnTheKitTimerUntilStopped) {
  ASSERT_TRUE(Open(kSkinWithFrames));
  m_spinner->SetSpinning(true);
  ASSERT_TRUE(kit_testing::PumpUntil([&] { return m_spinner->GetFrame() >= 4; }));
  EXPECT_TRUE(kit_testing::SaveWindowPng(m_hwnd, test_support::TestOutputDir() + L"updater_spinner.png"));
  m_spinner->SetSpinning(false);
  EXPECT_FALSE(m_window.Manager().KillTimer(m_spinner, CircleLabelUI::kTimerId));
  EXPECT_FALSE(m_spinner->GetFrameImage().IsEmpty());  // the last frame stays
}

}  // namespace
