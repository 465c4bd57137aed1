// The installer's message box, driven as a user would: shown over an owner,
// inspected and clicked from inside its modal run.
#include <cmath>
#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "dialog_harness.h"
#include "installer/message_box.h"
#include "installer/string_bundle.h"
#include "kit/testing/kit_testing.h"
#include "test_files.h"

namespace {

using installer_test::OwnerWindow;
using kit_testing::FindControl;

// The four 22x22 cells of one icon strip, stacked top to bottom; a case's cell index picks which
// of these strings the icon control's background image must equal.
const wchar_t* const kCells[] = {
    L"file='messagebox_icon_22x22.png' source='0,0,22,22'",
    L"file='messagebox_icon_22x22.png' source='0,22,22,44'",
    L"file='messagebox_icon_22x22.png' source='0,44,22,66'",
    L"file='messagebox_icon_22x22.png' source='0,66,22,88'",
};

// Every test shows the box through Run, so each needs the skin loaded and an owner window whose
// thread runs the posted check.
class MessageBoxTest : public testing::Test {
 protected:
  // Without the installer skin the box's named controls could not be found, so a test stops here
  // instead.
  void SetUp() override { ASSERT_TRUE(installer_test::UseInstallerSkin()); }

  // Shows a box over the owner; |inside| gets the box's window during the
  // modal run and must end the box.
  int Run(const wchar_t* caption, const wchar_t* text, int type, const wchar_t* first, const wchar_t* second,
          const std::function<void(HWND)>& inside) {
    // The task is only queued here; it runs once ShowMessageBox's modal loop dispatches it, by
    // which time the window of class messagebox exists. Capturing by reference holds because Run
    // does not return until the box has ended.
    m_owner.Post([&] { inside(FindWindowW(L"messagebox", nullptr)); });
    return ShowMessageBox(m_owner.hwnd(), caption, text, type, first, second);
  }

  OwnerWindow m_owner;
};

// Reads a named control's text as a std::wstring so it compares directly with literals.
std::wstring TextOf(HWND box, const wchar_t* name) { return FindControl(box, name)->GetText().str(); }

// The width of |text| on one line in the box's text font.
int TextWidth(HWND box, const std::wstring& text) {
  // Measures in the very font txt_tips uses: its font index is resolved through the box's paint
  // manager, selected into the window DC, and the old font is restored before the DC is released.
  auto* tips = static_cast<DuiLib::CLabelUI*>(FindControl(box, L"txt_tips"));
  HDC dc = GetDC(box);
  HGDIOBJ old = SelectObject(dc, DuiLib::CPaintManagerUI::FromWindow(box)->GetFont(tips->GetFont()));
  SIZE size{};
  GetTextExtentPoint32W(dc, text.c_str(), static_cast<int>(text.size()), &size);
  SelectObject(dc, old);
  ReleaseDC(box, dc);
  return size.cx;
}

// Outer window rectangle, so the height includes any frame.
int WindowHeight(HWND window) {
  RECT rect;
  GetWindowRect(window, &rect);
  return rect.bottom - rect.top;
}

TEST_F(MessageBoxTest, TypeWordChoosesIconButtonsAndCloseButton) {
  struct Case {
    int type;
    const wchar_t* first;
    const wchar_t* second;
    int cell;
    bool second_button;
    bool close_enabled;
    const wchar_t* ok_text;
    const wchar_t* no_text;
  } cases[] = {
      {0x34, L"安装", L"取消", 3, true, false, L"安装", L"取消"},
      {0x44, L"是", L"否", 1, true, false, L"是", L"否"},  // 0x40 is no icon value
      {16, L"确定", nullptr, 0, false, true, L"确定", L""},
      {4, L"确定", nullptr, 1, true, false, L"", L""},  // both texts or none
      {0x110, L"确定", nullptr, 2, false, true, L"确定", L""},  // 0x110 matches no icon
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "type 0x" << std::hex << c.type);
    // Read inside the modal run, where the owner must be disabled; once Run returns the owner must
    // be enabled again and no messagebox window may remain.
    BOOL owner_enabled = TRUE;
    int result = Run(L"安装凯沃投屏助手", L"继续安装吗？", c.type, c.first, c.second, [&](HWND box) {
      owner_enabled = IsWindowEnabled(m_owner.hwnd());
      EXPECT_EQ(FindControl(box, L"txt_icon")->GetBkImage().str(), kCells[c.cell]);
      EXPECT_EQ(FindControl(box, L"btn_no")->IsVisible(), c.second_button);
      EXPECT_EQ(FindControl(box, L"btn_close")->IsEnabled(), c.close_enabled);
      EXPECT_EQ(TextOf(box, L"btn_ok"), c.ok_text);
      EXPECT_EQ(TextOf(box, L"btn_no"), c.no_text);
      EXPECT_EQ(TextOf(box, L"txt_caption"), L"安装凯沃投屏助手");
      EXPECT_EQ(TextOf(box, L"txt_tips"), L"继续安装吗？");
      kit_testing::ClickControl(box, L"btn_ok");
    });
    // btn_ok gives IDYES for every type, single-button boxes included.
    EXPECT_EQ(result, IDYES);
    EXPECT_FALSE(owner_enabled);
    EXPECT_TRUE(IsWindowEnabled(m_owner.hwnd()));
    EXPECT_EQ(FindWindowW(L"messagebox", nullptr), nullptr);
  }
}

