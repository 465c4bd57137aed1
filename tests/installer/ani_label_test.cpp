// The animated label in a test skin: the slide arithmetic of timers 56 and
// 57 with ticks handed to the control directly, the stop through the real
// kit timer, the cross-fade painter (mode 0 only), class and interface names.
#include <ctime>

#include <gtest/gtest.h>

#include "installer/ani_label.h"
#include "kit/testing/kit_testing.h"
#include "kit_test_window.h"
#include "test_files.h"

namespace {

using DuiLib::CControlUI;
using kit_testing::SendTimer;

const uint32_t kWhite = 0xFFFFFFFF, kFirst = 0xFF2D73FF, kSecond = 0xFF1FB26B;
// A fade start that lies more than the fade's length in the past.
const int kLongAgo = 1;

// Near black, as the label's text is.
bool Dark(uint32_t argb) {
  return (argb & 0xFF) < 0x40 && ((argb >> 8) & 0xFF) < 0x40 && ((argb >> 16) & 0xFF) < 0x40;
}

class AniLabelWindow : public kit_test::TestWindow {
 public:
  AniLabelWindow() : TestWindow(L"ani_label.xml") {}
  CControlUI* CreateControl(LPCTSTR pstrClass) override {
    return wcscmp(pstrClass, L"AniLabel") == 0 ? new CAniLabelUI : nullptr;
  }
};

class AniLabelTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(kit_test::UseTestSkins());
    m_hwnd = m_window.Open();
    ASSERT_NE(m_hwnd, nullptr);
  }
  CAniLabelUI* Find(const wchar_t* name) {
    return static_cast<CAniLabelUI*>(kit_testing::FindControl(m_hwnd, name));
  }

  AniLabelWindow m_window;
  HWND m_hwnd = nullptr;
};

TEST(AniLabel, AnswersItsOwnInterfaceNameOnlyInExactCase) {
  CAniLabelUI label;
  EXPECT_STREQ(label.GetClass(), L"AnimationLabelUI");
  struct Case {
    const wchar_t* name;
    bool answered;
  } cases[] = {
      {L"AnimationLabelUI", true}, {L"animationlabelui", false}, {L"ANIMATIONLABELUI", false},
      {L"Label", true},  // the label's own answer
  };
  for (const Case& c : cases) EXPECT_EQ(label.GetInterface(c.name), c.answered ? &label : nullptr) << c.name;
}

TEST_F(AniLabelTest, StopSlideMovesFiveAStepAndStopsAtTheFirstPositiveOffset) {
  CAniLabelUI* tall = Find(L"tall");  // 290 high, image height 290
  ASSERT_NE(tall, nullptr);
  ASSERT_EQ(tall->GetHeight(), 290);
  // Other timers of the control end with the stop too.
  ASSERT_TRUE(m_window.Manager().SetTimer(tall, CAniLabelUI::kSlideTimerId, 60000));
  ASSERT_TRUE(m_window.Manager().SetTimer(tall, 99, 60000));

  SendTimer(tall, CAniLabelUI::kStopTimerId);
  EXPECT_EQ(tall->GetSlideOffset(), -45);
  EXPECT_EQ(tall->GetSlideBottom(), 245);
  EXPECT_EQ(tall->GetSlideImage().str(), L"file='slide.png' source='0,0,120,290' dest='0,-45,120,245'");
  // The strip ends 8 pixels above the card: above the control's top for now.
  EXPECT_EQ(tall->GetStripImage().str(), L"file='wnd_compress_p3.png' source='0,0,120,290' dest='0, 0,120,-53'");

  // The limit (-38) is below every offset, but only a positive offset is tested.
  while (tall->GetSlideOffset() < 0) {
    SendTimer(tall, CAniLabelUI::kStopTimerId);
    EXPECT_FALSE(tall->IsStopped()) << tall->GetSlideOffset();
  }
  EXPECT_EQ(tall->GetSlideOffset(), 0);
  SendTimer(tall, CAniLabelUI::kStopTimerId);
  EXPECT_EQ(tall->GetSlideOffset(), 5);
  EXPECT_TRUE(tall->IsStopped());
  EXPECT_EQ(tall->GetStripImage().str(), L"file='wnd_compress_p3.png' source='0,0,120,290' dest='0, 0,120,-3'");
  EXPECT_FALSE(m_window.Manager().KillTimer(tall, CAniLabelUI::kSlideTimerId));
  EXPECT_FALSE(m_window.Manager().KillTimer(tall, 99));
}

// The offset at which ticks of timer 57 stop a control |height| high with
// image height |imageHeight|; 0 when it never stops.
int StopOffset(int height, const wchar_t* imageHeight) {
  CAniLabelUI label;
  label.SetPos(RECT{0, 0, 120, height});
  label.SetAttribute(L"aniimgheight", imageHeight);
  for (int tick = 0; tick < 100 && !label.IsStopped(); ++tick) SendTimer(&label, CAniLabelUI::kStopTimerId);
  return label.IsStopped() ? label.GetSlideOffset() : 0;
}

