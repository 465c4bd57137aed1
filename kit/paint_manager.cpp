/*
 * Keeps a process-wide list of managers, a shared defaults table and forwards for resource set-up,
 * all guarded by one mutex; per window it owns the control tree and turns window messages into
 * control events. The window calls Init, then AttachDialog; MessageHandler then routes paint,
 * mouse, key and timer messages. Hot, captured and focused controls are raw pointers into the
 * tree, so AttachDialog, ReapObjects and DetachWindow clear them. Layout is deferred: NeedUpdate
 * marks it stale and the next Render runs UpdateLayout before painting into a back buffer.
 */
#include "kit/paint_manager.h"

#include <windowsx.h>

#include <algorithm>
#include <cwctype>
#include <mutex>

#include "kit/image_cache.h"

namespace DuiLib {

namespace {

// Guards the process-wide tables below: windows may live on several threads.
std::mutex& SharedLock() {
  static std::mutex lock;
  return lock;
}

// Registered managers, searched by FromWindow: Init adds one, the destructor removes it.
std::vector<CPaintManagerUI*>& Managers() {
  static std::vector<CPaintManagerUI*> managers;
  return managers;
}

std::map<std::wstring, std::wstring>& SharedDefaults() {
  static std::map<std::wstring, std::wstring> defaults;
  return defaults;
}

// Null becomes an empty string; lowering makes default-attribute keys case-insensitive, so
// "Button" and "button" share one entry.
std::wstring LowerCase(const wchar_t* text) {
  std::wstring lower = text ? text : L"";
  for (wchar_t& c : lower) c = static_cast<wchar_t>(towlower(c));
  return lower;
}

// True when |control| and all its ancestors are visible.
bool IsShown(const CControlUI* control) {
  for (; control; control = control->GetParent())
    if (!control->IsVisible()) return false;
  return true;
}

// Tells each control whether it and every ancestor are visible, since a hidden parent hides its
// native child windows too.
void SyncNative(CControlUI* control, void*) { control->SyncNativeWindow(IsShown(control)); }

struct NativeLookup {
  HWND window;
  CControlUI* found;
};

void FindNative(CControlUI* control, void* context) {
  auto* lookup = static_cast<NativeLookup*>(context);
  // Only the first control found in visiting order is kept.
  if (!lookup->found && control->GetNativeWindow() == lookup->window) lookup->found = control;
}

void CollectFocusable(CControlUI* control, void* context) {
  // Visiting order is parents first, which makes it the Tab order used by MoveFocus.
  if (control->IsFocusable() && control->IsEnabled() && IsShown(control))
    static_cast<std::vector<CControlUI*>*>(context)->push_back(control);
}

}  // namespace

CPaintManagerUI::CPaintManagerUI() = default;

CPaintManagerUI::~CPaintManagerUI() {
  // The tree is freed first; the manager then leaves the shared list under the lock, so FromWindow
  // stops returning it.
  m_root.reset();
  std::lock_guard<std::mutex> hold(SharedLock());
  auto& managers = Managers();
  managers.erase(std::remove(managers.begin(), managers.end(), this), managers.end());
}

void CPaintManagerUI::SetInstance(HINSTANCE hInst) { resource_store::SetInstance(hInst); }
HINSTANCE CPaintManagerUI::GetInstance() { return resource_store::Instance(); }
CDuiString CPaintManagerUI::GetInstancePath() { return resource_store::InstancePath(); }
HINSTANCE CPaintManagerUI::GetResourceDll() { return resource_store::Instance(); }
void CPaintManagerUI::SetResourcePath(LPCTSTR pStrPath) { resource_store::SetResourcePath(pStrPath); }
const CDuiString& CPaintManagerUI::GetResourcePath() { return resource_store::ResourcePath(); }
void CPaintManagerUI::SetResourceType(int nType) { resource_store::SetResourceType(nType); }
int CPaintManagerUI::GetResourceType() { return resource_store::ResourceType(); }

bool CPaintManagerUI::SetResourceZip(LPVOID pVoid, unsigned int len, LPCTSTR password) {
  return resource_store::SetZip(pVoid, len, password);
}

void CPaintManagerUI::MessageLoop() {
  MSG msg;
  while (GetMessageW(&msg, nullptr, 0, 0) > 0) {
    TranslateMessage(&msg);
    DispatchMessageW(&msg);
  }
}

void CPaintManagerUI::Term() {
  image_cache::Clear();
  SharedFonts().Clear();
  std::lock_guard<std::mutex> hold(SharedLock());
  // Only the defaults need the lock here; images, fonts and the archive are cleared by their own
  // modules.
  SharedDefaults().clear();
  resource_store::Reset();
}

CPaintManagerUI* CPaintManagerUI::FromWindow(HWND hWnd) {
  std::lock_guard<std::mutex> hold(SharedLock());
  // A null handle never matches, and neither does a detached manager, whose m_hWnd is null.
  for (CPaintManagerUI* manager : Managers())
    if (manager->m_hWnd == hWnd && hWnd) return manager;
  return nullptr;
}

void CPaintManagerUI::Init(HWND hWnd) {
  m_hWnd = hWnd;
  std::lock_guard<std::mutex> hold(SharedLock());
  // Calling Init twice rebinds the handle without registering the manager a second time.
  if (std::find(Managers().begin(), Managers().end(), this) == Managers().end()) Managers().push_back(this);
}

bool CPaintManagerUI::AttachDialog(CControlUI* pControl) {
  if (!pControl) return false;
  // These point into the old tree, which the reset below deletes.
  m_hot = m_captured = m_focus = nullptr;
  m_root.reset(pControl);
  m_root->SetManager(this, nullptr);
  // The new tree is laid out on the next paint.
  NeedUpdate();
  return true;
}

CControlUI* CPaintManagerUI::FindControl(LPCTSTR pstrName) const {
  // A null or empty name finds nothing rather than matching an unnamed control.
  return m_root && pstrName && *pstrName ? m_root->FindByName(pstrName) : nullptr;
}

CControlUI* CPaintManagerUI::FindControl(POINT pt) const { return m_root ? m_root->FindAt(pt) : nullptr; }

void CPaintManagerUI::ForEachControl(void (*visit)(CControlUI*, void*), void* context) {
  if (m_root) m_root->ForEach(visit, context);
}

void CPaintManagerUI::SetInitSize(int cx, int cy) {
  m_szInitSize = {cx, cy};
}

void CPaintManagerUI::SetRoundCorner(int cx, int cy) {
  m_szRoundCorner = {cx, cy};
  ApplyRoundCorner();
}

void CPaintManagerUI::ApplyRoundCorner() {
  // Nothing to do before Init or when both radii are zero or negative.
  if (!m_hWnd || (m_szRoundCorner.cx <= 0 && m_szRoundCorner.cy <= 0)) return;
  RECT window;
  GetWindowRect(m_hWnd, &window);
  // The region uses window coordinates from 0,0; the +1 is needed because CreateRoundRectRgn
  // leaves out the right and bottom edges. After SetWindowRgn succeeds the system owns the region,
  // and TRUE redraws the window.
  HRGN region = CreateRoundRectRgn(0, 0, window.right - window.left + 1, window.bottom - window.top + 1,
                                   m_szRoundCorner.cx, m_szRoundCorner.cy);
  SetWindowRgn(m_hWnd, region, TRUE);
}

bool CPaintManagerUI::AddFont(int id, const FontSpec& spec, bool bDefault, bool bShared) {
  return (bShared ? SharedFonts() : m_fonts).Add(id, spec, bDefault);
}

HFONT CPaintManagerUI::GetFont(int id) const {
  // Fallback order: this window's font, the shared font, this window's default, the shared
  // default, then the stock GUI font, so a font is always returned.
  if (HFONT font = m_fonts.Find(id)) return font;
  if (HFONT font = SharedFonts().Find(id)) return font;
  if (HFONT font = m_fonts.Default()) return font;
  if (HFONT font = SharedFonts().Default()) return font;
  return static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT));
}

