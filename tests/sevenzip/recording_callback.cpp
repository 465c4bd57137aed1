/*
 * Implements RecordingCallback. Each callback except OnRatio appends a line "operation text value"
 * to events and returns the answer field that the test set beforehand.
 */
#include "recording_callback.h"

namespace {

std::wstring Line(const wchar_t* operation, const std::wstring& text, uint64_t value) {
  return std::wstring(operation) + L" " + text + L" " + std::to_wstring(value);
}

}  // namespace

bool RecordingCallback::OnItemCount(uint32_t count) {
  events.push_back(Line(L"ItemCount", L"", count));
  // The test turns this on to make the extractor follow up with OnItemList.
  return answerItemCount;
}

bool RecordingCallback::OnItemList(const std::vector<std::wstring>& paths,
                                   const std::vector<uint64_t>& sizes) {
  events.push_back(Line(L"ItemList", L"", paths.size()));
  listedPaths = paths;
  listedSizes = sizes;
  return answerItemList;
}

void RecordingCallback::OnTotalSize(const std::wstring& path, uint64_t total) {
  events.push_back(Line(L"TotalSize", path, total));
}

void RecordingCallback::OnRatio(uint64_t bytesRead, uint64_t bytesWritten) {
  // Stays true only while neither counter goes down; once false, it stays false.
  ratioGrows = ratioGrows && bytesRead >= m_lastBytesRead && bytesWritten >= lastBytesWritten;
  m_lastBytesRead = bytesRead;
  lastBytesWritten = bytesWritten;
  ++ratioCalls;
}

void RecordingCallback::OnFileWritten(const std::wstring& fullPath, uint64_t size) {
  events.push_back(Line(L"FileWritten", fullPath, size));
}

void RecordingCallback::OnDone(const std::wstring& path) { events.push_back(Line(L"Done", path, 0)); }

bool RecordingCallback::OnItemStart(const std::wstring& destination, std::wstring& relativePath,
                                    bool isFolder) {
  events.push_back(Line(L"ItemStart", destination + L"|" + relativePath, isFolder));
  // The rewrite runs after the event is recorded, so events show the path from the archive.
  if (changePath) changePath(relativePath);
  // Post-increment compares the index of this call: with refuseItemStart 1, call 0 answers true
  // and call 1 answers false. The value -1 never matches.
  return m_itemStarts++ != refuseItemStart;
}

bool RecordingCallback::OnFileFinished(const std::wstring& fullPath, uint64_t size) {
  events.push_back(Line(L"FileFinished", fullPath, size));
  // The same indexing as OnItemStart, counted over finished items, folders included.
  return m_filesFinished++ != refuseFileFinished;
}

void RecordingCallback::OnRollbackEntry(const SevenZip::RollbackEntry& entry) {
  events.push_back(Line(L"RollbackEntry", entry.originalPath, 0));
}
