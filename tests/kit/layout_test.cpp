// Positions of nested containers, fixed and shared sizes, padding, inset,
// child padding, float; window size from the layout; caption hit tests.
#include <gtest/gtest.h>

#include "kit/testing/kit_testing.h"
#include "kit_test_window.h"
#include "test_files.h"

namespace {

using kit_test::TestWindow;

struct Placement {
  const wchar_t* name;
  RECT pos;
};

void ExpectPlacements(TestWindow& window, const std::vector<Placement>& placements) {
  window.Manager().UpdateLayout();
  for (const Placement& p : placements) {
    DuiLib::CControlUI* control = window.Find<DuiLib::CControlUI>(p.name);
    ASSERT_NE(control, nullptr) << p.name;
    RECT pos = control->GetPos();
    EXPECT_TRUE(EqualRect(&pos, &p.pos)) << p.name << ": " << pos.left << "," << pos.top << "," << pos.right << ","
                                         << pos.bottom;
  }
}

TEST(Layout, PlacesNestedContainersByTheirAttributes) {
  ASSERT_TRUE(kit_test::UseTestSkins());
  TestWindow window(L"layout.xml");
  HWND hwnd = window.Open();
  ASSERT_NE(hwnd, nullptr);
  RECT outer;
  GetWindowRect(hwnd, &outer);
  EXPECT_EQ(outer.right - outer.left, 400);  // the layout's size, not the 100 asked for
  EXPECT_EQ(outer.bottom - outer.top, 300);

  // Root inset 10: a 380 x 280 column. Row 50 high; the filler takes what
  // the row and the 80-pixel column leave (150).
  ExpectPlacements(window, {
                               {L"row", {10, 10, 390, 60}},
                               {L"fixed_a", {10, 10, 110, 60}},
                               {L"fill_a", {115, 10, 313, 60}},     // 380 - 100 - (60+4+8) - 2*5
                               {L"fixed_b", {322, 16, 382, 50}},    // padding 4,6,8,10
                               {L"filler", {10, 60, 390, 210}},
                               {L"column", {10, 210, 390, 290}},
                               {L"col_a", {12, 213, 62, 233}},      // inset 2,3,4,5
                               {L"col_b", {12, 233, 386, 285}},
                               {L"floating", {300, 5, 340, 25}},    // relative to the root
                           });
  kit_testing::SaveWindowPng(hwnd, test_support::TestOutputDir() + L"kit_layout.png");

  // A driver in another process learns the same positions from a hidden copy.
  kit_testing::LayoutProbe probe(L"layout.xml");
  ASSERT_TRUE(probe.Open());
  POINT centre;
  ASSERT_TRUE(kit_testing::ControlCentre(probe.GetHWND(), L"fixed_b", &centre));
  EXPECT_EQ(centre.x, (322 + 382) / 2);
  EXPECT_EQ(centre.y, (16 + 50) / 2);
  EXPECT_FALSE(IsWindowVisible(probe.GetHWND()));

  // Hiding a fixed child gives its room to the shared one.
  window.Find<DuiLib::CControlUI>(L"fixed_a")->SetVisible(false);
  ExpectPlacements(window, {{L"fill_a", {10, 10, 313, 60}}, {L"fixed_b", {322, 16, 382, 50}}});
}

TEST(Layout, CaptionAreaDragsExceptOverControlsThatKeepTheMouse) {
  ASSERT_TRUE(kit_test::UseTestSkins());
  TestWindow window(L"layout.xml");
  HWND hwnd = window.Open();
  window.Manager().UpdateLayout();
  struct Case {
    POINT client;
    LRESULT hit;
  } cases[] = {
      {{200, 20}, HTCAPTION},  // over a plain control in the caption band
      {{5, 5}, HTCAPTION},     // over the root's inset
      {{360, 15}, HTCLIENT},   // over a button
      {{200, 100}, HTCLIENT},  // below the caption band
  };
  for (const Case& c : cases) {
    POINT screen = c.client;
    ClientToScreen(hwnd, &screen);
    EXPECT_EQ(SendMessageW(hwnd, WM_NCHITTEST, 0, MAKELPARAM(screen.x, screen.y)), c.hit)
        << c.client.x << "," << c.client.y;
  }
}

TEST(Layout, CentresOverTheOwnerOrOnTheWorkArea) {
  ASSERT_TRUE(kit_test::UseTestSkins());
  TestWindow owner(L"layout.xml");
  HWND owner_hwnd = owner.Open();
  SetWindowPos(owner_hwnd, nullptr, 40, 60, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
  TestWindow box(L"box.xml");
  HWND box_hwnd = box.Open(owner_hwnd);
  RECT o, b;
  GetWindowRect(owner_hwnd, &o);
  GetWindowRect(box_hwnd, &b);
  EXPECT_EQ(b.right - b.left, 240);
  EXPECT_EQ(b.left - o.left, (o.right - o.left - 240) / 2);
  EXPECT_EQ(b.top - o.top, (o.bottom - o.top - 120) / 2);

  MONITORINFO info{};
  info.cbSize = sizeof(info);
  GetMonitorInfoW(MonitorFromWindow(owner_hwnd, MONITOR_DEFAULTTONEAREST), &info);
  GetWindowRect(owner_hwnd, &o);
  owner.CenterWindow();  // no owner: the work area
  GetWindowRect(owner_hwnd, &o);
  EXPECT_EQ(o.left - info.rcWork.left, (info.rcWork.right - info.rcWork.left - 400) / 2);
  EXPECT_EQ(o.top - info.rcWork.top, (info.rcWork.bottom - info.rcWork.top - 300) / 2);
}

}  // namespace
