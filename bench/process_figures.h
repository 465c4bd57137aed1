// What the benchmark reports about its own process: wall time, CPU time and
// the peak working set.
#pragma once

#include <cstdint>

struct ProcessFigures {
  double wallSeconds = 0;
  double userSeconds = 0;
  double kernelSeconds = 0;
  uint64_t peakWorkingSet = 0;  // bytes, over the process's life so far
};

// A running measurement: Start takes the figures at the start, Stop the
// difference since then (the peak working set as it is at Stop).
class ProcessStopwatch {
 public:
  void Start();
  ProcessFigures Stop() const;

 private:
  ProcessFigures m_start;
};

// The process's figures now: its CPU times since it started, its peak
// working set; wallSeconds from a monotonic clock of arbitrary origin.
ProcessFigures CurrentProcessFigures();
