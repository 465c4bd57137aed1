/*
 * Keeps the install's running percentage and posts status texts and the percentage to the main
 * window. The 7z extractor drives PCallBack, which calls these for each extracted item.
 * OnItemCount has to report a count before the items arrive. Until then m_itemCount stays 0 and
 * OnItemStart skips the progress step.
 */
#include "installer/extract_progress.h"

#include <memory>

#include "installer/install_params.h"
#include "installer/string_bundle.h"
#include "installer/uninstall_list.h"
#include "kit/kit.h"

float InstallProgressPercent = 0.0f;

namespace {

constexpr double kExtractionShare = 60.0;

// |value| rounded to single precision through a store, whatever precision
// the FPU computes in.
float ToSingle(double value) {
  // The volatile stores force a real rounding to float, so no extended precision survives in a
  // register.
  volatile double exact = value;
  volatile float stored = static_cast<float>(exact);
  return stored;
}

}  // namespace

void AddInstallProgress(double step) {
  InstallProgressPercent = ToSingle(static_cast<double>(InstallProgressPercent) + step);
}

void PostInstallStatus(const std::wstring& text) {
  if (WindowClosedFlag) return;
  auto copy = std::make_unique<DuiLib::CDuiString>(text);
  // The window takes ownership only when the post succeeds; otherwise the unique_ptr frees the
  // copy here.
  if (PostToMainWindow(WM_INSTALL_STATUS, 0, reinterpret_cast<LPARAM>(copy.get()))) copy.release();
}

void PostInstallProgress() {
  // The int cast truncates, so 59.9 posts 59.
  PostToMainWindow(WM_INSTALL_PROGRESS, static_cast<WPARAM>(static_cast<int>(InstallProgressPercent)), 0);
}

bool PCallBack::OnItemCount(uint32_t count) {
  // A zero count leaves any earlier count in place.
  if (count != 0) m_itemCount = count;
  return false;
}

bool PCallBack::OnItemList(const std::vector<std::wstring>&, const std::vector<uint64_t>&) { return true; }

void PCallBack::OnTotalSize(const std::wstring&, uint64_t) {}

void PCallBack::OnRatio(uint64_t, uint64_t) {}

void PCallBack::OnFileWritten(const std::wstring&, uint64_t) {}

void PCallBack::OnDone(const std::wstring&) {}

bool PCallBack::OnItemStart(const std::wstring& destination, std::wstring& relativePath, bool isFolder) {
  const std::wstring full = destination + relativePath;
  PostInstallStatus(GetString(L"INSTALL_1_TEXT") + L"  " + full);
  if (m_itemCount != 0) {
    // With 300 items, each step adds 60 / 300 = 0.2, so the extraction as a whole adds about 60
    // points. The step is rounded to float before it is added.
    AddInstallProgress(ToSingle(kExtractionShare / static_cast<double>(m_itemCount)));
    PostInstallProgress();
  }
  (isFolder ? InstalledFolderList : InstalledFileList).push_back(full);
  return true;
}

bool PCallBack::OnFileFinished(const std::wstring&, uint64_t) { return true; }

void PCallBack::OnRollbackEntry(const SevenZip::RollbackEntry&) {}