// The centre c = h x 0.4 is held to at least 30, then to at most h - 30.
// Both holds act only below 75 px, where h - H - 30 is the smaller bound for
// every image height from 0 up; a negative height (the attribute takes a
// sign) lets c's bound c - H/2 + 30 decide the stop.
TEST(AniLabel, StopCentreIsHeldThirtyPixelsInsideTheControl) {
  struct Case {
    int height;
    const wchar_t* imageHeight;
    int stop;
  } cases[] = {
      {200, L"40", 85},   // c = 80: limit min(90, 130) - 8 = 82
      {60, L"-80", 95},   // c = 24 held to 30: limit min(100, 110) - 8 = 92 (86 unheld)
      {40, L"-80", 75},   // c = 16 held to 30, then to 10: limit min(80, 90) - 8 = 72 (78 unheld)
  };
  for (const Case& c : cases)
    EXPECT_EQ(StopOffset(c.height, c.imageHeight), c.stop) << c.height << " high, image " << c.imageHeight;
}

TEST_F(AniLabelTest, EndlessSlideTakesTheVisiblePartAndWrapsOnceTheBottomReachesImageAndControl) {
  CAniLabelUI* slide = Find(L"short");  // 100 high, image 60 (" +60px") by 40
  ASSERT_NE(slide, nullptr);
  ASSERT_EQ(slide->GetHeight(), 100);
  struct Step {
    int tick;
    int offset, bottom;
    const wchar_t* image;
  } steps[] = {
      {1, -42, -2, L"file='slide.png' source='0,0,60,40' dest='0,-42,60,-2'"},
      {15, 70, 110, L"file='slide.png' source='0,0,60,30' dest='0,70,60,110'"},  // 10 rows below the control
      {19, 102, 142, L"file='slide.png' source='0,0,60,-2' dest='0,102,60,142'"},
      {20, -40, 0, L"file='slide.png' source='0,0,60,40' dest='0,-40,60,0'"},  // 142 >= 40 + 100: wrap
      {21, -32, 8, L"file='slide.png' source='0,0,60,40' dest='0,-32,60,8'"},
  };
  int ticks = 0;
  for (const Step& s : steps) {
    while (ticks < s.tick) {
      SendTimer(slide, CAniLabelUI::kSlideTimerId);
      ++ticks;
    }
    EXPECT_EQ(slide->GetSlideOffset(), s.offset) << "tick " << s.tick;
    EXPECT_EQ(slide->GetSlideBottom(), s.bottom) << "tick " << s.tick;
    EXPECT_EQ(slide->GetSlideImage().str(), s.image) << "tick " << s.tick;
  }
  EXPECT_TRUE(slide->GetStripImage().IsEmpty());
  EXPECT_FALSE(slide->IsStopped());
}

TEST_F(AniLabelTest, OtherTimersLeaveTheSlideAlone) {
  CAniLabelUI* slide = Find(L"short");
  ASSERT_NE(slide, nullptr);
  for (UINT id : {55u, 58u, 16u}) SendTimer(slide, id);
  EXPECT_EQ(slide->GetSlideOffset(), -50);
  EXPECT_TRUE(slide->GetSlideImage().IsEmpty());
}

TEST_F(AniLabelTest, CrossFadePaintsOnlyInModeZero) {
  ASSERT_TRUE(kit_testing::PumpUntil([] { return std::clock() > kLongAgo + CAniLabelUI::kFadeMs; }));
  CAniLabelUI* fade = Find(L"fade");  // white, with a "bkimage" and a text
  ASSERT_NE(fade, nullptr);
  const RECT& pos = fade->GetPos();
  const POINT probe = {pos.right - 10, (pos.top + pos.bottom) / 2};  // clear of the text
  struct Case {
    const char* what;
    int mode;
    const wchar_t* first;
    const wchar_t* firstType;
    int firstStart;
    const wchar_t* second;
    int secondStart;
    uint32_t colour;
    bool firstKept;
  } cases[] = {
      {"mode 1 paints no image", 1, L"first.png", L"", 0, L"second.png", 0, kWhite, true},
      {"mode 1 leaves a fade alone", 1, L"first.png", L"", kLongAgo, L"", 0, kWhite, true},
      {"first image", 0, L"first.png", L"", 0, L"", 0, kFirst, true},
      {"first image as a PNG resource", 0, L"201", L"PNG", 0, L"", 0, kSecond, true},
      {"first image faded in", 0, L"first.png", L"", kLongAgo, L"", 0, kFirst, true},
      {"an image that cannot load is skipped", 0, L"no_such.png", L"", 0, L"", 0, kWhite, true},
      {"second image waits while a first is named", 0, L"first.png", L"", 0, L"second.png", 0, kFirst, true},
      {"second image alone", 0, L"", L"", 0, L"second.png", 0, kSecond, false},
      {"second image faded in replaces the first", 0, L"first.png", L"", 0, L"second.png", kLongAgo, kSecond,
       false},
  };
  for (const Case& c : cases) {
    fade->SetMode(c.mode);
    fade->SetFirstImage(c.first, c.firstType, c.firstStart);
    fade->SetSecondImage(c.second, L"", c.secondStart);
    kit_testing::Snapshot shot;
    ASSERT_TRUE(kit_testing::CaptureWindow(m_hwnd, &shot));
    EXPECT_EQ(shot.At(probe.x, probe.y), c.colour) << c.what;
    EXPECT_EQ(!fade->GetFirstImage().IsEmpty(), c.firstKept) << c.what;
    EXPECT_EQ(fade->GetFirstFadeStart(), c.mode == 0 ? 0 : c.firstStart) << c.what;
    EXPECT_EQ(fade->GetSecondFadeStart(), c.mode == 0 ? 0 : c.secondStart) << c.what;
    bool text = false;
    for (int x = pos.left; x < pos.right && !text; ++x)
      for (int y = pos.top; y < pos.bottom && !text; ++y) text = Dark(shot.At(x, y));
    EXPECT_TRUE(text) << c.what << ": the label's text is painted";
  }
}

