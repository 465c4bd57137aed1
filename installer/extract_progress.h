// The install worker's progress: the running percentage, the status and
// progress posts to the main window, and the extraction callback that moves
// the bar item by item.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "sevenzip/progress_callback.h"

// The running percentage 0..100 in single precision. Only the worker thread
// writes it; the window sees its whole part.
extern float InstallProgressPercent;

// InstallProgressPercent := its sum with |step|, computed in double precision
// and rounded to single precision.
void AddInstallProgress(double step);

// Posts a new'd DuiLib::CDuiString copy of |text| as WM_INSTALL_STATUS; the
// window frees it. Nothing is allocated once the window is closed, and a copy
// whose post fails is freed here.
void PostInstallStatus(const std::wstring& text);

// Posts the whole part of InstallProgressPercent (truncated toward zero) as
// WM_INSTALL_PROGRESS, unless the window is closed.
void PostInstallProgress();

// The extraction callback: for every item it posts "INSTALL_1_TEXT", two
// spaces and the item's full path, moves the percentage by 60 / item count
// and records the path in InstalledFileList or InstalledFolderList. It
// never asks for the item list and never refuses an item.
class PCallBack : public SevenZip::ProgressCallback {
 public:
  // Keeps a non-zero |count| as the item count; returns false.
  bool OnItemCount(uint32_t count) override;
  // Returns true.
  bool OnItemList(const std::vector<std::wstring>& paths, const std::vector<uint64_t>& sizes) override;
  void OnTotalSize(const std::wstring& path, uint64_t total) override;
  void OnRatio(uint64_t bytesRead, uint64_t bytesWritten) override;
  void OnFileWritten(const std::wstring& fullPath, uint64_t size) override;
  void OnDone(const std::wstring& path) override;
  // Status, progress step and record of destination + |relativePath|, which
  // stays unchanged; returns true.
  bool OnItemStart(const std::wstring& destination, std::wstring& relativePath, bool isFolder) override;
  // Returns true.
  bool OnFileFinished(const std::wstring& fullPath, uint64_t size) override;
  void OnRollbackEntry(const SevenZip::RollbackEntry& entry) override;

  // The archive's item count; 0 until OnItemCount reports one.
  uint32_t itemCount() const { return m_itemCount; }

 private:
  uint32_t m_itemCount = 0;
};
