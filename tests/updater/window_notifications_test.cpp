// What the notification helpers hand the platform, seen through the
// platform functions redirected to recorders, and the real calls.
#include "updater/window_notifications.h"

#include <dbt.h>

#include <gtest/gtest.h>

#include "function_patch.h"

namespace {

using updater_test::FunctionPatch;

// GUID_DEVINTERFACE_USB_DEVICE.
const GUID kUsbDevice = {0xA5DCBF10, 0x6530, 0x11D2, {0x90, 0x1F, 0x00, 0xC0, 0x4F, 0xB9, 0x51, 0xED}};
// The recorder returns this non-null handle, so the test can see that
// RegisterUsbDeviceNotification hands the platform's answer back unchanged.
const HDEVNOTIFY kRecordedHandle = reinterpret_cast<HDEVNOTIFY>(0x5A5A);

// flags starts at ~0u because DEVICE_NOTIFY_WINDOW_HANDLE is 0, so a missing call cannot pass for
// the expected flag.
struct Registration {
  int calls = 0;
  HANDLE recipient = nullptr;
  DEV_BROADCAST_DEVICEINTERFACE_W filter = {};
  DWORD flags = ~0u;
} g_registration;

HDEVNOTIFY WINAPI RecordRegistration(HANDLE recipient, LPVOID filter, DWORD flags) {
  ++g_registration.calls;
  g_registration.recipient = recipient;
  // The filter is copied by value, because the caller's filter need not exist after the call
  // returns.
  g_registration.filter = *static_cast<DEV_BROADCAST_DEVICEINTERFACE_W*>(filter);
  g_registration.flags = flags;
  return kRecordedHandle;
}

struct FilterChange {
  int calls = 0;
  UINT message = 0;
  DWORD flag = 0;
} g_change;

BOOL WINAPI RecordFilterChange(UINT message, DWORD flag) {
  ++g_change.calls;
  g_change.message = message;
  g_change.flag = flag;
  // 0x2A is a nonzero BOOL other than TRUE, so the test can tell a result passed on unchanged from
  // one turned into 1.
  return 0x2A;
}

// Each test gets its own message-only STATIC window to register for, destroyed again in TearDown.
class WindowNotificationsTest : public testing::Test {
 protected:
  void SetUp() override {
    m_window = CreateWindowExW(0, L"STATIC", L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, nullptr, nullptr);
    ASSERT_NE(m_window, nullptr);
  }
  void TearDown() override { DestroyWindow(m_window); }

  HWND m_window = nullptr;
};

TEST_F(WindowNotificationsTest, UsbNotificationAsksForUsbDeviceInterfacesOfTheWindow) {
  {
    // The redirection lasts only for this block; after it, the later real call reaches the
    // platform.
    FunctionPatch patch(L"user32.dll", "RegisterDeviceNotificationW",
                        reinterpret_cast<void*>(&RecordRegistration));
    ASSERT_TRUE(patch.active());
    EXPECT_EQ(RegisterUsbDeviceNotification(m_window), kRecordedHandle);
  }
  // These checks run after the patch is gone and require exactly one recorded call.
  ASSERT_EQ(g_registration.calls, 1);
  EXPECT_EQ(g_registration.recipient, m_window);
  EXPECT_EQ(g_registration.flags, static_cast<DWORD>(DEVICE_NOTIFY_WINDOW_HANDLE));
  const DEV_BROADCAST_DEVICEINTERFACE_W& filter = g_registration.filter;
  // 32 is sizeof(DEV_BROADCAST_DEVICEINTERFACE_W): three DWORDs (12 bytes), the GUID (16) and one
  // wide character (2) make 30, padded to 32 for 4-byte alignment.
  EXPECT_EQ(filter.dbcc_size, 32u);
  EXPECT_EQ(filter.dbcc_devicetype, 5u);  // DBT_DEVTYP_DEVICEINTERFACE
  EXPECT_EQ(filter.dbcc_reserved, 0u);
  EXPECT_TRUE(IsEqualGUID(filter.dbcc_classguid, kUsbDevice));
  EXPECT_EQ(filter.dbcc_name[0], L'\0');

  // The platform itself takes the filter.
  HDEVNOTIFY real = RegisterUsbDeviceNotification(m_window);
  // A real registration must succeed and be undone, which shows the platform accepts the filter as
  // built.
  ASSERT_NE(real, nullptr);
  EXPECT_TRUE(UnregisterDeviceNotification(real));
}

TEST_F(WindowNotificationsTest, MessageFilterAddsOrRemovesAndPassesTheResultOn) {
  const struct {
    UINT message;
    bool allow;
    DWORD flag;
  } cases[] = {{WM_COPYDATA, true, 1 /* MSGFLT_ADD */}, {WM_USER + 7, false, 2 /* MSGFLT_REMOVE */}};
  FunctionPatch patch(L"user32.dll", "ChangeWindowMessageFilter",
                      reinterpret_cast<void*>(&RecordFilterChange));
  ASSERT_TRUE(patch.active());
  for (const auto& c : cases) {
    // The recorder is reset before each case, so calls counts only that case's call.
    g_change = FilterChange();
    EXPECT_EQ(ChangeMessageFilter(c.message, c.allow), 0x2A) << c.message;
    EXPECT_EQ(g_change.calls, 1);
    EXPECT_EQ(g_change.message, c.message);
    EXPECT_EQ(g_change.flag, c.flag);
  }
}

}  // namespace
