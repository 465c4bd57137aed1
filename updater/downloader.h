// Synchronous HTTP downloads into a file or into memory over WinINet.
#pragma once

#include <atomic>
#include <cstdint>
#include <string>

// Called after each chunk written to a file with the chunk's bytes, the
// response's Content-Length (0 when it has none) and the caller's context.
// Its result is ignored.
using DownloadProgressCallback = int (*)(int32_t chunk_bytes, uint32_t content_length,
                                         uintptr_t context);

// A caller's cancel flag: a download clears it when it starts and stops
// before the next read once another thread sets it non-zero.
using DownloadCancelFlag = std::atomic<int32_t>;

// true: later downloads and reports use the system's proxy settings
// (INTERNET_OPEN_TYPE_PRECONFIG); false: they connect directly. Call it
// before the transfers that it is to affect.
void SetUseSystemProxy(bool use_system_proxy);

// Fetches |url| into the file |path|, creating its folders first and
// replacing an existing file; |reload| bypasses the cache. |callback| (may
// be null) gets each chunk unless the Content-Length has all 32 bits set;
// |cancel| (may be null) is cleared, then read before each chunk. Returns 1
// when the whole body was written and the file closed; 0 when the file
// cannot be created (no request is made), the status is outside 200 to 203,
// a handle, read or write fails, closing the file fails or |cancel| was
// set. A file that was created stays, with the bytes written so far (empty
// when none arrived). Blocks until done.
int DownloadToFile(const wchar_t* url, const wchar_t* path, DownloadProgressCallback callback,
                   uintptr_t context, DownloadCancelFlag* cancel, bool reload);

// Fetches |url| from the server (never the cache, 80000 ms connect
// time-out) and appends the body to |output|, which is not cleared first.
// |cancel| (may be null) is cleared, then read before each chunk. Returns 0
// when the whole body was appended; -1 when the status is outside 200 to
// 203, a handle or read fails or |cancel| was set, and then |output| keeps
// what arrived. Blocks until done.
int DownloadToMemory(const wchar_t* url, std::string* output, DownloadCancelFlag* cancel);