void CPaintManagerUI::AddDefaultAttributeList(LPCTSTR pStrControlName, LPCTSTR pStrControlAttrList, bool bShared) {
  std::lock_guard<std::mutex> hold(SharedLock());
  (bShared ? SharedDefaults() : m_defaults)[LowerCase(pStrControlName)] = pStrControlAttrList ? pStrControlAttrList : L"";
}

LPCTSTR CPaintManagerUI::GetDefaultAttributeList(LPCTSTR pStrControlName) const {
  std::wstring key = LowerCase(pStrControlName);
  std::lock_guard<std::mutex> hold(SharedLock());
  // The window's own list wins over the shared one; the returned pointer stays usable until that
  // entry is replaced or cleared.
  auto found = m_defaults.find(key);
  if (found != m_defaults.end()) return found->second.c_str();
  found = SharedDefaults().find(key);
  return found != SharedDefaults().end() ? found->second.c_str() : nullptr;
}

void CPaintManagerUI::AddNotifier(INotifyUI* pControl) {
  // Duplicates are ignored, so each notifier gets a message once.
  if (std::find(m_notifiers.begin(), m_notifiers.end(), pControl) == m_notifiers.end())
    m_notifiers.push_back(pControl);
}

void CPaintManagerUI::RemoveNotifier(INotifyUI* pControl) {
  m_notifiers.erase(std::remove(m_notifiers.begin(), m_notifiers.end(), pControl), m_notifiers.end());
}

