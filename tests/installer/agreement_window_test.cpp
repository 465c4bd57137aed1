// The user-agreement and privacy windows, run modally over an owner and
// closed with a click, as the main window runs them.
#include <string>

#include <gtest/gtest.h>

#include "build_settings.h"
#include "dialog_harness.h"
#include "installer/agreement_window.h"
#include "kit/testing/kit_testing.h"
#include "test_files.h"

namespace {

using kit_testing::FindControl;

// One row per window: the function that shows it modally over an owner, the title and home page it
// must show, the control whose click closes it, and the file its screenshot is saved under.
struct Case {
  int (*show)(HWND owner);
  const wchar_t* title;
  const wchar_t* page;
  const wchar_t* closer;
  const wchar_t* png;
} const kCases[] = {
    {ShowUserAgreementWindow, L"服务协议", L"https://" PAGES_HOST_W L"/pages/longRangeControl/agreement.html",
     L"btn_close", L"agreement_window.png"},
    {ShowPrivacyPolicyWindow, L"隐私协议", L"https://" PAGES_HOST_W L"/pages/longRangeControl/privacy.html",
     L"btn_closewin", L"privacy_window.png"},
};

// The agreement and privacy windows both use the window class wnd_user_argment, so one FindWindowW
// lookup serves both rows.
TEST(AgreementWindows, RunModallyOverTheOwnerAndCloseWithAClick) {
  ASSERT_TRUE(installer_test::UseInstallerSkin());
  installer_test::OwnerWindow owner;
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.title);
    BOOL owner_enabled = TRUE;
    bool open_after_keys = false;
    // The show call below blocks in its own modal loop, so the checks are posted to the owner
    // first and run from that loop once the window exists; results come back through the captured
    // locals.
    owner.Post([&] {
      HWND window = FindWindowW(L"wnd_user_argment", nullptr);
      ASSERT_NE(window, nullptr);
      // Read while the modal window is up; the test expects the owner to be disabled at this
      // point.
      owner_enabled = IsWindowEnabled(owner.hwnd());
      RECT rect;
      GetWindowRect(window, &rect);
      EXPECT_EQ(rect.right - rect.left, 560);
      EXPECT_EQ(rect.bottom - rect.top, 360);
      EXPECT_EQ(FindControl(window, L"label_title")->GetText().str(), c.title);
      auto* browser = static_cast<DuiLib::CWebBrowserUI*>(FindControl(window, L"privacy_browser"));
      EXPECT_EQ(browser->GetHomePage().str(), c.page);
      // Enter and Escape are pressed and the queue pumped to show that neither key closes the
      // window; only the named control does.
      kit_testing::PressKey(window, VK_RETURN);
      kit_testing::PressKey(window, VK_ESCAPE);
      kit_testing::PumpMessages();
      open_after_keys = IsWindow(window) && IsWindowVisible(window);
      kit_testing::ClickControl(window, c.closer);
    });
    // Returns only after the click has ended the modal run, and 1 is the result expected for that
    // exit.
    EXPECT_EQ(c.show(owner.hwnd()), 1);
    EXPECT_FALSE(owner_enabled);
    EXPECT_TRUE(open_after_keys);
    // Once the modal run ends, the owner must be enabled again and no window of the class may be
    // left behind.
    EXPECT_TRUE(IsWindowEnabled(owner.hwnd()));
    EXPECT_EQ(FindWindowW(L"wnd_user_argment", nullptr), nullptr);
  }
}

TEST(AgreementWindows, PrivacyWindowKeepsItsBrowserControl) {
  ASSERT_TRUE(installer_test::UseInstallerSkin());
  installer_test::OwnerWindow owner;
  // Allocated here but never deleted, because the object is freed along with its window.
  auto* window = new CWnd_Privacy;
  // The browser pointer stays null until Create builds the controls, and it must then point at the
  // skin's privacy_browser control.
  EXPECT_EQ(window->browser(), nullptr);
  HWND hwnd = window->Create(owner.hwnd(), L"隐私协议", WS_POPUP, 0);
  ASSERT_NE(hwnd, nullptr);
  EXPECT_NE(window->browser(), nullptr);
  EXPECT_EQ(window->browser(), FindControl(hwnd, L"privacy_browser"));
  DestroyWindow(hwnd);  // the object goes with its window
}

// The page area: the browser's own window covers it exactly (under Wine it
// is made but, with no engine to render the page, stays empty white);
// where no browser can be made, the control's white shows instead.
TEST(AgreementWindows, ShowTheirPageAreaAndSaveForALook) {
  ASSERT_TRUE(installer_test::UseInstallerSkin());
  installer_test::OwnerWindow owner;
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.title);
    owner.Post([&] {
      HWND window = FindWindowW(L"wnd_user_argment", nullptr);
      kit_testing::PumpMessages();
      auto* browser = static_cast<DuiLib::CWebBrowserUI*>(FindControl(window, L"privacy_browser"));
      // GetPos is in the window's client coordinates, 560 wide and 270 high.
      RECT area = browser->GetPos();
      EXPECT_EQ(area.bottom - area.top, 270);
      EXPECT_EQ(area.right - area.left, 560);
      HWND native = browser->GetNativeWindow();
      if (native) {
        RECT shown;
        GetWindowRect(native, &shown);
        // The native window's screen rectangle is mapped into the same client coordinates so that
        // the two rectangles can be compared directly.
        MapWindowPoints(nullptr, window, reinterpret_cast<POINT*>(&shown), 2);
        EXPECT_TRUE(IsWindowVisible(native));
        EXPECT_TRUE(EqualRect(&shown, &area));
      } else {
        kit_testing::Snapshot shot;
        ASSERT_TRUE(kit_testing::CaptureWindow(window, &shot));
        // The centre of the page area must be opaque white.
        EXPECT_EQ(shot.At((area.left + area.right) / 2, (area.top + area.bottom) / 2), 0xFFFFFFFFu);
      }
      kit_testing::HoverAt(window, POINT{100, area.bottom + 25});  // beside the button: none hot
      kit_testing::PumpMessages();
      EXPECT_TRUE(kit_testing::SaveWindowPng(window, test_support::TestOutputDir() + c.png));
      kit_testing::ClickControl(window, L"btn_close");
    });
    // Blocks until the posted step clicks btn_close, after which the next row starts.
    EXPECT_EQ(c.show(owner.hwnd()), 1);
  }
}

}  // namespace
