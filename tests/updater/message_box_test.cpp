// The updater's message boxes, driven with real clicks: which button gives
// which result, what each kind shows, and the link that opens the maker's
// address without closing the box.
#include <windows.h>

#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "kit/testing/kit_testing.h"
#include "updater/message_box.h"
#include "updater/message_box_window.h"
#include "updater/site_link.h"
#include "updater/string_bundle.h"
#include "updater_ui_fixture.h"

namespace {

using updater_test::BoxScript;
using updater_test::Click;
using updater_test::Hover;
using updater_test::Save;
using Steps = std::vector<std::function<void(HWND)>>;

// Every address handed to the link opener, in call order. SetUp clears it, so each test starts
// from empty.
std::vector<std::wstring> g_opened;

// Installed as the link opener in SetUp, so a link click is recorded rather than opened.
void RecordLink(const wchar_t* url) { g_opened.push_back(url); }

// What a box shows, read by a step.
struct BoxView {
  std::wstring icon;
  std::wstring caption;
  // Read through IsVisible, so a box shown with a null caption reports false here.
  bool caption_visible = false;
  std::wstring tips;
  // Top edge of the text's position. Only the difference between two boxes is checked, so the
  // absolute value does not matter.
  int tips_top = 0;
  std::wstring ok;
  std::wstring no;
  bool no_visible = false;
  bool close_enabled = false;
  std::wstring link;  // "" without a link button
  // Read sets this from the owner's enabled state while the box is open. The question box leaves
  // it false.
  bool owner_enabled = true;
};

// Returns a step that fills *view while the box is showing, so view must outlive the Run call that
// runs the step. Every control except btn_link is taken as present; only btn_link is checked for
// null, and a missing one gives "".
std::function<void(HWND)> Read(BoxView* view) {
  return [view](HWND box) {
    auto control = [box](const wchar_t* name) { return kit_testing::FindControl(box, name); };
    view->icon = control(L"txt_icon")->GetBkImage().str();
    view->caption = control(L"txt_caption")->GetText().str();
    view->caption_visible = control(L"txt_caption")->IsVisible();
    view->tips = control(L"txt_tips")->GetText().str();
    view->tips_top = control(L"txt_tips")->GetPos().top;
    view->ok = control(L"btn_ok")->GetText().str();
    view->no = control(L"btn_no")->GetText().str();
    view->no_visible = control(L"btn_no")->IsVisible();
    view->close_enabled = control(L"btn_close")->IsEnabled();
    view->link = control(L"btn_link") ? control(L"btn_link")->GetText().str() : L"";
    // GW_OWNER gives the window the box was shown over, which is m_owner in these tests.
    view->owner_enabled = IsWindowEnabled(GetWindow(box, GW_OWNER));
  };
}

// A step that sends one key to the box. The question-box test uses it to show that Enter and
// Escape do not close the box.
std::function<void(HWND)> Press(UINT key) {
  return [key](HWND box) { kit_testing::PressKey(box, key); };
}

// Compared as the exact string held by the icon control's background image. kCross and
// kExclamation differ only in the source rectangle.
const wchar_t kCross[] = L"file='messagebox_icon_22x22.png' source='0,0,22,22'";
// Over the text of a box, clear of its buttons.
const POINT kRestingPoint = {200, 70};
const wchar_t kExclamation[] = L"file='messagebox_icon_22x22.png' source='0,66,22,88'";

// SetUp opens the main window and routes link opens to RecordLink. TearDown undoes both in the
// reverse order.
class MessageBoxTest : public testing::Test {
 protected:
  void SetUp() override {
    // The boxes take their fonts from the main window's skin, as in the program.
    m_owner = updater_test::OpenMainWindow();
    ASSERT_NE(m_owner, nullptr);
    g_opened.clear();
    // Installed after the clear, so nothing from an earlier test shows up in g_opened.
    SetLinkOpener(RecordLink);
  }
  void TearDown() override {
    // Unhooks RecordLink before the main window closes.
    SetLinkOpener(nullptr);
    updater_test::CloseMainWindow();
  }

  // Runs |show| while |steps| act on the box; checks that every step ran
  // and returns the box's result.
  int Run(const std::function<int()>& show, const Steps& steps) {
    // Built before show() so that its steps act on the box show() opens. The checks below expect
    // the box to be gone once show() returns.
    BoxScript script(steps);
    const int result = show();
    // A box that closes before its last step, for example on a click that should have been
    // ignored, leaves steps unrun and fails here.
    EXPECT_EQ(script.done(), steps.size());
    EXPECT_EQ(updater_test::FindMessageBox(), nullptr);
    // The owner must be enabled again once the box has closed.
    EXPECT_TRUE(IsWindowEnabled(m_owner));
    return result;
  }

