// A progress callback that does per item what the installer's does: builds
// the status text, moves a single-precision percentage and records the path.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "sevenzip/progress_callback.h"

class InstallLikeCallback : public SevenZip::ProgressCallback {
 public:
  // With |decodeOnly| every item is skipped (its path emptied), so that only
  // the decoding is measured.
  explicit InstallLikeCallback(bool decodeOnly) : m_decodeOnly(decodeOnly) {}

  bool OnItemCount(uint32_t count) override;
  bool OnItemList(const std::vector<std::wstring>& paths, const std::vector<uint64_t>& sizes) override;
  void OnTotalSize(const std::wstring& path, uint64_t total) override;
  void OnRatio(uint64_t bytesRead, uint64_t bytesWritten) override;
  void OnFileWritten(const std::wstring& fullPath, uint64_t size) override;
  void OnDone(const std::wstring& path) override;
  bool OnItemStart(const std::wstring& destination, std::wstring& relativePath, bool isFolder) override;
  bool OnFileFinished(const std::wstring& fullPath, uint64_t size) override;
  void OnRollbackEntry(const SevenZip::RollbackEntry& entry) override;

  uint32_t itemCount() const { return m_itemCount; }
  uint64_t totalSize() const { return m_totalSize; }
  float percent() const { return m_percent; }
  size_t itemsStarted() const { return m_files.size() + m_folders.size(); }

 private:
  bool m_decodeOnly;
  uint32_t m_itemCount = 0;
  uint64_t m_totalSize = 0;
  float m_percent = 10.0f;
  // The status texts stand for the strings the installer posts to its window.
  std::vector<std::unique_ptr<std::wstring>> m_statuses;
  std::vector<std::wstring> m_files;
  std::vector<std::wstring> m_folders;
};
