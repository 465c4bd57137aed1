// A ProgressCallback for tests: records every call as a line of text and
// answers as a test tells it to.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "sevenzip/progress_callback.h"

class RecordingCallback : public SevenZip::ProgressCallback {
 public:
  // Answers. |refuseItemStart| / |refuseFileFinished| name the 0-based call
  // that says false (-1: none); |changePath| may rewrite each item's path.
  bool answerItemCount = false;
  bool answerItemList = true;
  int refuseItemStart = -1;
  int refuseFileFinished = -1;
  std::function<void(std::wstring&)> changePath;

  // What was seen. OnRatio is kept out of |events|; its calls are counted and
  // checked to grow.
  std::vector<std::wstring> events;
  std::vector<std::wstring> listedPaths;
  std::vector<uint64_t> listedSizes;
  int ratioCalls = 0;
  bool ratioGrows = true;
  uint64_t lastBytesWritten = 0;

  bool OnItemCount(uint32_t count) override;
  bool OnItemList(const std::vector<std::wstring>& paths, const std::vector<uint64_t>& sizes) override;
  void OnTotalSize(const std::wstring& path, uint64_t total) override;
  void OnRatio(uint64_t bytesRead, uint64_t bytesWritten) override;
  void OnFileWritten(const std::wstring& fullPath, uint64_t size) override;
  void OnDone(const std::wstring& path) override;
  bool OnItemStart(const std::wstring& destination, std::wstring& relativePath, bool isFolder) override;
  bool OnFileFinished(const std::wstring& fullPath, uint64_t size) override;
  void OnRollbackEntry(const SevenZip::RollbackEntry& entry) override;

 private:
  int m_itemStarts = 0;
  int m_filesFinished = 0;
  uint64_t m_lastBytesRead = 0;
};
