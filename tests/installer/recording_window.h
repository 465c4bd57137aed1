// A message-only window that stands in for the installer's main window and
// records what the install worker posts to it.
#pragma once

#include <windows.h>

#include <memory>
#include <string>
#include <vector>

#include "installer/install_params.h"
#include "kit/kit.h"

// One posted message as the window saw it.
struct PostedMessage {
  UINT message = 0;
  WPARAM percent = 0;                       // WM_INSTALL_PROGRESS
  std::wstring status;                      // WM_INSTALL_STATUS
  bool nullStatus = false;                  // WM_INSTALL_STATUS with a null string
  std::unique_ptr<InstallParams> record;    // WM_INSTALL_FINISHED
};

class RecordingWindow : public DuiLib::CWindowWnd {
 public:
  // Creates the window and makes it MainWindowInstance.
  RecordingWindow();
  // Destroys it and clears MainWindowInstance.
  ~RecordingWindow() override;

  // Dispatches this thread's waiting messages; returns what arrived so far.
  const std::vector<PostedMessage>& Pump();
  // The percents of the WM_INSTALL_PROGRESS messages so far, in order.
  std::vector<int> Percents();

 protected:
  LPCTSTR GetWindowClassName() const override { return L"InstallRecordingWindow"; }
  LRESULT HandleMessage(UINT uMsg, WPARAM wParam, LPARAM lParam) override;

 private:
  std::vector<PostedMessage> m_posted;
};
