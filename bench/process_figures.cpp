/*
 * Samples the current process's clocks and memory. CurrentProcessFigures combines a
 * performance-counter reading with GetProcessTimes and GetProcessMemoryInfo. ProcessStopwatch
 * subtracts the sample taken at Start from the one taken at Stop, so Start must come first;
 * otherwise the times are differences from zero.
 */
#include "bench/process_figures.h"

#include <windows.h>
#include <psapi.h>

namespace {

double Seconds(const FILETIME& time) {
  // A FILETIME splits a 64-bit tick count into two halves; 15,000,000 ticks become 1.5 seconds.
  const uint64_t ticks = (static_cast<uint64_t>(time.dwHighDateTime) << 32) | time.dwLowDateTime;
  return static_cast<double>(ticks) / 1e7;  // 100 ns units
}

double MonotonicSeconds() {
  LARGE_INTEGER frequency;
  LARGE_INTEGER now;
  QueryPerformanceFrequency(&frequency);
  QueryPerformanceCounter(&now);
  // Seconds from an arbitrary origin, meaningful only as a difference between two readings.
  return static_cast<double>(now.QuadPart) / static_cast<double>(frequency.QuadPart);
}

}  // namespace

ProcessFigures CurrentProcessFigures() {
  ProcessFigures figures;
  figures.wallSeconds = MonotonicSeconds();
  FILETIME created, exited, kernel, user;
  // When a query fails, its fields keep their zero defaults.
  if (GetProcessTimes(GetCurrentProcess(), &created, &exited, &kernel, &user)) {
    figures.userSeconds = Seconds(user);
    figures.kernelSeconds = Seconds(kernel);
  }
  PROCESS_MEMORY_COUNTERS counters = {};
  counters.cb = sizeof(counters);
  if (GetProcessMemoryInfo(GetCurrentProcess(), &counters, sizeof(counters))) {
    figures.peakWorkingSet = counters.PeakWorkingSetSize;
  }
  return figures;
}

void ProcessStopwatch::Start() { m_start = CurrentProcessFigures(); }

ProcessFigures ProcessStopwatch::Stop() const {
  ProcessFigures figures = CurrentProcessFigures();
  figures.wallSeconds -= m_start.wallSeconds;
  figures.userSeconds -= m_start.userSeconds;
  figures.kernelSeconds -= m_start.kernelSeconds;
  // The peak working set is not subtracted; it stays the process-lifetime value at Stop.
  return figures;
}
