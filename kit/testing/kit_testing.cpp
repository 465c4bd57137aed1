/*
 * Drives live skinned windows for tests. Control lookups refresh the paint manager's layout first,
 * so positions are current. The mouse and key helpers post messages, and the mouse helpers also
 * move the real cursor, so they take effect only when the target's thread pumps, for example in
 * PumpUntil. Captures fill a top-down 32-bit DIB through DrawIntoSnapshot, and SavePng converts
 * its pixels to RGBA for stb_image_write.
 */
#include "kit/testing/kit_testing.h"

#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image_write.h>

#include <cstdio>

namespace kit_testing {

using DuiLib::CControlUI;
using DuiLib::CPaintManagerUI;

bool PumpMessages() {
  MSG msg;
  while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
    if (msg.message == WM_QUIT) {
      // Posting WM_QUIT again keeps the quit request for the caller's own message loop, which
      // would otherwise lose it.
      PostQuitMessage(static_cast<int>(msg.wParam));
      return false;
    }
    TranslateMessage(&msg);
    DispatchMessageW(&msg);
  }
  return true;
}

bool PumpUntil(const std::function<bool()>& done, DWORD limit_ms) {
  DWORD start = GetTickCount();
  while (!done()) {
    // On quit or timeout, done is asked once more so that a condition met by the last dispatched
    // message still counts. The unsigned subtraction stays correct across GetTickCount wraparound.
    if (!PumpMessages() || GetTickCount() - start > limit_ms) return done();
    MsgWaitForMultipleObjects(0, nullptr, FALSE, 10, QS_ALLINPUT);
  }
  return true;
}

CControlUI* FindControl(HWND window, const wchar_t* name) {
  CPaintManagerUI* manager = CPaintManagerUI::FromWindow(window);
  if (!manager) return nullptr;
  manager->UpdateLayout();
  return manager->FindControl(name);
}

bool ControlCentre(HWND window, const wchar_t* name, POINT* centre) {
  CControlUI* control = FindControl(window, name);
  if (!control) return false;
  const RECT& pos = control->GetPos();
  *centre = {(pos.left + pos.right) / 2, (pos.top + pos.bottom) / 2};
  return true;
}

namespace {

// The window that gets mouse input at client point |pt| of |window| (a
// native child such as an edit, or the window itself) and |pt| in its
// client coordinates.
HWND TargetAt(HWND window, POINT* pt) {
  // Invisible and disabled children are skipped, so a hidden or disabled edit does not get the
  // message and the window itself does.
  HWND child = ChildWindowFromPointEx(window, *pt, CWP_SKIPINVISIBLE | CWP_SKIPDISABLED);
  if (!child || child == window) return window;
  MapWindowPoints(window, child, pt, 1);
  return child;
}

void PostMouse(HWND window, POINT pt, UINT message, WPARAM keys) {
  POINT screen = pt;
  ClientToScreen(window, &screen);
  // The real cursor is moved too, so code that reads the cursor position instead of the message
  // coordinates sees the same point.
  SetCursorPos(screen.x, screen.y);
  HWND target = TargetAt(window, &pt);
  PostMessageW(target, message, keys, MAKELPARAM(pt.x, pt.y));
}

}  // namespace

void HoverAt(HWND window, POINT pt) { PostMouse(window, pt, WM_MOUSEMOVE, 0); }
void PressAt(HWND window, POINT pt) { PostMouse(window, pt, WM_LBUTTONDOWN, MK_LBUTTON); }
void ReleaseAt(HWND window, POINT pt) { PostMouse(window, pt, WM_LBUTTONUP, 0); }

// All three messages are only posted. They run in this order when the target's thread next pumps,
// hover first, so the control has seen the mouse over it before the press.
void ClickAt(HWND window, POINT pt) {
  HoverAt(window, pt);
  PressAt(window, pt);
  ReleaseAt(window, pt);
}

bool ClickControl(HWND window, const wchar_t* name) {
  POINT centre;
  if (!ControlCentre(window, name, &centre)) return false;
  ClickAt(window, centre);
  return true;
}

bool TypeText(HWND window, const wchar_t* name, const std::wstring& text) {
  CControlUI* control = FindControl(window, name);
  // Needs a control that answers the Edit interface and already owns a native window; otherwise
  // nothing is posted.
  if (!control || !control->GetInterface(L"Edit") || !control->GetNativeWindow()) return false;
  HWND edit = control->GetNativeWindow();
  SetFocus(edit);
  for (wchar_t c : text) PostMessageW(edit, WM_CHAR, c, 1);
  return true;
}

void PressKey(HWND target, UINT vk) {
  UINT scan = MapVirtualKeyW(vk, MAPVK_VK_TO_VSC);
  // lParam holds repeat count 1 and the scan code in bits 16-23. The key-up also sets bit 30 (the
  // key was down) and bit 31 (it is being released).
  PostMessageW(target, WM_KEYDOWN, vk, 1 | (scan << 16));
  PostMessageW(target, WM_KEYUP, vk, 1 | (scan << 16) | (3u << 30));
}

namespace {

struct WindowSearch {
  DWORD processId;
  const wchar_t* className;
  const wchar_t* title;
  HWND found;
};

// Reads at most 255 characters through |read|, which gives either the class name or the window
// text; a null |expected| matches any window.
bool TextIs(const wchar_t* expected, int (WINAPI* read)(HWND, LPWSTR, int), HWND window) {
  if (!expected) return true;
  wchar_t text[256] = {};
  read(window, text, 256);
  return wcscmp(text, expected) == 0;
}

BOOL CALLBACK MatchWindow(HWND window, LPARAM context) {
  auto* search = reinterpret_cast<WindowSearch*>(context);
  DWORD owner = 0;
  GetWindowThreadProcessId(window, &owner);
  // Returning TRUE lets EnumWindows go on; the first window that passes every test stops it with
  // FALSE.
  if (owner != search->processId || !IsWindowVisible(window) ||
      !TextIs(search->className, GetClassNameW, window) || !TextIs(search->title, GetWindowTextW, window))
    return TRUE;
  search->found = window;
  return FALSE;
}

}  // namespace

