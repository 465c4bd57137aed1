// Behaviour of skinned windows driven by real messages: notifications and
// their order, selections from code, control timers, Enter and Escape,
// typing into an edit, modal runs.
#include <ole2.h>

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "kit/testing/kit_testing.h"
#include "kit_test_window.h"

namespace {

using kit_test::TestWindow;
using Notes = std::vector<std::wstring>;

// Each case empties the notes, clicks one control and compares what that click produced. The cases
// share one window and run in order, so later cases depend on earlier ones. The second check_agree
// click turns the box back off. The second opt_b click finds opt_b already selected and yields
// only the click. The disabled button and the plain label yield nothing.
TEST(Behaviour, ClicksSendNotificationsInOrder) {
  ASSERT_TRUE(kit_test::UseTestSkins());
  TestWindow window(L"controls.xml");
  HWND hwnd = window.Open();
  struct Case {
    const wchar_t* control;
    Notes notes;
  } cases[] = {
      {L"btn_ok", {L"click:btn_ok"}},
      {L"btn_disabled", {}},
      {L"check_agree", {L"click:check_agree", L"selectchanged:check_agree"}},
      {L"check_agree", {L"click:check_agree", L"selectchanged:check_agree"}},
      // Selecting in a group first unselects the group's selected option.
      {L"opt_b", {L"click:opt_b", L"selectchanged:opt_a", L"selectchanged:opt_b"}},
      {L"opt_b", {L"click:opt_b"}},
      {L"opt_free", {L"click:opt_free", L"selectchanged:opt_free"}},
      {L"lab_plain", {}},
  };
  for (const Case& c : cases) {
    window.notes.clear();
    ASSERT_TRUE(kit_testing::ClickControl(hwnd, c.control));
    // Pumping before the comparison delivers anything the click left in the queue, so the list is
    // complete when it is read.
    kit_testing::PumpMessages();
    EXPECT_EQ(window.notes, c.notes) << c.control;
  }
  // These are the end states after every case: check_agree was clicked twice and is off, opt_a
  // gave up its selection to opt_b, and opt_free stays on after its single click.
  EXPECT_FALSE(window.Find<DuiLib::COptionUI>(L"check_agree")->IsSelected());
  EXPECT_FALSE(window.Find<DuiLib::COptionUI>(L"opt_a")->IsSelected());
  EXPECT_TRUE(window.Find<DuiLib::COptionUI>(L"opt_b")->IsSelected());
  EXPECT_TRUE(window.Find<DuiLib::COptionUI>(L"opt_free")->IsSelected());
}

TEST(Behaviour, SelectionFromCodeNotifiesOnlyOnChange) {
  ASSERT_TRUE(kit_test::UseTestSkins());
  TestWindow window(L"controls.xml");
  window.Open();
  auto* check = window.Find<DuiLib::COptionUI>(L"check_agree");
  check->Selected(true);
  check->Selected(true);
  // The two-argument call changes the state without a notification, so the following
  // Selected(false) finds nothing to change; together with the repeated Selected(true), this
  // leaves exactly two notes.
  check->Selected(false, false);
  check->Selected(false);
  window.Find<DuiLib::COptionUI>(L"opt_free")->Selected(true);
  EXPECT_EQ(window.notes, (Notes{L"selectchanged:check_agree", L"selectchanged:opt_free"}));
}

// Timer 16 at 10 is registered on the label through the paint manager. After three ticks it is
// killed, and the tick count must then stay fixed. A second kill returns false because the timer
// no longer exists.
TEST(Behaviour, ControlTimersReachTheControlUntilKilled) {
  ASSERT_TRUE(kit_test::UseTestSkins());
  TestWindow window(L"controls.xml");
  window.Open();
  auto* tick = window.Find<kit_test::TickLabel>(L"tick");
  ASSERT_NE(tick, nullptr);
  // Find casts without checking, so the test relies on CreateControl having built a TickLabel for
  // the tag; TickLabel does not override GetClass, hence the base label's class name.
  ASSERT_EQ(std::wstring(tick->GetClass()), L"LabelUI");  // made by the window's builder callback
  ASSERT_TRUE(window.Manager().SetTimer(tick, 16, 10));
  EXPECT_TRUE(kit_testing::PumpUntil([&] { return tick->ticks >= 3; }));
  EXPECT_EQ(tick->last_timer, 16u);
  EXPECT_TRUE(window.Manager().KillTimer(tick, 16));
  int ticks = tick->ticks;
  // The condition never holds, so PumpUntil runs to its limit of 100 and gives any stray timer
  // message time to arrive.
  kit_testing::PumpUntil([] { return false; }, 100);
  EXPECT_EQ(tick->ticks, ticks);
  EXPECT_FALSE(window.Manager().KillTimer(tick, 16));
}

// With no control focused, Enter and Escape only reach ResponseDefaultKeyEvent and send no
// notification. Once btn_no has focus, the same two keys produce a single click on it. In both
// phases the window stays open.
TEST(Behaviour, EnterAndEscapeCloseNothingAndAFocusedButtonClicks) {
  ASSERT_TRUE(kit_test::UseTestSkins());
  TestWindow window(L"controls.xml");
  HWND hwnd = window.Open();
  kit_testing::PressKey(hwnd, VK_RETURN);
  kit_testing::PressKey(hwnd, VK_ESCAPE);
  kit_testing::PumpMessages();
  EXPECT_TRUE(IsWindow(hwnd) && IsWindowVisible(hwnd));
  // Both keys are recorded in order, even though ResponseDefaultKeyEvent returns 1 for Enter and 0
  // for Escape; neither return value closes the window.
  EXPECT_EQ(window.keys, (std::vector<WPARAM>{VK_RETURN, VK_ESCAPE}));
  EXPECT_TRUE(window.notes.empty());

  window.Find<DuiLib::CControlUI>(L"btn_no")->SetFocus();
  kit_testing::PressKey(hwnd, VK_RETURN);
  kit_testing::PressKey(hwnd, VK_ESCAPE);
  kit_testing::PumpMessages();
  EXPECT_TRUE(IsWindow(hwnd) && IsWindowVisible(hwnd));
  EXPECT_EQ(window.notes, (Notes{L"click:btn_no"}));
}

TEST(Behaviour, TypingGoesIntoTheEdit) {
  ASSERT_TRUE(kit_test::UseTestSkins());
  TestWindow window(L"controls.xml");
  HWND hwnd = window.Open();
  auto* edit = window.Find<DuiLib::CEditUI>(L"edit_path");
  EXPECT_EQ(edit->GetText().str(), L"C:\\Program Files\\Kovi\\");
  // Clearing the edit first makes the typed characters, including the non-ASCII ones, its whole
  // content.
  edit->SetText(L"");
  ASSERT_TRUE(kit_testing::TypeText(hwnd, L"edit_path", L"D:\\应用\\"));
  kit_testing::PumpMessages();
  EXPECT_EQ(edit->GetText().str(), L"D:\\应用\\");
  // The native window sits inside the control, clear of its border.
  RECT pos = edit->GetPos(), native;
  // The native window's screen rectangle is mapped into the parent's client coordinates, the space
  // GetPos uses; MapWindowPoints treats the RECT as two POINTs.
  GetWindowRect(edit->GetNativeWindow(), &native);
  MapWindowPoints(nullptr, hwnd, reinterpret_cast<POINT*>(&native), 2);
  EXPECT_GT(native.left, pos.left);
  EXPECT_LT(native.right, pos.right);
  EXPECT_GT(native.top, pos.top);
  EXPECT_LT(native.bottom, pos.bottom);
}

// WM_APP + 1 is queued before the modal run starts, so the run's own loop delivers it. The handler
// records the owner's enabled state from inside the run, then posts WM_QUIT with 42. Afterwards
// the owner is enabled again, the box still exists, and a WM_QUIT carrying 42 is back in the
// queue.
TEST(Behaviour, ModalRunDisablesTheOwnerAndPostsWmQuitAgain) {
  ASSERT_TRUE(kit_test::UseTestSkins());
  TestWindow owner(L"layout.xml");
  HWND owner_hwnd = owner.Open();
  TestWindow box(L"box.xml");
  HWND box_hwnd = box.Open(owner_hwnd);
  BOOL owner_enabled_during_run = TRUE;
  // on_message is reached through HandleCustomMessage, which leaves bHandled FALSE, so the
  // callback only observes and the window's own handling still runs.
  box.on_message = [&](UINT message, WPARAM, LPARAM) {
    if (message != WM_APP + 1) return;
    owner_enabled_during_run = IsWindowEnabled(owner_hwnd);
    PostQuitMessage(42);
  };
  box.PostMessage(WM_APP + 1);
  box.ShowModal();
  EXPECT_FALSE(owner_enabled_during_run);
  EXPECT_TRUE(IsWindowEnabled(owner_hwnd));
  EXPECT_TRUE(IsWindow(box_hwnd));  // the quit ended the run, not the window
  MSG msg;
  ASSERT_TRUE(PeekMessageW(&msg, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE));
  EXPECT_EQ(msg.wParam, 42u);
}

// Box closes with 6 when btn_ok is clicked and with 7 for any other click. The queued message
// clicks btn_no inside the run, so ShowModal returns 7. The box is destroyed, the owner is enabled
// and focused again, and no WM_QUIT is left behind.
TEST(Behaviour, ModalRunEndsWithTheCloseCodeOfAClickedButton) {
  ASSERT_TRUE(kit_test::UseTestSkins());
  TestWindow owner(L"layout.xml");
  HWND owner_hwnd = owner.Open();
  struct Box : TestWindow {
    Box() : TestWindow(L"box.xml") {}
    void Notify(DuiLib::TNotifyUI& msg) override {
      // The base Notify runs first so the click is in notes before Close.
      TestWindow::Notify(msg);
      if (msg.sType == L"click") Close(msg.pSender->GetName() == L"btn_ok" ? 6 : 7);
    }
  } box;
  HWND box_hwnd = box.Open(owner_hwnd);
  box.on_message = [&](UINT message, WPARAM, LPARAM) {
    if (message == WM_APP + 1) kit_testing::ClickControl(box_hwnd, L"btn_no");
  };
  box.PostMessage(WM_APP + 1);
  EXPECT_EQ(box.ShowModal(), 7u);
  EXPECT_FALSE(IsWindow(box_hwnd));
  EXPECT_TRUE(IsWindowEnabled(owner_hwnd));
  EXPECT_EQ(GetFocus(), owner_hwnd);
  EXPECT_EQ(box.notes, (Notes{L"click:btn_no"}));
  MSG msg;
  EXPECT_FALSE(PeekMessageW(&msg, nullptr, WM_QUIT, WM_QUIT, PM_NOREMOVE));
}

// OleUninitialize is called only when OleInitialize succeeded. The inner scope destroys the window
// before that call.
TEST(Behaviour, AWindowWithABrowserWorksWhetherOrNotABrowserCanBeMade) {
  ASSERT_TRUE(kit_test::UseTestSkins());
  HRESULT ole = OleInitialize(nullptr);
  {
    TestWindow window(L"controls.xml");
    HWND hwnd = window.Open();
    auto* web = window.Find<DuiLib::CWebBrowserUI>(L"web");
    ASSERT_NE(web, nullptr);
    // Either outcome passes: a control with a browser has a native window, and one without a
    // browser has none. In both cases the home page and the button still work.
    EXPECT_EQ(web->HasBrowser(), web->GetNativeWindow() != nullptr);
    EXPECT_EQ(web->GetHomePage().str(), L"about:blank");
    ASSERT_TRUE(kit_testing::ClickControl(hwnd, L"btn_ok"));
    kit_testing::PumpMessages();
    EXPECT_EQ(window.notes, (Notes{L"click:btn_ok"}));
  }
  if (SUCCEEDED(ole)) OleUninitialize();
}

}  // namespace
