/*
 * Registers a window for USB device-interface notifications, and adjusts the filter that decides
 * which messages lower-integrity processes may send it.
 */
#include "updater/window_notifications.h"

#include <dbt.h>

namespace {

// GUID_DEVINTERFACE_USB_DEVICE.
const GUID kUsbDeviceInterface = {
    0xA5DCBF10, 0x6530, 0x11D2, {0x90, 0x1F, 0x00, 0xC0, 0x4F, 0xB9, 0x51, 0xED}};

using ChangeWindowMessageFilterFunction = BOOL(WINAPI*)(UINT, DWORD);

}  // namespace

HDEVNOTIFY RegisterUsbDeviceNotification(HWND window) {
  DEV_BROADCAST_DEVICEINTERFACE_W filter = {};
  filter.dbcc_size = sizeof filter;
  filter.dbcc_devicetype = DBT_DEVTYP_DEVICEINTERFACE;
  filter.dbcc_classguid = kUsbDeviceInterface;
  return RegisterDeviceNotificationW(window, &filter, DEVICE_NOTIFY_WINDOW_HANDLE);
}

BOOL ChangeMessageFilter(UINT message, bool allow) {
  // ChangeWindowMessageFilter is looked up at run time, so a missing function yields 0 instead of
  // a load failure.
  HMODULE user32 = LoadLibraryW(L"user32.dll");
  if (!user32) return 0;
  const auto change = reinterpret_cast<ChangeWindowMessageFilterFunction>(
      reinterpret_cast<void*>(GetProcAddress(user32, "ChangeWindowMessageFilter")));
  const BOOL result = change ? change(message, allow ? MSGFLT_ADD : MSGFLT_REMOVE) : 0;
  FreeLibrary(user32);
  return result;
}