void CPaintManagerUI::SendNotify(CControlUI* pControl, LPCTSTR pstrMessage, WPARAM wParam, LPARAM lParam) {
  TNotifyUI msg;
  msg.sType = pstrMessage;
  msg.pSender = pControl;
  msg.dwTimestamp = GetTickCount();
  GetCursorPos(&msg.ptMouse);
  // The mouse point is taken when the notification is sent and given in client coordinates.
  if (m_hWnd) ScreenToClient(m_hWnd, &msg.ptMouse);
  msg.wParam = wParam;
  msg.lParam = lParam;
  // A copy is iterated so a notifier may add or remove notifiers while handling the message.
  std::vector<INotifyUI*> notifiers = m_notifiers;
  for (INotifyUI* notifier : notifiers) notifier->Notify(msg);
}

bool CPaintManagerUI::SetTimer(CControlUI* pControl, UINT nTimerID, UINT uElapse) {
  if (!m_hWnd || !pControl) return false;
  // Restarting replaces the old entry, so each control and id pair has at most one native timer.
  KillTimer(pControl, nTimerID);
  // Native ids count up from 0xD000; MessageHandler leaves lower WM_TIMER ids to the window. If
  // ::SetTimer fails, the old timer is already gone and nothing is recorded.
  UINT_PTR native_id = m_nextTimer++;
  if (!::SetTimer(m_hWnd, native_id, uElapse, nullptr)) return false;
  m_timers.push_back({pControl, nTimerID, native_id});
  return true;
}

bool CPaintManagerUI::KillTimer(CControlUI* pControl, UINT nTimerID) {
  for (auto it = m_timers.begin(); it != m_timers.end(); ++it) {
    if (it->control != pControl || it->id != nTimerID) continue;
    if (m_hWnd) ::KillTimer(m_hWnd, it->native_id);
    // Returns at once because erase invalidates the loop iterator.
    m_timers.erase(it);
    return true;
  }
  return false;
}

void CPaintManagerUI::KillTimer(CControlUI* pControl) {
  for (auto it = m_timers.begin(); it != m_timers.end();) {
    if (it->control == pControl) {
      if (m_hWnd) ::KillTimer(m_hWnd, it->native_id);
      // erase returns the next element, so removal and iteration stay in step.
      it = m_timers.erase(it);
    } else {
      ++it;
    }
  }
}