HWND FindVisibleWindow(DWORD processId, const wchar_t* className, const wchar_t* title) {
  WindowSearch search{processId, className, title, nullptr};
  EnumWindows(MatchWindow, reinterpret_cast<LPARAM>(&search));
  return search.found;
}

void SendTimer(CControlUI* control, UINT id) {
  DuiLib::TEventUI event;
  event.Type = DuiLib::UIEVENT_TIMER;
  event.pSender = control;
  event.dwTimestamp = GetTickCount();
  event.wParam = id;
  control->Event(event);
}

namespace {

// Lets |draw| fill a top-down 32-bit bitmap of |size| through a memory
// device context (the screen's is at hand too), then copies the bitmap into
// |snapshot| with alpha 0xFF.
void DrawIntoSnapshot(SIZE size, const std::function<void(HDC memory, HDC screen)>& draw, Snapshot* snapshot) {
  BITMAPINFO info{};
  // The negative height makes the DIB top-down, so row 0 is the top and Snapshot::At(x, y) indexes
  // it directly; 32-bit rows need no padding.
  info.bmiHeader = {sizeof(BITMAPINFOHEADER), size.cx, -size.cy, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
  void* bits = nullptr;
  HDC screen = GetDC(nullptr);
  HDC memory = CreateCompatibleDC(screen);
  HBITMAP buffer = CreateDIBSection(screen, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  HGDIOBJ old = SelectObject(memory, buffer);
  draw(memory, screen);
  // Flushes GDI's queued drawing into the DIB bits before they are read.
  GdiFlush();
  snapshot->width = size.cx;
  snapshot->height = size.cy;
  const uint32_t* pixels = static_cast<const uint32_t*>(bits);
  snapshot->pixels.assign(pixels, pixels + static_cast<size_t>(size.cx) * size.cy);
  // Every pixel's alpha byte is set to 0xFF, whatever the drawing left there.
  for (uint32_t& pixel : snapshot->pixels) pixel |= 0xFF000000u;
  SelectObject(memory, old);
  DeleteObject(buffer);
  DeleteDC(memory);
  ReleaseDC(nullptr, screen);
}

void WriteToFile(void* context, void* data, int size) {
  fwrite(data, 1, static_cast<size_t>(size), static_cast<FILE*>(context));
}

}  // namespace

bool CaptureWindow(HWND window, Snapshot* snapshot) {
  CPaintManagerUI* manager = CPaintManagerUI::FromWindow(window);
  if (!manager) return false;
  manager->UpdateLayout();
  RECT client;
  GetClientRect(window, &client);
  SIZE size = {client.right, client.bottom};
  if (size.cx <= 0 || size.cy <= 0) return false;
  // The paint manager renders its whole tree into the memory DC, so windows lying on top do not
  // appear, unlike in CaptureScreenArea.
  DrawIntoSnapshot(size, [&](HDC memory, HDC) { manager->Render(memory, size); }, snapshot);
  return true;
}

bool CaptureScreenArea(HWND window, Snapshot* snapshot) {
  RECT area{};
  if (!GetWindowRect(window, &area)) return false;
  SIZE size = {area.right - area.left, area.bottom - area.top};
  if (size.cx <= 0 || size.cy <= 0) return false;
  auto copy = [&](HDC memory, HDC screen) {
    // Copies from the screen at the window rectangle, frame included, so anything covering the
    // window is captured too.
    BitBlt(memory, 0, 0, size.cx, size.cy, screen, area.left, area.top, SRCCOPY);
  };
  DrawIntoSnapshot(size, copy, snapshot);
  return true;
}

bool SavePng(const Snapshot& snapshot, const std::wstring& path) {
  std::vector<unsigned char> rgba(snapshot.pixels.size() * 4);
  for (size_t i = 0; i < snapshot.pixels.size(); ++i) {
    uint32_t p = snapshot.pixels[i];
    // A 0xAARRGGBB value is stored as B,G,R,A bytes; the shifts pick out R, G and B in the RGBA
    // order stb expects.
    rgba[i * 4 + 0] = static_cast<unsigned char>(p >> 16);
    rgba[i * 4 + 1] = static_cast<unsigned char>(p >> 8);
    rgba[i * 4 + 2] = static_cast<unsigned char>(p);
    rgba[i * 4 + 3] = 0xFF;
  }
  FILE* file = _wfopen(path.c_str(), L"wb");
  if (!file) return false;
  int written = stbi_write_png_to_func(WriteToFile, file, snapshot.width, snapshot.height, 4, rgba.data(),
                                       snapshot.width * 4);
  return fclose(file) == 0 && written != 0;
}

bool SaveWindowPng(HWND window, const std::wstring& path) {
  Snapshot snapshot;
  return CaptureWindow(window, &snapshot) && SavePng(snapshot, path);
}

LayoutProbe::~LayoutProbe() {
  if (IsWindow(m_hWnd)) DestroyWindow(m_hWnd);
}

// A zero-size WS_POPUP tool window is never shown, yet its creation still runs OnCreate, which
// builds the skin and lays it out.
bool LayoutProbe::Open() { return Create(nullptr, L"", WS_POPUP, WS_EX_TOOLWINDOW, 0, 0, 0, 0) != nullptr; }

}  // namespace kit_testing
