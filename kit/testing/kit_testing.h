// Aids for tests that drive skinned windows: find a control of a live
// window, click it with real mouse messages at its centre, type into an
// edit, press keys, and save what the window shows as a PNG.
#pragma once

#include <windows.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "kit/kit.h"

namespace kit_testing {

// Dispatches every message waiting for this thread (WM_PAINT included).
// A WM_QUIT found on the way is posted again and ends the pump; returns
// false in that case.
bool PumpMessages();

// Pumps until |done| returns true or |limit_ms| has passed; returns |done|'s
// last answer. The limit only guards against a hang.
bool PumpUntil(const std::function<bool()>& done, DWORD limit_ms = 5000);

// Control |name| of the skinned window |window| (this process), after a
// fresh layout; null when there is none.
DuiLib::CControlUI* FindControl(HWND window, const wchar_t* name);

// Centre of control |name| in client coordinates; false without it.
bool ControlCentre(HWND window, const wchar_t* name, POINT* centre);

// Moves the cursor over client point |pt| of |window| and posts the mouse
// messages a user's hover / press / release would send there. Works for any
// window, of this process or another.
void HoverAt(HWND window, POINT pt);
void PressAt(HWND window, POINT pt);
void ReleaseAt(HWND window, POINT pt);
// Hover, press and release at |pt|.
void ClickAt(HWND window, POINT pt);

// ClickAt the centre of control |name|; false when there is no such control.
bool ClickControl(HWND window, const wchar_t* name);

// Puts |text| into the edit |name| as typed characters (WM_CHAR to its
// native window), after giving it the focus. False when it is no edit.
bool TypeText(HWND window, const wchar_t* name, const std::wstring& text);

// Posts WM_KEYDOWN and WM_KEYUP of |vk| to |target|.
void PressKey(HWND target, UINT vk);

// The first visible top-level window of process |processId| whose class is
// |className| and whose title is |title| (either may be null: not compared);
// null when there is none. Any process's windows.
HWND FindVisibleWindow(DWORD processId, const wchar_t* className, const wchar_t* title);

// Hands |control| the event of its control timer |id| now, as the paint
// manager does when that timer runs out.
void SendTimer(DuiLib::CControlUI* control, UINT id);

// What a window shows, rendered from its control tree (CaptureWindow) or
// copied from the screen (CaptureScreenArea); pixels are 0xAARRGGBB, alpha
// always 0xFF.
struct Snapshot {
  int width = 0;
  int height = 0;
  std::vector<uint32_t> pixels;
  uint32_t At(int x, int y) const { return pixels[static_cast<size_t>(y) * width + x]; }
};

// Renders |window| (this process) into |snapshot| exactly as its back
// buffer is; false when it is not a skinned window.
bool CaptureWindow(HWND window, Snapshot* snapshot);

// Copies what the screen shows over |window|'s rectangle (any process,
// whatever covers it included) into |snapshot|; false when the window has
// no area.
bool CaptureScreenArea(HWND window, Snapshot* snapshot);

// Writes |snapshot| as a PNG file at |path|.
bool SavePng(const Snapshot& snapshot, const std::wstring& path);

// CaptureWindow, then SavePng.
bool SaveWindowPng(HWND window, const std::wstring& path);

// A skinned window of layout |skin_file| built offscreen (never shown), so a
// driver can learn where controls of a window it did not create sit.
class LayoutProbe : public DuiLib::WindowImplBase {
 public:
  explicit LayoutProbe(const wchar_t* skin_file) : m_skin(skin_file) {}
  ~LayoutProbe() override;
  // Creates the hidden window; false on failure.
  bool Open();
  DuiLib::CDuiString GetSkinFile() override { return m_skin; }
  LPCTSTR GetWindowClassName() const override { return L"KitLayoutProbe"; }

 private:
  DuiLib::CDuiString m_skin;
};

}  // namespace kit_testing
