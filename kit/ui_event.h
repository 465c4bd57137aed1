// Events the paint manager hands to controls, notifications controls send to
// their window, and the interfaces windows implement.
#pragma once

#include <windows.h>

#include "kit/ui_string.h"

namespace DuiLib {

class CControlUI;

// Event types of TEventUI::Type.
enum EventTypeUI {
  UIEVENT_MOUSEMOVE = 1,
  UIEVENT_MOUSELEAVE,
  UIEVENT_MOUSEENTER,
  UIEVENT_BUTTONDOWN,
  UIEVENT_BUTTONUP,
  UIEVENT_DBLCLICK,
  UIEVENT_KEYDOWN,
  UIEVENT_KEYUP,
  UIEVENT_CHAR,
  UIEVENT_SETFOCUS,
  UIEVENT_KILLFOCUS,
  // A control timer ran out; wParam holds the timer id.
  UIEVENT_TIMER = 27,
};

struct TEventUI {
  int Type = 0;
  CControlUI* pSender = nullptr;
  DWORD dwTimestamp = 0;
  POINT ptMouse{};
  wchar_t chKey = 0;  // virtual key (KEYDOWN/KEYUP) or character (CHAR)
  WORD wKeyState = 0;
  WPARAM wParam = 0;
  LPARAM lParam = 0;
};

// A notification: sType is "click" or "selectchanged".
struct TNotifyUI {
  CDuiString sType;
  CControlUI* pSender = nullptr;
  DWORD dwTimestamp = 0;
  POINT ptMouse{};
  WPARAM wParam = 0;
  LPARAM lParam = 0;
};

// Receives the notifications of a window's controls.
class INotifyUI {
 public:
  virtual ~INotifyUI() = default;
  virtual void Notify(TNotifyUI& msg) = 0;
};

// Asked by the layout builder for tags it does not know; returns a control
// made with new (the kit owns it from then on) or null.
class IDialogBuilderCallback {
 public:
  virtual ~IDialogBuilderCallback() = default;
  virtual CControlUI* CreateControl(LPCTSTR pstrClass) = 0;
};

}  // namespace DuiLib
