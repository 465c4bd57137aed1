/*
 * A message-only window that stands in as MainWindowInstance and records the install messages
 * posted to it. HandleMessage keeps progress percents, status texts and the finished record, and
 * takes ownership of the heap objects passed in lParam. Pump dispatches pending messages and
 * returns all records in arrival order.
 */
#include "recording_window.h"

#include "kit/testing/kit_testing.h"

RecordingWindow::RecordingWindow() {
  Create(HWND_MESSAGE, L"", 0, 0, 0, 0, 0, 0);
  MainWindowInstance = this;
}

RecordingWindow::~RecordingWindow() {
  // Pumps first so that messages still queued are recorded and their heap payloads freed before
  // the window goes.
  Pump();
  MainWindowInstance = nullptr;
  if (m_hWnd) DestroyWindow(m_hWnd);
}

const std::vector<PostedMessage>& RecordingWindow::Pump() {
  kit_testing::PumpMessages();
  return m_posted;
}

std::vector<int> RecordingWindow::Percents() {
  std::vector<int> percents;
  for (const PostedMessage& posted : Pump())
    if (posted.message == WM_INSTALL_PROGRESS) percents.push_back(static_cast<int>(posted.percent));
  return percents;
}

LRESULT RecordingWindow::HandleMessage(UINT uMsg, WPARAM wParam, LPARAM lParam) {
  PostedMessage posted;
  posted.message = uMsg;
  switch (uMsg) {
    case WM_INSTALL_PROGRESS:
      posted.percent = wParam;
      break;
    case WM_INSTALL_STATUS: {
      std::unique_ptr<DuiLib::CDuiString> text(reinterpret_cast<DuiLib::CDuiString*>(lParam));
      posted.nullStatus = !text;
      if (text) posted.status = text->str();
      break;
    }
    case WM_INSTALL_FINISHED:
      posted.record.reset(reinterpret_cast<InstallParams*>(lParam));
      break;
    default:
      return CWindowWnd::HandleMessage(uMsg, wParam, lParam);
  }
  m_posted.push_back(std::move(posted));
  return 0;
}