void CPaintManagerUI::SetFocus(CControlUI* pControl) {
  if (pControl == m_focus) return;
  CControlUI* old = m_focus;
  // Set before KILLFOCUS is sent, so the old control's handler already sees the new focus.
  m_focus = pControl;
  POINT none{};
  if (old) SendEvent(old, UIEVENT_KILLFOCUS, none);
  // A control without its own native window gets keys only through the host window, so keyboard
  // focus is pulled there.
  if (m_focus && m_hWnd && !m_focus->GetNativeWindow() && ::GetFocus() != m_hWnd) ::SetFocus(m_hWnd);
  if (m_focus) SendEvent(m_focus, UIEVENT_SETFOCUS, none);
}

void CPaintManagerUI::NeedUpdate() {
  m_needUpdate = true;
  // FALSE avoids a background erase; the layout itself waits for the next Render.
  if (m_hWnd) InvalidateRect(m_hWnd, nullptr, FALSE);
}

void CPaintManagerUI::UpdateLayout() {
  // Cleared even when there is no tree or window, so Render does not retry every frame.
  m_needUpdate = false;
  if (!m_root || !m_hWnd) return;
  RECT client;
  GetClientRect(m_hWnd, &client);
  m_root->SetPos(client);
  m_root->ForEach(SyncNative, nullptr);
  InvalidateRect(m_hWnd, nullptr, FALSE);
}

void CPaintManagerUI::Invalidate(const RECT& rcItem) {
  if (m_hWnd) InvalidateRect(m_hWnd, &rcItem, FALSE);
}

