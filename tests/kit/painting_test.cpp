// What windows show, read from the rendered back buffer: image strings with
// source, dest and corners, alpha, button states, tab pages, CJK text width.
// Every state reached is saved as a PNG in the test output folder.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>

#include <gtest/gtest.h>

#include "kit/testing/kit_testing.h"
#include "kit_test_window.h"
#include "test_files.h"

namespace {

using kit_test::TestWindow;
using kit_testing::Snapshot;

// Opaque ARGB values compared with captured pixels.
const uint32_t kWhite = 0xFFFFFFFF, kRed = 0xFFFF0000, kGreen = 0xFF00FF00, kBlue = 0xFF0000FF,
               kYellow = 0xFFFFFF00, kNavy = 0xFF000080, kOrange = 0xFFFF8000;

std::wstring OutputPng(const wchar_t* name) { return test_support::TestOutputDir() + name; }

// Only the low three bytes (blue, green, red) are compared, so alpha is ignored. For example,
// 0xFFFF8080 against 0xFFFF7F7F differs by 1, 1 and 0, which passes with a tolerance of 2.
bool Near(uint32_t a, uint32_t b, int tolerance) {
  for (int shift = 0; shift < 24; shift += 8) {
    if (std::abs(static_cast<int>((a >> shift) & 0xFF) - static_cast<int>((b >> shift) & 0xFF)) > tolerance)
      return false;
  }
  return true;
}

// Pixels are compared as hex text so a failure prints readable colours.
std::string Hex(uint32_t argb) {
  char text[16];
  snprintf(text, sizeof text, "%08X", static_cast<unsigned>(argb));
  return text;
}

// The capture is saved before any check so a failing pixel can be inspected. Each probe names the
// image string it tests, and the pixels just outside the dest rectangle must stay white.
TEST(Painting, DrawsImageStringsWithSourceDestCornersAndAlpha) {
  ASSERT_TRUE(kit_test::UseTestSkins());
  TestWindow window(L"images.xml");
  HWND hwnd = window.Open();
  Snapshot shot;
  ASSERT_TRUE(kit_testing::CaptureWindow(hwnd, &shot));
  kit_testing::SavePng(shot, OutputPng(L"kit_images.png"));
  struct Probe {
    int x, y;
    uint32_t argb;
    const char* what;
  } probes[] = {
      {2, 2, kRed, "whole image, top-left quadrant"},
      {17, 2, kGreen, "whole image, top-right quadrant"},
      {2, 17, kBlue, "whole image, bottom-left quadrant"},
      {17, 17, kYellow, "whole image, bottom-right quadrant"},
      {40, 10, kYellow, "source 10,10,20,20 drawn at dest 5,5,15,15"},
      {33, 3, kWhite, "outside dest"},
      {46, 16, kWhite, "outside dest"},
      {82, 2, kRed, "one quadrant stretched over the control"},
      {118, 38, kRed, "one quadrant stretched over the control"},
      {131, 1, kNavy, "nine-grid corner"},
      {188, 38, kNavy, "nine-grid corner"},
      {133, 20, kNavy, "nine-grid left edge keeps 4 pixels"},
      {134, 20, kOrange, "nine-grid centre starts after the corner"},
      {140, 20, kOrange, "nine-grid centre stretched, not the frame"},
      {160, 2, kNavy, "nine-grid top edge"},
      {240, 10, kWhite, "a missing image draws nothing"},
  };
  for (const Probe& p : probes)
    EXPECT_EQ(Hex(shot.At(p.x, p.y)), Hex(p.argb)) << p.what << " at " << p.x << "," << p.y;
  // Half-transparent red over white.
  EXPECT_TRUE(Near(shot.At(210, 10), 0xFFFF7F7F, 2)) << Hex(shot.At(210, 10));
}

// Each button's sample pixel is read in five states: normal, hovered, pressed, released over it
// (hot again), and moved away (normal). The image button is then pressed and released away from
// it. Two notes therefore remain at the end, one click for each plain button.
TEST(Painting, ButtonsShowHotAndPushedStates) {
  ASSERT_TRUE(kit_test::UseTestSkins());
  TestWindow window(L"controls.xml");
  HWND hwnd = window.Open();
  struct Case {
    const wchar_t* button;
    uint32_t normal, hot, pushed;
  } cases[] = {
      {L"btn_ok", 0xFF2D73FF, 0xFF72A1FF, 0xFF1E5FE2},
      {L"btn_no", 0xFFFFFFFF, 0xFFF1F5FF, 0xFFE5EEFF},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.button);
    DuiLib::CControlUI* button = kit_testing::FindControl(hwnd, c.button);
    ASSERT_NE(button, nullptr);
    RECT pos = button->GetPos();
    POINT centre = {(pos.left + pos.right) / 2, (pos.top + pos.bottom) / 2};
    POINT sample = {pos.left + 5, pos.top + 5};  // inside the corners and the border, clear of the text
    Snapshot shot;
    // Pumping first lets the repaint for the last mouse change reach the back buffer before the
    // capture.
    auto colour_now = [&] {
      kit_testing::PumpMessages();
      kit_testing::CaptureWindow(hwnd, &shot);
      return Hex(shot.At(sample.x, sample.y));
    };
    EXPECT_EQ(colour_now(), Hex(c.normal));
    kit_testing::HoverAt(hwnd, centre);
    EXPECT_EQ(colour_now(), Hex(c.hot));
    kit_testing::SavePng(shot, OutputPng((std::wstring(L"kit_controls_hot_") + c.button + L".png").c_str()));
    kit_testing::PressAt(hwnd, centre);
    EXPECT_EQ(colour_now(), Hex(c.pushed));
    kit_testing::SavePng(shot, OutputPng((std::wstring(L"kit_controls_pushed_") + c.button + L".png").c_str()));
    kit_testing::ReleaseAt(hwnd, centre);
    EXPECT_EQ(colour_now(), Hex(c.hot));
    // Moving to 5,390, clear of the button, returns it to its normal state.
    kit_testing::HoverAt(hwnd, {5, 390});
    EXPECT_EQ(colour_now(), Hex(c.normal));
  }

