// Starting the update: the engine keeps the updater's path and hands itself
// to the worker on a thread of its own.
#include "updater/update_engine.h"

#include <windows.h>

#include <string>

#include <gtest/gtest.h>

namespace {

struct WorkerView {
  HANDLE ran = CreateEventW(nullptr, TRUE, FALSE, nullptr);
  UpdateEngine* engine = nullptr;
  std::wstring module_path;
  DWORD thread = 0;
} g_view;

DWORD WINAPI RecordingWorker(LPVOID engine) {
  g_view.engine = static_cast<UpdateEngine*>(engine);
  g_view.module_path = g_view.engine->modulePath;
  g_view.thread = GetCurrentThreadId();
  SetEvent(g_view.ran);
  return 0;
}

TEST(UpdateEngineTest, StartKeepsTheModulePathAndRunsTheWorkerOnItsOwnThread) {
  UpdateEngine engine;
  ASSERT_EQ(engine.Start(L"C:\\Program Files\\kovi\\updater.exe", RecordingWorker), 0);
  ASSERT_EQ(WaitForSingleObject(g_view.ran, 10000), WAIT_OBJECT_0);
  EXPECT_EQ(engine.modulePath, L"C:\\Program Files\\kovi\\updater.exe");
  EXPECT_EQ(g_view.engine, &engine);
  EXPECT_EQ(g_view.module_path, engine.modulePath) << "stored before the worker starts";
  EXPECT_NE(g_view.thread, GetCurrentThreadId());
}

}  // namespace