void CPaintManagerUI::Render(HDC hDC, SIZE size) {
  if (m_needUpdate) UpdateLayout();
  RECT all = {0, 0, size.cx, size.cy};
  // The whole area is cleared to white, then the tree paints over it.
  FillRect(hDC, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
  if (m_root) m_root->DoPaint(hDC, all);
}

void CPaintManagerUI::Paint() {
  PAINTSTRUCT ps;
  HDC dc = BeginPaint(m_hWnd, &ps);
  RECT client;
  GetClientRect(m_hWnd, &client);
  // The client rect starts at 0,0, so right and bottom are the width and height.
  SIZE size = {client.right, client.bottom};
  if (size.cx > 0 && size.cy > 0) {
    HDC memory = CreateCompatibleDC(dc);
    BITMAPINFO info{};
    // A negative height makes a top-down 32-bit DIB whose first row is the top of the window.
    info.bmiHeader = {sizeof(BITMAPINFOHEADER), size.cx, -size.cy, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
    void* bits = nullptr;
    HBITMAP buffer = CreateDIBSection(dc, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    HGDIOBJ old = SelectObject(memory, buffer);
    Render(memory, size);
    // The whole client area is rendered, but only the invalid rectangle is copied to the screen.
    BitBlt(dc, ps.rcPaint.left, ps.rcPaint.top, ps.rcPaint.right - ps.rcPaint.left,
           ps.rcPaint.bottom - ps.rcPaint.top, memory, ps.rcPaint.left, ps.rcPaint.top, SRCCOPY);
    SelectObject(memory, old);
    DeleteObject(buffer);
    DeleteDC(memory);
  }
  // EndPaint runs even for an empty client area so the update region is validated.
  EndPaint(m_hWnd, &ps);
}

void CPaintManagerUI::SendEvent(CControlUI* control, int type, POINT pt, WPARAM wParam) {
  TEventUI event;
  event.Type = type;
  event.pSender = control;
  event.dwTimestamp = GetTickCount();
  event.ptMouse = pt;
  event.wParam = wParam;
  // For WM_CHAR the character is the low 16 bits of wParam.
  event.chKey = static_cast<wchar_t>(wParam);
  control->Event(event);
}

void CPaintManagerUI::SetHot(CControlUI* control, POINT pt) {
  if (control == m_hot) return;
  CControlUI* old = m_hot;
  m_hot = control;
  // The old control gets MOUSELEAVE before the new one gets MOUSEENTER.
  if (old) SendEvent(old, UIEVENT_MOUSELEAVE, pt);
  if (m_hot) SendEvent(m_hot, UIEVENT_MOUSEENTER, pt);
  // With no hot control the tooltip tracks an empty rect with empty text.
  m_toolTip.Track(m_hWnd, m_hot ? m_hot->GetPos() : RECT{}, m_hot ? m_hot->GetToolTip().str() : L"");
}

void CPaintManagerUI::OnMouseMove(POINT pt) {
  if (!m_trackingLeave) {
    TRACKMOUSEEVENT track = {sizeof(track), TME_LEAVE, m_hWnd, 0};
    // TrackMouseEvent is requested once; WM_MOUSELEAVE clears the flag so the next move asks
    // again.
    m_trackingLeave = TrackMouseEvent(&track) != FALSE;
  }
  if (m_captured) {
    // While a button is held, the captured control gets every move and the hot control does not
    // change.
    SendEvent(m_captured, UIEVENT_MOUSEMOVE, pt);
    return;
  }
  CControlUI* control = FindControl(pt);
  SetHot(control, pt);
  // A disabled control can still become hot, but it gets no move events.
  if (control && control->IsEnabled()) SendEvent(control, UIEVENT_MOUSEMOVE, pt);
}

void CPaintManagerUI::OnButtonDown(POINT pt, bool double_click) {
  if (::GetFocus() != m_hWnd) ::SetFocus(m_hWnd);
  CControlUI* control = FindControl(pt);
  if (!control || !control->IsEnabled()) return;
  SetHot(control, pt);
  m_captured = control;
  // Capture keeps button-up and move messages coming when the cursor leaves the window.
  SetCapture(m_hWnd);
  if (control->IsFocusable()) SetFocus(control);
  // Checked again because the focus events run handlers that may clear the capture, for example
  // through ReapObjects.
  if (m_captured) SendEvent(m_captured, double_click ? UIEVENT_DBLCLICK : UIEVENT_BUTTONDOWN, pt);
}

void CPaintManagerUI::OnButtonUp(POINT pt) {
  CControlUI* control = m_captured;
  // Cleared before ReleaseCapture, whose WM_CAPTURECHANGED would otherwise run OnButtonUp a second
  // time.
  m_captured = nullptr;
  if (GetCapture() == m_hWnd) ReleaseCapture();
  if (control) SendEvent(control, UIEVENT_BUTTONUP, pt);
}

void CPaintManagerUI::MoveFocus(bool backwards) {
  std::vector<CControlUI*> order;
  ForEachControl(CollectFocusable, &order);
  if (order.empty()) return;
  auto at = std::find(order.begin(), order.end(), m_focus);
  // Adding size before subtracting keeps the unsigned index from wrapping: with 3 controls and
  // focus at 0, going back gives (0+3-1)%3 = 2. Without a focused control the first is chosen, or
  // the last when going back.
  size_t index = at == order.end() ? (backwards ? order.size() - 1 : 0)
                 : backwards      ? (at - order.begin() + order.size() - 1) % order.size()
                                  : (at - order.begin() + 1) % order.size();
  SetFocus(order[index]);
}

void CPaintManagerUI::OnKey(int type, WPARAM key) {
  if (type == UIEVENT_KEYDOWN && key == VK_TAB) {
    // GetKeyState's high bit, which makes the value negative, means Shift is down.
    MoveFocus(GetKeyState(VK_SHIFT) < 0);
    return;
  }
  POINT none{};
  // Keys go only to an enabled focused control; with no focus they are dropped.
  if (m_focus && m_focus->IsEnabled()) SendEvent(m_focus, type, none, key);
}

void CPaintManagerUI::OnTimer(UINT_PTR native_id) {
  for (const TimerEntry& entry : m_timers) {
    if (entry.native_id != native_id) continue;
    POINT none{};
    // The handler may kill timers, so the entry is not used afterwards.
    SendEvent(entry.control, UIEVENT_TIMER, none, entry.id);
    return;
  }
}

HBRUSH CPaintManagerUI::ColorNativeWindow(HWND child, HDC hDC) {
  NativeLookup lookup{child, nullptr};
  ForEachControl(FindNative, &lookup);
  // A null brush means no control claims the child, and the message is left to default handling.
  return lookup.found ? lookup.found->ColorNativeWindow(hDC) : nullptr;
}

bool CPaintManagerUI::MessageHandler(UINT uMsg, WPARAM wParam, LPARAM lParam, LRESULT& lRes) {
  if (!m_hWnd) return false;
  POINT pt = {GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
  lRes = 0;
  switch (uMsg) {
    case WM_PAINT:
      Paint();
      return true;
    case WM_ERASEBKGND:
      // Claims the erase is done; Paint covers the whole area from the back buffer, so erasing
      // would only flicker.
      lRes = 1;
      return true;
    case WM_SIZE:
      ApplyRoundCorner();
      NeedUpdate();
      // Returns false so the window's own handler also sees the resize.
      return false;
    case WM_MOUSEMOVE:
      m_toolTip.Relay(m_hWnd, uMsg, wParam, lParam);
      OnMouseMove(pt);
      return true;
    case WM_MOUSELEAVE:
      m_trackingLeave = false;
      if (!m_captured) SetHot(nullptr, pt);
      return true;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
      m_toolTip.Relay(m_hWnd, uMsg, wParam, lParam);
      OnButtonDown(pt, uMsg == WM_LBUTTONDBLCLK);
      return true;
    case WM_LBUTTONUP:
      m_toolTip.Relay(m_hWnd, uMsg, wParam, lParam);
      OnButtonUp(pt);
      return true;
    case WM_CAPTURECHANGED:
      // lParam is the window gaining capture; if another window took it during a drag, the
      // captured control gets a button-up at -1,-1.
      if (reinterpret_cast<HWND>(lParam) != m_hWnd && m_captured) OnButtonUp({-1, -1});
      return false;
    case WM_KEYDOWN:
      OnKey(UIEVENT_KEYDOWN, wParam);
      return true;
    case WM_KEYUP:
      OnKey(UIEVENT_KEYUP, wParam);
      return true;
    case WM_CHAR:
      OnKey(UIEVENT_CHAR, wParam);
      return true;
    case WM_TIMER:
      // Timers below the first id handed out by SetTimer belong to the window, not to controls.
      if (wParam < 0xD000) return false;
      OnTimer(wParam);
      return true;
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORSTATIC: {
      HBRUSH brush = ColorNativeWindow(reinterpret_cast<HWND>(lParam), reinterpret_cast<HDC>(wParam));
      lRes = reinterpret_cast<LRESULT>(brush);
      return brush != nullptr;
    }
    default:
      return false;
  }
}

void CPaintManagerUI::ReapObjects(CControlUI* pControl) {
  if (m_hot == pControl) m_hot = nullptr;
  if (m_captured == pControl) m_captured = nullptr;
  if (m_focus == pControl) m_focus = nullptr;
  // Also stops every timer the control still has.
  KillTimer(pControl);
}

void CPaintManagerUI::DetachWindow() {
  for (const TimerEntry& entry : m_timers) ::KillTimer(m_hWnd, entry.native_id);
  m_timers.clear();
  m_hot = m_captured = m_focus = nullptr;
  std::lock_guard<std::mutex> hold(SharedLock());
  // Cleared under the lock that FromWindow holds while it compares handles.
  m_hWnd = nullptr;
}

}  // namespace DuiLib