  // An image button takes the row of its state.
  DuiLib::CControlUI* close = kit_testing::FindControl(hwnd, L"btn_close");
  RECT pos = close->GetPos();
  POINT centre = {(pos.left + pos.right) / 2, (pos.top + pos.bottom) / 2};
  // The same pixel, one in from the top-left corner, is compared across the three captures.
  POINT corner = {pos.left + 1, pos.top + 1};
  Snapshot normal, hot, pushed;
  kit_testing::CaptureWindow(hwnd, &normal);
  kit_testing::HoverAt(hwnd, centre);
  kit_testing::PumpMessages();
  kit_testing::CaptureWindow(hwnd, &hot);
  kit_testing::PressAt(hwnd, centre);
  kit_testing::PumpMessages();
  kit_testing::CaptureWindow(hwnd, &pushed);
  // Releasing away from the button ends the press without a click.
  kit_testing::ReleaseAt(hwnd, {5, 390});
  kit_testing::PumpMessages();
  uint32_t n = normal.At(corner.x, corner.y), h = hot.At(corner.x, corner.y), p = pushed.At(corner.x, corner.y);
  EXPECT_EQ(Hex(n), "FF2D73FF");  // the normal row is transparent: the caption shows through
  auto red = [](uint32_t argb) { return (argb >> 16) & 0xFF; };
  EXPECT_GT(red(h), red(n));  // hot row: white at alpha 60 over it
  EXPECT_LT(red(p), red(n));  // pushed row: black at alpha 60 over it
  EXPECT_EQ(window.notes.size(), 2u);  // the two buttons clicked, the close button released outside
}

// Each page index from 0 to 2 is selected in turn. Only that page is visible, and its top-left
// pixel has the expected colour. SelectItem(3) is out of range, so it fails and leaves the
// selection at 2.
TEST(Painting, TabLayoutShowsOnePageAtATime) {
  ASSERT_TRUE(kit_test::UseTestSkins());
  TestWindow window(L"controls.xml");
  HWND hwnd = window.Open();
  auto* tab = window.Find<DuiLib::CTabLayoutUI>(L"tab_pages");
  ASSERT_NE(tab, nullptr);
  const wchar_t* pages[] = {L"page0", L"page1", L"page2"};
  for (int selected = 0; selected < 3; ++selected) {
    ASSERT_TRUE(tab->SelectItem(selected));
    EXPECT_EQ(tab->GetCurSel(), selected);
    Snapshot shot;
    ASSERT_TRUE(kit_testing::CaptureWindow(hwnd, &shot));
    for (int page = 0; page < 3; ++page)
      EXPECT_EQ(window.Find<DuiLib::CControlUI>(pages[page])->IsVisible(), page == selected);
    RECT pos = window.Find<DuiLib::CControlUI>(pages[selected])->GetPos();
    uint32_t expected[] = {0xFFFFFFFF, 0xFFE5EEFF, 0xFF1E5ADC};  // page 2: banner.png at its top-left
    EXPECT_EQ(Hex(shot.At(pos.left, pos.top)), Hex(expected[selected]));
    kit_testing::SavePng(shot, OutputPng((L"kit_controls_page" + std::to_wstring(selected) + L".png").c_str()));
  }
  EXPECT_FALSE(tab->SelectItem(3));
  EXPECT_EQ(tab->GetCurSel(), 2);
}

