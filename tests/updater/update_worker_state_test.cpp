// The file-work span: the UI thread's wait at the end of the process lasts
// while the worker changes files, serves the worker's sent messages
// meanwhile, and keeps any later span from starting.
#include <windows.h>

#include <atomic>
#include <thread>

#include <gtest/gtest.h>

#include "updater/update_worker_state.h"

namespace {

// Ends the process's file work for good: this test must be the only user of
// the span in its program.
TEST(FileWorkSpan, TheEndOfTheProcessWaitsForTheWorkerAndThenHoldsItOff) {
  HWND window = CreateWindowExW(0, L"STATIC", L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, nullptr, nullptr);
  ASSERT_NE(window, nullptr);
  HANDLE in_span = CreateEventW(nullptr, TRUE, FALSE, nullptr);
  std::atomic<bool> finished{false};
  std::thread worker([&] {
    FileWorkScope span;
    SetEvent(in_span);
    // A box owned by the UI thread's window needs such sends answered.
    SendMessageW(window, WM_NULL, 0, 0);
    finished = true;
  });
  WaitForSingleObject(in_span, INFINITE);
  WaitForFileWork();
  EXPECT_TRUE(finished);
  worker.join();

  HANDLE started_late = CreateEventW(nullptr, TRUE, FALSE, nullptr);
  std::thread late([started_late] {
    BeginFileWork();
    SetEvent(started_late);
  });
  // The late worker never gets its span; the process exit ends the thread.
  EXPECT_EQ(WaitForSingleObject(started_late, 500), static_cast<DWORD>(WAIT_TIMEOUT));
  late.detach();
  CloseHandle(in_span);
  DestroyWindow(window);
}

}  // namespace