// Mid-fade the first image is drawn at alpha = elapsed x 255 / 200 over the
// control's white; its red channel (0x2D at full alpha) gives the alpha used,
// which must lie between the ramp's values at the clock ticks read before
// and after the paint.
TEST_F(AniLabelTest, FadeRampsWithTheElapsedTime) {
  ASSERT_TRUE(kit_testing::PumpUntil([] { return std::clock() > CAniLabelUI::kFadeMs; }));
  CAniLabelUI* fade = Find(L"fade");
  ASSERT_NE(fade, nullptr);
  const RECT& pos = fade->GetPos();
  const POINT probe = {pos.right - 10, (pos.top + pos.bottom) / 2};
  fade->SetMode(0);
  fade->SetSecondImage(L"", L"", 0);
  int checked = 0;
  for (int elapsed : {40, 100, 140}) {
    const int start = static_cast<int>(std::clock()) - elapsed;
    fade->SetFirstImage(L"first.png", L"", start);
    const long before = std::clock();
    kit_testing::Snapshot shot;
    ASSERT_TRUE(kit_testing::CaptureWindow(m_hwnd, &shot));
    const long after = std::clock();
    if (after - start >= CAniLabelUI::kFadeMs) continue;  // too slow a paint to be mid-fade
    const int red = (shot.At(probe.x, probe.y) >> 16) & 0xFF;
    const int alpha = (255 - red) * 255 / (255 - 0x2D);
    EXPECT_GE(alpha, (before - start) * 255 / CAniLabelUI::kFadeMs - 2) << elapsed << " ms in";
    EXPECT_LE(alpha, (after - start) * 255 / CAniLabelUI::kFadeMs + 2) << elapsed << " ms in";
    EXPECT_EQ(fade->GetFirstFadeStart(), start) << "the fade goes on";
    ++checked;
  }
  EXPECT_GT(checked, 0);
}

TEST_F(AniLabelTest, RealStopTimerSlidesTheBannerToItsStop) {
  CAniLabelUI* banner = Find(L"banner");  // 160 high, image 100 by 60
  CControlUI* strip = kit_testing::FindControl(m_hwnd, L"banner_strip");
  CControlUI* card = kit_testing::FindControl(m_hwnd, L"banner_slide");
  ASSERT_TRUE(banner && strip && card);
  banner->SetMode(0);
  banner->SetFirstImage(L"banner_1.png", L"", 0);
  ASSERT_TRUE(m_window.Manager().SetTimer(banner, CAniLabelUI::kStopTimerId, 15));

  // Half-way down, with the second picture half faded in.
  ASSERT_TRUE(kit_testing::PumpUntil([&] { return banner->GetSlideOffset() >= 25; }));
  banner->SetSecondImage(L"banner_2.png", L"", static_cast<int>(std::clock()) - CAniLabelUI::kFadeMs / 2);
  strip->SetBkImage(banner->GetStripImage());
  card->SetBkImage(banner->GetSlideImage());
  EXPECT_TRUE(kit_testing::SaveWindowPng(m_hwnd, test_support::TestOutputDir() + L"installer_ani_label.png"));

  // c = 64; limit = min(64 - 30 + 30, 160 - 60 - 30) - 8 = 56: the first step at or past it is 60.
  ASSERT_TRUE(kit_testing::PumpUntil([&] { return banner->IsStopped(); }));
  EXPECT_EQ(banner->GetSlideOffset(), 60);
  EXPECT_FALSE(m_window.Manager().KillTimer(banner, CAniLabelUI::kStopTimerId));
}

}  // namespace
