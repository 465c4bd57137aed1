// CWnd_Main: the updater's one window, 580x400: a picture on top and two
// pages below it (progress, completed). It starts the update worker, shows
// what the worker posts (window_messages.h), shows the worker's fatal errors
// in a box, and after success relaunches the product three seconds later.
#pragma once

#include <windows.h>

#include <memory>

#include "kit/kit.h"
#include "updater/update_engine.h"

// The class and title by which a later updater finds an earlier one.
inline constexpr wchar_t kMainWindowClass[] = L"koviUpdater";
inline constexpr wchar_t kMainWindowTitle[] = L"凯沃投屏助手更新程序";

// The relaunch timer on the main window: 3000 ms after the completed page.
constexpr UINT_PTR IDT_RELAUNCH = 1000;

class CWnd_Main : public DuiLib::WindowImplBase {
 public:
  // |worker| runs on a new thread from InitWindow with the process's
  // UpdateEngine (UpdateEngine::Start). Sets MainWindowInstance. Made with
  // new; the object deletes itself when its window is gone.
  explicit CWnd_Main(LPTHREAD_START_ROUTINE worker);

  LPCTSTR GetWindowClassName() const override { return kMainWindowClass; }
  DuiLib::CDuiString GetSkinFile() override { return L"wnd_main.xml"; }
  // Finds the controls, makes the UpdateEngine, starts the worker and fills
  // the caption and the progress page.
  void InitWindow() override;
  // Clears MainWindowInstance, then deletes the object.
  void OnFinalMessage(HWND hwnd) override;
  // Neither Enter nor Escape closes the window.
  LRESULT ResponseDefaultKeyEvent(WPARAM) override { return 0; }
  // Posts the quit message; the window is then destroyed.
  LRESULT OnClose(UINT message, WPARAM wparam, LPARAM lparam, BOOL& handled) override;
  // Stops the posting routines and frees the texts still queued.
  LRESULT OnDestroy(UINT message, WPARAM wparam, LPARAM lparam, BOOL& handled) override;
  // Drags by every label, picture, progress bar or empty area, except in
  // the strip x <= 30 of the bottom 100 pixels; buttons and the caption
  // text stay clickable.
  LRESULT OnNcHitTest(UINT message, WPARAM wparam, LPARAM lparam, BOOL& handled) override;
  // Ignores SC_MAXIMIZE; everything else goes to the kit.
  LRESULT OnSysCommand(UINT message, WPARAM wparam, LPARAM lparam, BOOL& handled) override;
  // The ten worker messages.
  LRESULT HandleCustomMessage(UINT message, WPARAM wparam, LPARAM lparam, BOOL& handled) override;
  // Clicks of "closebtn", "btn_runprogram" and "minbtn".
  void Notify(DuiLib::TNotifyUI& msg) override;
  // A CircleLabelUI for exactly "CircleLabelUI"; null for every other tag.
  DuiLib::CControlUI* CreateControl(LPCTSTR tag) override;

  // Starts the product beside the updater, then closes and quits.
  void RelaunchProductAndQuit();

 private:
  void FindControls();
  void StartWorker();
  // "lb_speed": nothing for v < 0, else FormatSpeedText(v).
  void ShowSpeedText(LPARAM value);
  // "lb_speed": nothing for v < 0, else "v%".
  void ShowPercentText(LPARAM value);
  void ShowStatusText(std::unique_ptr<DuiLib::CDuiString> text);
  // The box of |type| with |text|; then, if the window is still there,
  // CloseAndQuit. Marks the message handled when the window went away.
  void ShowBoxAndQuit(std::unique_ptr<DuiLib::CDuiString> text, int type, BOOL& handled);
  // The completed page, only for |value| 2.
  void SwitchToCompletedView(LPARAM value);
  // The completed page, the relaunch timer, and "ok" on "btn_runprogram".
  void ShowCompletedView();
  void ShowCompletedPage();
  void CloseAndQuit();

  LPTHREAD_START_ROUTINE m_worker;
  // Lives until the process ends: the worker may outlast the window.
  UpdateEngine* m_engine = nullptr;
  DuiLib::CControlUI* m_closeButton = nullptr;
  DuiLib::CControlUI* m_minButton = nullptr;
  DuiLib::CTabLayoutUI* m_pages = nullptr;
  DuiLib::CControlUI* m_picture = nullptr;
  DuiLib::CControlUI* m_caption = nullptr;
  DuiLib::CControlUI* m_runButton = nullptr;
  DuiLib::CControlUI* m_status = nullptr;
  DuiLib::CControlUI* m_speed = nullptr;
  DuiLib::CProgressUI* m_progress = nullptr;
  DuiLib::CControlUI* m_tip = nullptr;
  DuiLib::CControlUI* m_productName = nullptr;
  DuiLib::CControlUI* m_completed = nullptr;
};