// The values 6 and 7 are those of IDYES and IDNO; the close button gives 8, a result of its own.
TEST_F(MessageBoxTest, ClickedButtonGivesTheResult) {
  struct Case {
    int type;
    const wchar_t* button;
    int result;
  } cases[] = {
      {0x34, L"btn_ok", 6},
      {0x34, L"btn_no", 7},
      {16, L"btn_ok", 6},
      {16, L"btn_close", 8},
  };
  for (const Case& c : cases) {
    int result = Run(L"安装凯沃投屏助手", L"确定吗？", c.type, L"安装", L"取消",
                     [&](HWND box) { kit_testing::ClickControl(box, c.button); });
    EXPECT_EQ(result, c.result) << c.button;
  }
}

// One line gives 150 px and each further line adds 18, so three lines give 150 + 2 × 18 = 186; the
// empty text still gets the two-line height of 168.
TEST_F(MessageBoxTest, HeightGrowsEighteenPixelsALine) {
  struct Case {
    std::wstring text;
    int lines;  // 0: the empty text
    int height;
    int text_height;
  } cases[] = {
      {GetString(L"MESSAGEBOX_INSTERROR_2_TEXT"), 1, 150, 18},
      {GetString(L"MESSAGEBOX_WARNING_RUNNING_TEXT"), 2, 168, 36},
      {GetString(L"MESSAGEBOX_NEW_LOCATION_TEXT"), 3, 186, 54},
      {L"", 0, 168, 36},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.lines);
    Run(L"安装凯沃投屏助手", c.text.c_str(), 16, L"确定", nullptr, [&](HWND box) {
      // The text must measure as the case says in the font the box uses.
      int width = TextWidth(box, c.text);
      // The line count is the one-line width over a 288 px wrap width, rounded up: 300 px gives
      // ceil(1.04) = 2 lines, and the empty text gives 0. This keeps the case table honest when
      // the font or strings change.
      EXPECT_EQ(static_cast<int>(std::ceil(width / 288.0)), c.lines) << width << " px";
      EXPECT_EQ(WindowHeight(box), c.height);
      // Fixed and laid-out heights must agree, so the layout kept the height the box set.
      EXPECT_EQ(FindControl(box, L"txt_tips")->GetFixedHeight(), c.text_height);
      EXPECT_EQ(FindControl(box, L"txt_tips")->GetHeight(), c.text_height);
      kit_testing::ClickControl(box, L"btn_ok");
    });
  }
}