  HWND m_owner = nullptr;
  // Bundle strings read once per fixture and used as captions and button texts, so the checks
  // compare against the very same values.
  const std::wstring m_update = GetString(L"update");
  const std::wstring m_failed = GetString(L"box_update_failed_goto_offical_site");
};

TEST_F(MessageBoxTest, TheQuestionBoxAnswersWithItsTwoButtonsOnly) {
  const std::wstring cancel = GetString(L"cancel"), question = GetString(L"box_close_tool");
  auto show = [&] {
    return ShowQuestionBox(m_owner, m_update.c_str(), question.c_str(), m_update.c_str(), cancel.c_str());
  };
  BoxView view;
  // Across this file, btn_ok gives 6, btn_no gives 7 and btn_close gives 8.
  EXPECT_EQ(Run(show, {Read(&view), Hover(kRestingPoint), Save(L"updater_question_box.png"),
                       Click(L"btn_ok")}),
            6);
  EXPECT_EQ(view.icon, kExclamation);
  EXPECT_EQ(view.caption, m_update);
  EXPECT_EQ(view.tips, question);
  EXPECT_EQ(view.ok, m_update);
  EXPECT_EQ(view.no, cancel);
  EXPECT_TRUE(view.no_visible);
  EXPECT_FALSE(view.close_enabled);
  EXPECT_EQ(view.link, L"");
  EXPECT_FALSE(view.owner_enabled);
  // The disabled close button, Enter and Escape leave the box open.
  EXPECT_EQ(Run(show, {Click(L"btn_close"), Press(VK_ESCAPE), Press(VK_RETURN), Click(L"btn_no")}), 7);
}

TEST_F(MessageBoxTest, PlainBoxesShowTheirIconAndOneButton) {
  // In this table, type 16 shows the cross and type 48 the exclamation. The same type 16 gives 6
  // or 8 depending on which button is clicked.
  const struct {
    int type;
    const wchar_t* icon;
    const wchar_t* button;
    int result;
  } cases[] = {
      {16, kCross, L"btn_ok", 6},
      {16, kCross, L"btn_close", 8},
      {48, kExclamation, L"btn_ok", 6},
  };
  for (const auto& c : cases) {
    BoxView view;
    auto show = [&] { return ShowMessageBox(m_owner, m_update.c_str(), L"文件被占用", c.type); };
    // The type and button streamed after the check name the failing case.
    EXPECT_EQ(Run(show, {Read(&view), Click(c.button)}), c.result) << c.type << " " << c.button;
    EXPECT_EQ(view.icon, c.icon);
    EXPECT_EQ(view.ok, GetString(L"ok"));
    EXPECT_FALSE(view.no_visible);
    EXPECT_TRUE(view.close_enabled);
  }
}

// The same text is shown with a caption and with a null caption. Hiding the caption moves the text
// 10 pixels down, for example from top 40 to top 50.
TEST_F(MessageBoxTest, WithoutACaptionTheCaptionHidesAndTheTextMovesDown) {
  BoxView with, without;
  Run([&] { return ShowMessageBox(m_owner, m_update.c_str(), L"正文", 16); }, {Read(&with), Click(L"btn_ok")});
  Run([&] { return ShowMessageBox(m_owner, nullptr, L"正文", 16); }, {Read(&without), Click(L"btn_ok")});
  EXPECT_TRUE(with.caption_visible);
  EXPECT_FALSE(without.caption_visible);
  EXPECT_EQ(without.tips_top - with.tips_top, 10);
}

TEST_F(MessageBoxTest, TheLinkOpensTheMakersAddressAndLeavesTheBoxOpen) {
  const std::wstring retry = GetString(L"retry"), ok = GetString(L"ok"), site = GetString(L"goto_offical_site");
  auto two_buttons = [&] {
    return ShowLinkMessageBox(m_owner, m_update.c_str(), m_failed.c_str(), retry.c_str(), ok.c_str(), site.c_str());
  };
  auto one_button = [&] {
    // With a null second label, btn_no is hidden and the single label goes on btn_ok.
    return ShowLinkMessageBox(m_owner, m_update.c_str(), m_failed.c_str(), ok.c_str(), nullptr, site.c_str());
  };
  BoxView two, one;
  EXPECT_EQ(Run(two_buttons, {Read(&two), Hover(kRestingPoint), Save(L"updater_link_box_retry.png"),
                              Click(L"btn_link"), Click(L"btn_link"), Click(L"btn_no")}),
            7);
  // Each link click records the address and leaves the box open, so two clicks give two entries.
  // Only btn_no closes the box.
  EXPECT_EQ(g_opened, (std::vector<std::wstring>{MakerSiteUrl(), MakerSiteUrl()}));
  EXPECT_EQ(Run(two_buttons, {Click(L"btn_ok")}), 6);
  EXPECT_EQ(Run(one_button, {Read(&one), Hover(kRestingPoint), Save(L"updater_link_box_ok.png"),
                             Click(L"btn_link"), Click(L"btn_ok")}),
            6);
  EXPECT_EQ(Run(one_button, {Click(L"btn_close")}), 8);
  // Three entries in all: two from the two-button box and one from the one-button box. Runs that
  // only press btn_ok or btn_close add none.
  EXPECT_EQ(g_opened.size(), 3u);

  EXPECT_EQ(two.icon, kCross);
  EXPECT_EQ(two.ok, retry);
  EXPECT_EQ(two.no, ok);
  EXPECT_TRUE(two.no_visible);
  EXPECT_EQ(two.link, site);
  EXPECT_EQ(two.tips, m_failed);
  EXPECT_EQ(one.ok, ok);
  EXPECT_FALSE(one.no_visible);
  EXPECT_EQ(one.link, site);
}

// The link button of a real box: the width of its text in its own font,
// 20 pixels more over 60, within the skin's 30 to 120.
TEST_F(MessageBoxTest, TheLinkButtonTakesTheWidthOfItsText) {
  const std::wstring ok = GetString(L"ok");
  const struct {
    const wchar_t* link;
    int min_text, max_text;  // where the text's width must lie for the case to mean anything
  } cases[] = {{L"官", 0, 29}, {L"去官网下载", 30, 60}, {L"去官网下载页面", 61, 100}, {L"请至官网下载最新安装包", 101, 1000}};
  for (const auto& c : cases) {
    int text_width = 0, fixed = 0, shown = 0;
    auto read = [&](HWND box) {
      // The text is measured in the button's own font, fetched through its manager, so the width
      // matches the one the box computed.
      auto* button = static_cast<DuiLib::CLabelUI*>(kit_testing::FindControl(box, L"btn_link"));
      HDC dc = GetDC(box);
      HGDIOBJ old_font = SelectObject(dc, button->GetManager()->GetFont(button->GetFont()));
      SIZE size = {};
      GetTextExtentPoint32W(dc, c.link, static_cast<int>(wcslen(c.link)), &size);
      // The old font is put back before the device context is released.
      SelectObject(dc, old_font);
      ReleaseDC(box, dc);
      text_width = size.cx;
      fixed = button->GetFixedWidth();
      shown = button->GetPos().right - button->GetPos().left;
    };
    Run([&] { return ShowLinkMessageBox(m_owner, m_update.c_str(), m_failed.c_str(), ok.c_str(), nullptr, c.link); },
        {read, Click(L"btn_ok")});
    SCOPED_TRACE(testing::Message() << "text width " << text_width);
    // A text outside its bracket in this font would test a different branch of the rule, so the
    // case stops here.
    ASSERT_GE(text_width, c.min_text);
    ASSERT_LE(text_width, c.max_text);
    // Worked examples: 10 becomes 30 (clamped up), 50 stays 50, 90 becomes 110, and 110 becomes
    // 130, which is clamped to 120.
    const int wanted = text_width > 60 ? text_width + 20 : text_width;
    EXPECT_EQ(fixed, wanted < 30 ? 30 : wanted > 120 ? 120 : wanted);
    // The laid-out width equals the fixed width, so the layout kept it.
    EXPECT_EQ(shown, fixed);
  }
}

// Calls LinkButtonWidth directly with bounds 30 to 120. The 20 is added only above 60, so 60 stays
// 60 while 61 becomes 81.
TEST(LinkButtonWidth, WideTextsGetRoomWithinTheSkinsBounds) {
  const struct {
    int text;
    int width;
  } cases[] = {{10, 30}, {50, 50}, {60, 60}, {61, 81}, {90, 110}, {110, 120}};
  for (const auto& c : cases) EXPECT_EQ(LinkButtonWidth(c.text, 30, 120), c.width) << c.text;
}

}  // namespace
