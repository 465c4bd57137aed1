// Which notifications and messages reach a window.
#pragma once

#include <windows.h>

// Asks that |window| receive WM_DEVICECHANGE for USB device interfaces.
// Returns the notification handle (for UnregisterDeviceNotification), null
// on failure.
HDEVNOTIFY RegisterUsbDeviceNotification(HWND window);

// Adds |message| to the messages that lower-integrity processes may send
// (|allow|) or removes it, through ChangeWindowMessageFilter looked up at run
// time. Returns that call's result, 0 when the function is not available.
BOOL ChangeMessageFilter(UINT message, bool allow);
