/*
 * Implements the test window and the skin set-up. UseTestSkins loads resource 1 of type ZIPRES as
 * the kit's zip skin archive, and a success is cached for the process. TestWindow records each
 * notification as "type:sender" and each default key it is asked about. It builds a TickLabel for
 * that tag and passes unhandled messages to on_message.
 */
#include "kit_test_window.h"

namespace kit_test {

bool UseTestSkins() {
  // After a failure ready stays false, so a later call repeats the lookup.
  static bool ready = false;
  if (ready) return true;
  HRSRC found = FindResourceW(nullptr, MAKEINTRESOURCEW(1), L"ZIPRES");
  if (!found) return false;
  HGLOBAL loaded = LoadResource(nullptr, found);
  DWORD size = SizeofResource(nullptr, found);
  DuiLib::CPaintManagerUI::SetInstance(GetModuleHandleW(nullptr));
  DuiLib::CPaintManagerUI::SetResourceType(DuiLib::UILIB_ZIPRESOURCE);
  ready = DuiLib::CPaintManagerUI::SetResourceZip(LockResource(loaded), size);
  return ready;
}

// Every event, timers included, still reaches the base label after the count and text are updated.
void TickLabel::DoEvent(DuiLib::TEventUI& event) {
  if (event.Type == DuiLib::UIEVENT_TIMER) {
    ++ticks;
    last_timer = event.wParam;
    DuiLib::CDuiString text;
    text.Format(L"timer %d: %d ticks", static_cast<int>(event.wParam), ticks);
    SetText(text);
  }
  CLabelUI::DoEvent(event);
}

TestWindow::~TestWindow() {
  if (IsWindow(m_hWnd)) DestroyWindow(m_hWnd);
}

HWND TestWindow::Open(HWND owner) {
  // The programs' style: visible, caption, system menu, thick frame, minimise.
  Create(owner, L"kit test", 0x10CE0000, 0, 0, 0, 100, 100);
  CenterWindow();
  return m_hWnd;
}

void TestWindow::Notify(DuiLib::TNotifyUI& msg) {
  notes.push_back(std::wstring(msg.sType) + L":" + msg.pSender->GetName().str());
  WindowImplBase::Notify(msg);
}

LRESULT TestWindow::ResponseDefaultKeyEvent(WPARAM wParam) {
  keys.push_back(wParam);
  // Enter answers 1 and every other key 0; each key is recorded first.
  return wParam == VK_RETURN ? 1 : 0;
}

DuiLib::CControlUI* TestWindow::CreateControl(LPCTSTR pstrClass) {
  // Only the tag TickLabel yields a control from this callback; every other class gets null.
  return wcscmp(pstrClass, L"TickLabel") == 0 ? new TickLabel : nullptr;
}

LRESULT TestWindow::HandleCustomMessage(UINT uMsg, WPARAM wParam, LPARAM lParam, BOOL& bHandled) {
  bHandled = FALSE;
  if (on_message) on_message(uMsg, wParam, lParam);
  return 0;
}

}  // namespace kit_test
