// Extracts an archive through SevenZip::SevenZipExtractor with a callback
// like the installer's and prints what it took as one line of key=value
// pairs:
//   extract_benchmark.exe [--decode-only] ARCHIVE DESTINATION
// --decode-only decodes every item without writing it.
#include <windows.h>
#include <shellapi.h>

#include <cstdio>
#include <string>

#include "bench/install_like_callback.h"
#include "bench/process_figures.h"
#include "sevenzip/seven_zip_extractor.h"

namespace {

// Divisor that turns byte counts into mebibytes for the throughput figure.
constexpr double kMiB = 1024.0 * 1024.0;

struct Options {
  bool decodeOnly = false;
  std::wstring archive;
  std::wstring destination;
};

// Reads the process's own command line rather than main's arguments. Only the first argument may
// be the flag, and exactly two arguments must follow it; otherwise the archive stays empty and
// false is returned. For example, "x.exe --decode-only a.7z out" gives count 4 and next 2, which
// leaves two.
bool ParseOptions(Options* options) {
  int count = 0;
  LPWSTR* args = CommandLineToArgvW(GetCommandLineW(), &count);
  if (!args) return false;
  int next = 1;
  if (next < count && std::wstring(args[next]) == L"--decode-only") {
    options->decodeOnly = true;
    ++next;
  }
  if (count - next == 2) {
    options->archive = args[next];
    options->destination = args[next + 1];
  }
  // Frees the array that CommandLineToArgvW allocated; the strings have already been copied into
  // |options|.
  LocalFree(args);
  return !options->archive.empty();
}

void PrintFigures(int result, const InstallLikeCallback& callback, const ProcessFigures& run,
                  uint64_t peakBefore) {
  const double cpu = run.userSeconds + run.kernelSeconds;
  // Throughput is based on the total size that the archive reports through OnTotalSize, not on
  // bytes counted as written.
  const double unpackedMiB = static_cast<double>(callback.totalSize()) / kMiB;
  std::printf(
      "extract_benchmark result=%d items=%zu unpacked_bytes=%llu wall_s=%.3f cpu_s=%.3f user_s=%.3f "
      "kernel_s=%.3f peak_ws_bytes=%llu peak_ws_before_bytes=%llu throughput_mib_s=%.1f percent=%.5f\n",
      result, callback.itemsStarted(), static_cast<unsigned long long>(callback.totalSize()),
      run.wallSeconds, cpu, run.userSeconds, run.kernelSeconds,
      static_cast<unsigned long long>(run.peakWorkingSet), static_cast<unsigned long long>(peakBefore),
      run.wallSeconds > 0 ? unpackedMiB / run.wallSeconds : 0.0, callback.percent());
  // Flushed so that the single result line is out before the process returns.
  std::fflush(stdout);
}

}  // namespace

int main() {
  Options options;
  if (!ParseOptions(&options)) {
    std::fprintf(stderr, "usage: extract_benchmark [--decode-only] ARCHIVE DESTINATION\n");
    return 2;
  }
  InstallLikeCallback callback(options.decodeOnly);
  SevenZip::SevenZipExtractor extractor;
  extractor.SetArchivePath(options.archive);

  // Sampled before the stopwatch starts, because the stopwatch's peak covers the whole process
  // life; printing both separates the extraction's peak from what was already in use.
  const uint64_t peakBefore = CurrentProcessFigures().peakWorkingSet;
  ProcessStopwatch stopwatch;
  stopwatch.Start();
  const int result = extractor.ExtractArchive(options.destination, &callback);
  const ProcessFigures run = stopwatch.Stop();

  PrintFigures(result, callback, run, peakBefore);
  // Only kResultOk maps to exit code 0; usage errors have already returned 2.
  return result == SevenZip::kResultOk ? 0 : 1;
}
