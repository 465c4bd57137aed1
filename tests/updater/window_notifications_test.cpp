#include "updater/window_notifications.h"

#include <gtest/gtest.h>

namespace {

TEST(WindowNotificationsTest, UsbNotificationForAWindow) {
  HWND window = CreateWindowExW(0, L"STATIC", L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr,
                                nullptr, nullptr);
  ASSERT_NE(window, nullptr);
  HDEVNOTIFY notification = RegisterUsbDeviceNotification(window);
  ASSERT_NE(notification, nullptr);
  EXPECT_TRUE(UnregisterDeviceNotification(notification));
  DestroyWindow(window);
}

TEST(WindowNotificationsTest, MessageFilterPassesThePlatformResult) {
  EXPECT_EQ(ChangeMessageFilter(WM_COPYDATA, true),
            ChangeWindowMessageFilter(WM_COPYDATA, MSGFLT_ADD));
  EXPECT_EQ(ChangeMessageFilter(WM_COPYDATA, false),
            ChangeWindowMessageFilter(WM_COPYDATA, MSGFLT_REMOVE));
}

}  // namespace
