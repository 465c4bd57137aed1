// A product that will not end: whenever the copy running from its path
// ends, however that happened, the watchdog starts it again at once.
#pragma once

#include <windows.h>

#include <atomic>
#include <string>
#include <thread>

namespace updater_e2e {

class ProductWatchdog {
 public:
  // Starts |exe| and keeps it running.
  explicit ProductWatchdog(const std::wstring& exe);
  // Stops restarting and ends the running copy.
  ~ProductWatchdog();
  ProductWatchdog(const ProductWatchdog&) = delete;
  ProductWatchdog& operator=(const ProductWatchdog&) = delete;

  // How many times the product was started.
  long starts() const { return m_starts; }

 private:
  void Run();

  std::wstring m_exe;
  HANDLE m_stop;
  std::atomic<long> m_starts{0};
  std::thread m_thread;
};

}  // namespace updater_e2e
