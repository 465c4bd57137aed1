/*
 * Keeps the product running on its own thread. Run starts it and waits for either the stop event
 * or the process. When the process ends first, Run starts it again; when the stop event fires, Run
 * ends the process and returns. The destructor signals the event and joins the thread before
 * closing the event.
 */
#include "product_watchdog.h"

#include "updater_driver.h"

namespace updater_e2e {

ProductWatchdog::ProductWatchdog(const std::wstring& exe)
    : m_exe(exe), m_stop(CreateEventW(nullptr, TRUE, FALSE, nullptr)), m_thread([this] { Run(); }) {}

ProductWatchdog::~ProductWatchdog() {
  SetEvent(m_stop);
  m_thread.join();
  CloseHandle(m_stop);
}

void ProductWatchdog::Run() {
  for (;;) {
    HANDLE product = StartProgram(m_exe, L"");
    if (!product) return;
    ++m_starts;
    const HANDLE waits[] = {m_stop, product};
    const DWORD woken = WaitForMultipleObjects(2, waits, FALSE, INFINITE);
    if (woken == WAIT_OBJECT_0) {
      TerminateProcess(product, 0);
      AwaitExit(product, 10000);
      return;
    }
    CloseHandle(product);
  }
}

}  // namespace updater_e2e
