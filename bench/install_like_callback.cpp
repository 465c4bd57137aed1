/*
 * Mimics the installer's per-item progress work so that a benchmark measures it alongside
 * extraction. OnItemCount stores the count, and each OnItemStart builds a status string, advances
 * a single-precision percentage and records the full path. The other notifications do nothing. The
 * percentage step depends on OnItemCount having been called before items start; in decode-only
 * mode each relative path is emptied after it is recorded.
 */
#include "bench/install_like_callback.h"

namespace {

// The installer's "INSTALL_1_TEXT" (Unpacking files).
const wchar_t kUnpackingText[] = L"\u6b63\u5728\u89e3\u538b\u6587\u4ef6";

// Storing through a volatile float forces a real rounding to single precision at each step.
float ToSingle(double value) {
  volatile float stored = static_cast<float>(value);
  return stored;
}

}  // namespace

bool InstallLikeCallback::OnItemCount(uint32_t count) {
  m_itemCount = count;
  return false;
}

bool InstallLikeCallback::OnItemList(const std::vector<std::wstring>&, const std::vector<uint64_t>&) {
  return true;
}

void InstallLikeCallback::OnTotalSize(const std::wstring&, uint64_t total) { m_totalSize = total; }

void InstallLikeCallback::OnRatio(uint64_t, uint64_t) {}

void InstallLikeCallback::OnFileWritten(const std::wstring&, uint64_t) {}

void InstallLikeCallback::OnDone(const std::wstring&) {}

bool InstallLikeCallback::OnItemStart(const std::wstring& destination, std::wstring& relativePath,
                                      bool isFolder) {
  const std::wstring full = destination + relativePath;
  m_statuses.push_back(std::make_unique<std::wstring>(std::wstring(kUnpackingText) + L"  " + full));
  if (m_itemCount != 0) {
    // Each item adds 60/count to the starting 10, so all items together bring the percentage near
    // 70; with 3 items each step is 20. A count of zero leaves the percentage at 10.
    const float step = ToSingle(60.0 / static_cast<double>(m_itemCount));
    m_percent = ToSingle(static_cast<double>(m_percent) + step);
  }
  (isFolder ? m_folders : m_files).push_back(full);
  // The full path was already recorded above, so clearing the caller's path affects only what the
  // extractor does with the item.
  if (m_decodeOnly) relativePath.clear();
  return true;
}

bool InstallLikeCallback::OnFileFinished(const std::wstring&, uint64_t) { return true; }

void InstallLikeCallback::OnRollbackEntry(const SevenZip::RollbackEntry&) {}