// The label text is measured with the label's own font through GDI. The captured label is then
// scanned for pixels that differ from the background by more than 40 in any channel. The ink must
// start within 2 pixels of the left edge, and its width must match the measurement within 3.
TEST(Painting, MeasuredCjkTextMatchesTheDrawnText) {
  ASSERT_TRUE(kit_test::UseTestSkins());
  TestWindow window(L"controls.xml");
  HWND hwnd = window.Open();
  auto* label = window.Find<DuiLib::CLabelUI>(L"lab_cjk");
  ASSERT_NE(label, nullptr);
  window.Manager().UpdateLayout();

  HDC dc = GetDC(hwnd);
  // The font must be selected into the DC for GetTextExtentPoint32W to use it; the old object is
  // restored before the DC is released.
  HGDIOBJ old = SelectObject(dc, window.Manager().GetFont(label->GetFont()));
  SIZE extent{};
  std::wstring text = label->GetText().str();
  GetTextExtentPoint32W(dc, text.c_str(), static_cast<int>(text.size()), &extent);
  SelectObject(dc, old);
  ReleaseDC(hwnd, dc);
  // Eight ideographs at 14 pixels: the CJK font is in use, not a Latin fallback.
  EXPECT_GE(extent.cx, 8 * 12);

  Snapshot shot;
  ASSERT_TRUE(kit_testing::CaptureWindow(hwnd, &shot));
  RECT pos = label->GetPos();
  // The background is taken from the label's top-right pixel, away from text that starts at the
  // left edge.
  uint32_t background = shot.At(pos.right - 1, pos.top);
  // The start values are inverted, so a label with no ink leaves rightmost below leftmost and the
  // assert reports it.
  int leftmost = pos.right, rightmost = pos.left - 1;
  for (int y = pos.top; y < pos.bottom; ++y) {
    for (int x = pos.left; x < pos.right; ++x) {
      if (Near(shot.At(x, y), background, 40)) continue;
      leftmost = std::min(leftmost, x);
      rightmost = std::max(rightmost, x);
    }
  }
  ASSERT_GT(rightmost, leftmost) << "no text drawn";
  // Ink starts at the left edge and ends within the glyphs' side bearings.
  EXPECT_LE(leftmost - pos.left, 2);
  // The drawn width is rightmost + 1 - pos.left. For example, ink in columns 10 to 121 with
  // pos.left 10 gives 112, which passes against a measured 115 because the difference is 3.
  EXPECT_LE(std::abs((rightmost + 1 - pos.left) - extent.cx), 3)
      << "drawn " << rightmost + 1 - pos.left << " measured " << extent.cx;
}

// The check box is set and btn_no is focused before saving, so those states appear in the picture.
// The box is then opened over this window and saved as well.
TEST(Painting, ScreenshotOfEveryControlKind) {
  ASSERT_TRUE(kit_test::UseTestSkins());
  TestWindow window(L"controls.xml");
  HWND hwnd = window.Open();
  window.Find<DuiLib::COptionUI>(L"check_agree")->Selected(true);
  window.Find<DuiLib::CControlUI>(L"btn_no")->SetFocus();
  kit_testing::PumpMessages();
  ASSERT_TRUE(kit_testing::SaveWindowPng(hwnd, OutputPng(L"kit_controls.png")));
  TestWindow box(L"box.xml");
  ASSERT_TRUE(kit_testing::SaveWindowPng(box.Open(hwnd), OutputPng(L"kit_box.png")));
  EXPECT_TRUE(test_support::PathExists(OutputPng(L"kit_controls.png")));
}

}  // namespace