TEST_F(MessageBoxTest, WithoutCaptionTheTextStartsTenPixelsLower) {
  int top[2] = {};
  bool caption_shown[2] = {};
  const wchar_t* captions[] = {L"安装凯沃投屏助手", nullptr};
  for (int i = 0; i < 2; ++i) {
    Run(captions[i], L"安装错误，请退出重试！", 16, L"确定", nullptr, [&](HWND box) {
      top[i] = FindControl(box, L"txt_tips")->GetPos().top;
      caption_shown[i] = FindControl(box, L"txt_caption")->IsVisible();
      kit_testing::ClickControl(box, L"btn_ok");
    });
  }
  EXPECT_TRUE(caption_shown[0]);
  EXPECT_FALSE(caption_shown[1]);
  // The caption shows only in the first run, and without it the text's top sits 10 px lower.
  EXPECT_EQ(top[1] - top[0], 10);
}

TEST_F(MessageBoxTest, EnterAndEscapeKeepItOpen) {
  bool open_after_keys = false;
  int result = Run(L"安装凯沃投屏助手", L"确定吗？", 0x34, L"安装", L"取消", [&](HWND box) {
    kit_testing::PressKey(box, VK_RETURN);
    kit_testing::PressKey(box, VK_ESCAPE);
    // Pumping lets both key messages be handled before the check, so a box that closed on either
    // key would read as gone or hidden.
    kit_testing::PumpMessages();
    open_after_keys = IsWindow(box) && IsWindowVisible(box);
    // btn_no then ends the run, which must give IDNO.
    kit_testing::ClickControl(box, L"btn_no");
  });
  EXPECT_TRUE(open_after_keys);
  EXPECT_EQ(result, IDNO);
}

// Each kind paints its cell of the icon strip: the disc's colour, sampled
// 8 px left of the cell's centre (clear of the white glyph).
TEST_F(MessageBoxTest, PaintsTheIconOfItsKindAndSavesForALook) {
  struct Case {
    const wchar_t* file;
    int type;
    const wchar_t* text;
    const wchar_t* first;
    const wchar_t* second;
    uint32_t disc;
  } cases[] = {
      {L"messagebox_cross.png", 16, L"MESSAGEBOX_LOW_SPACE_TEXT", L"OK", nullptr, 0xFFF04B4B},
      {L"messagebox_question.png", 0x44, L"MESSAGEBOX_NEW_LOCATION_TEXT", L"Y", L"N", 0xFF2D73FF},
      {L"messagebox_tick.png", 0x100, L"UNINST_MESSAGEBOX_TEXT", L"OK", nullptr, 0xFF1FB26B},
      {L"messagebox_exclamation.png", 0x34, L"MESSAGEBOX_WARNING_RUNNING_TEXT", L"INSTALL", L"CANCEL", 0xFFFF9A1F},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    // Caption, text and button labels come from the string bundle by key; a case without a second
    // key passes nullptr, so the box has one button.
    std::wstring caption = GetString(L"MESSAGEBOX_CAPITON"), text = GetString(c.text);
    std::wstring first = GetString(c.first), second = c.second ? GetString(c.second) : L"";
    Run(caption.c_str(), text.c_str(), c.type, first.c_str(), c.second ? second.c_str() : nullptr, [&](HWND box) {
      kit_testing::HoverAt(box, POINT{10, 80});  // no button hot
      kit_testing::PumpMessages();
      kit_testing::Snapshot shot;
      const bool captured = kit_testing::CaptureWindow(box, &shot);
      const RECT icon = FindControl(box, L"txt_icon")->GetPos();
      // Clicked before the ASSERT, because a failed capture returns from the lambda early and the
      // modal run must still end for Run to return.
      kit_testing::ClickControl(box, L"btn_ok");
      ASSERT_TRUE(captured);
      EXPECT_EQ(icon.right - icon.left, 22);
      // The sample sits at left + 3, the 22 px cell's centre of 11 minus 8, and at half height,
      // top + 11.
      EXPECT_EQ(shot.At(icon.left + 3, icon.top + 11), c.disc);
      // Each capture is saved to the test output folder for a visual check.
      EXPECT_TRUE(kit_testing::SavePng(shot, test_support::TestOutputDir() + c.file));
    });
  }
}

}  // namespace
