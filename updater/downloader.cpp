#include "updater/downloader.h"

#include <windows.h>

#include <cstdio>

#include "common/folder_tree.h"
#include "updater/download_request.h"
#include "updater/report_upload.h"

namespace {

const DWORD kLengthAllBitsSet = 0xFFFFFFFF;

void TraceText(const std::wstring& text) { OutputDebugStringW((text + L"\n").c_str()); }

// "Downloaded: <n>%" of |length| (0 counts as 1), or "Downloaded: <n>K" when
// |length| has all bits set.
void TraceProgress(uint64_t received, DWORD length) {
  if (length == kLengthAllBitsSet) {
    TraceText(L"Downloaded: " + std::to_wstring(received / 1024) + L"K");
    return;
  }
  const uint64_t whole = length == 0 ? 1 : length;
  TraceText(L"Downloaded: " + std::to_wstring(received * 100 / whole) + L"%");
}

// Reads the body of |request| chunk by chunk into |sink(bytes, count,
// length)|. True when the body ended; false when the status is not OK, a
// read or the sink fails, or |cancel| is found set before a read.
template <typename Sink>
bool Transfer(DownloadRequest& request, const DownloadCancelFlag* cancel, Sink sink) {
  if (!request.IsStatusOk()) return false;
  const DWORD length = request.GetContentLength();
  uint64_t received = 0;
  char buffer[kDownloadChunkBytes];
  for (;;) {
    if (cancel && cancel->load() != 0) return false;
    const int count = request.ReadChunk(buffer);
    if (count < 0) return false;
    if (count == 0) break;
    if (!sink(buffer, count, length)) return false;
    received += count;
    TraceProgress(received, length);
  }
  TraceText(L"Download complete.");
  return true;
}

}  // namespace

void SetUseSystemProxy(bool use_system_proxy) {
  InternetAccessType =
      use_system_proxy ? INTERNET_OPEN_TYPE_PRECONFIG : INTERNET_OPEN_TYPE_DIRECT;
}

int DownloadToFile(const wchar_t* url, const wchar_t* path, DownloadProgressCallback callback,
                   uintptr_t context, DownloadCancelFlag* cancel, bool reload) {
  if (cancel) cancel->store(0);
  CreateDirectoryChain(path);
  FILE* file = _wfopen(path, L"wb");
  if (!file) return 0;
  DownloadRequest request;
  request.Open(url, reload);
  const bool complete = Transfer(request, cancel, [&](const char* bytes, int count, DWORD length) {
    if (fwrite(bytes, 1, count, file) != static_cast<size_t>(count)) return false;
    if (callback && length != kLengthAllBitsSet) callback(count, length, context);
    return true;
  });
  const bool closed = fclose(file) == 0;
  request.Close();
  return complete && closed ? 1 : 0;
}

int DownloadToMemory(const wchar_t* url, std::string* output, DownloadCancelFlag* cancel) {
  if (cancel) cancel->store(0);
  DownloadRequest request;
  request.OpenWithTimeout(url);
  const bool complete = Transfer(request, cancel, [output](const char* bytes, int count, DWORD) {
    output->append(bytes, count);
    return true;
  });
  request.Close();
  return complete ? 0 : -1;
}
