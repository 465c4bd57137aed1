// A skinned test window that records what the kit tells it, and the set-up
// that points the kit at this executable's test skins.
#pragma once

#include <windows.h>

#include <functional>
#include <string>
#include <vector>

#include "kit/kit.h"

namespace kit_test {

// Points the kit at the skin archive in this executable's resources (once).
// False when the resource is missing.
bool UseTestSkins();

// A label made by the window's builder callback for the tag "TickLabel";
// counts the control timers that reach it.
class TickLabel : public DuiLib::CLabelUI {
 public:
  void DoEvent(DuiLib::TEventUI& event) override;
  int ticks = 0;
  UINT_PTR last_timer = 0;
};

class TestWindow : public DuiLib::WindowImplBase {
 public:
  explicit TestWindow(const wchar_t* skin_file) : m_skin(skin_file) {}
  ~TestWindow() override;

  // Creates the window (visible, like the programs' windows), owned by
  // |owner|, centred; returns its handle.
  HWND Open(HWND owner = nullptr);

  DuiLib::CDuiString GetSkinFile() override { return m_skin; }
  LPCTSTR GetWindowClassName() const override { return L"KitTestWindow"; }
  void Notify(DuiLib::TNotifyUI& msg) override;
  LRESULT ResponseDefaultKeyEvent(WPARAM wParam) override;
  DuiLib::CControlUI* CreateControl(LPCTSTR pstrClass) override;
  LRESULT HandleCustomMessage(UINT uMsg, WPARAM wParam, LPARAM lParam, BOOL& bHandled) override;

  DuiLib::CPaintManagerUI& Manager() { return m_PaintManager; }
  template <typename T>
  T* Find(const wchar_t* name) {
    return static_cast<T*>(m_PaintManager.FindControl(name));
  }

  // "type:sender" of every notification, in order.
  std::vector<std::wstring> notes;
  // Keys ResponseDefaultKeyEvent was asked about.
  std::vector<WPARAM> keys;
  // Called for messages the window does not handle itself.
  std::function<void(UINT, WPARAM, LPARAM)> on_message;

 private:
  DuiLib::CDuiString m_skin;
};

}  // namespace kit_test
