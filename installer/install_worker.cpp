/*
 * Installs the product on the worker thread. InstallWorker takes ownership of the record. Install
 * ends the processes running from the old or target folder and deletes an abandoned earlier
 * folder. It then writes the archive from the resources to the temporary folder and extracts it
 * into the install folder. CompleteInstall writes the uninstall list, the start-menu shortcuts,
 * the registry entries and the channel marker. Progress and status reach the window through the
 * shared progress value and window posts. The record goes back in WM_INSTALL_FINISHED before the
 * statistics upload, so the window can finish while the upload blocks this thread.
 */
#include "installer/install_worker.h"

#include <objbase.h>
#include <shlwapi.h>

#include <memory>
#include <string>

#include "common/folder_tree.h"
#include "installer/channel_marker.h"
#include "installer/extract_progress.h"
#include "installer/install_params.h"
#include "installer/install_report.h"
#include "installer/process_killer.h"
#include "installer/product_constants.h"
#include "installer/registry_entries.h"
#include "installer/resource_file.h"
#include "installer/resource_ids.h"
#include "installer/shortcuts.h"
#include "installer/string_bundle.h"
#include "installer/uninstall_list.h"
#include "sevenzip/seven_zip_extractor.h"

namespace {

// The archive could not be copied to the temporary folder.
constexpr int kResultNoTemporaryArchive = -1;
// The percentage added by each PostStep.
constexpr double kFixedStep = 5.0;

// The files the worker writes or names, formed once at its start.
struct WorkerPaths {
  std::wstring temporaryArchive;
  std::wstring productExe;
  std::wstring uninstaller;
  std::wstring uninstallList;
};

// GetTempPathW's folder gets a backslash for certain before the archive name is appended; the
// other paths rely on installFolder ending in one, as in "D:\App\" + ProductExeName.
WorkerPaths FormPaths(const std::wstring& installFolder) {
  wchar_t temp[MAX_PATH] = {};
  GetTempPathW(MAX_PATH, temp);
  PathAddBackslashW(temp);
  return {temp + TempArchiveName, installFolder + ProductExeName, installFolder + UninstallerFileName,
          installFolder + L"Uninstall.xml"};
}

// Ends what runs from the folder being replaced; an earlier folder that is
// given up is deleted as well, but for the user-data folder in use.
void RemoveEarlierInstallation(const InstallParams& record) {
  // No folder to give up, either on a first install or when the earlier folder is kept, so only
  // the processes in the target folder are ended; extraction then writes over its files.
  if (record.previousFolder.empty()) {
    KillProcessesInFolder(record.installFolder);
    return;
  }
  KillProcessesInFolder(record.previousFolder);
  // Processes are ended first so their files can be deleted; the user-data folder is passed as the
  // part to keep.
  DeleteFolderTree(record.previousFolder, record.userDataFolder);
}

int ExtractProductArchive(const std::wstring& archive, const std::wstring& folder) {
  PCallBack callback;
  SevenZip::SevenZipExtractor extractor;
  extractor.SetArchivePath(archive);
  // 0 is success; any other value becomes the install result unchanged.
  return extractor.ExtractArchive(folder, &callback);
}

void CreateStartMenuShortcuts(const WorkerPaths& paths) {
  std::wstring programs;
  // The shortcuts go into a ClientName subfolder of the all-users Programs folder, made first if
  // missing.
  GetCommonProgramsFolder(&programs);
  const std::wstring folder = programs + L"\\" + ClientName + L"\\";
  CreateDirectoryChain(folder.c_str());
  CreateShortcut(ClientName + L".lnk", paths.productExe, L"", folder.c_str());
  CreateShortcut(L"卸载" + ClientName + L".lnk", paths.uninstaller, L"", folder.c_str());
}

void RegisterProduct(const std::wstring& installFolder) {
  InstallInfo info;
  FillInstallInfo(&info, installFolder.c_str());
  info.version = ProductVersion;
  WriteAppPath(info);
  WriteUninstallKey(info);
}

void PostStep(const std::wstring& status) {
  PostInstallStatus(status);
  AddInstallProgress(kFixedStep);
  PostInstallProgress();
}

// Everything after the extraction of a successful install.
void CompleteInstall(const InstallParams& record, const WorkerPaths& paths, std::wstring* status) {
  WriteUninstallXml(paths.uninstallList);
  // COM is initialized on this thread only around the shortcut step.
  CoInitialize(nullptr);
  // When shortcuts are off, status keeps the extraction text for the posts that follow.
  if (record.createStartMenuShortcuts) {
    *status = GetString(L"INSTALL_CREATE_STARTMENU_SHORTCUT_TEXT");
    PostStep(*status);
    CreateStartMenuShortcuts(paths);
  }
  CoUninitialize();
  // This step is posted whether or not shortcuts were made, so both paths add the same 5 percent.
  PostStep(*status);
  RegisterProduct(record.installFolder);
  PostInstallStatus(*status);
  // Progress jumps to 100 whatever the extraction's callback left it at.
  InstallProgressPercent = 100.0f;
  PostInstallProgress();
  DeleteFileW(paths.temporaryArchive.c_str());
  WriteChannelMarker(record.installFolder);
}

// The install itself; its result.
int Install(InstallParams* record) {
  // Progress runs 0, then 5 before anything is removed, then 10 after the archive is written;
  // after extraction, two more steps of 5 come before the final 100.
  InstallProgressPercent = 0.0f;
  const WorkerPaths paths = FormPaths(record->installFolder);
  std::wstring status;
  PostInstallStatus(status);
  InstallProgressPercent = 5.0f;
  PostInstallProgress();
  RemoveEarlierInstallation(*record);
  // Failing here returns -1 before anything is extracted into the install folder.
  if (!ExtractResourceToFile(paths.temporaryArchive, IDR_PRODUCT_ARCHIVE, PRODUCT_ARCHIVE_TYPE)) {
    PostInstallStatus(status);
    record->errorText = status;
    return kResultNoTemporaryArchive;
  }
  status = GetString(L"INSTALL_2_TEXT");
  PostStep(status);
  const int extracted = ExtractProductArchive(paths.temporaryArchive, record->installFolder);
  // A failing extraction skips CompleteInstall and its registry entries entirely.
  if (extracted != 0) return extracted;
  CompleteInstall(*record, paths, &status);
  return 0;
}

// Hands the record back to the window; frees it when the window is closed
// or the post fails.
void PostResult(std::unique_ptr<InstallParams> record) {
  // Ownership passes to the window only when the post succeeds; otherwise the unique_ptr deletes
  // the record here.
  if (PostToMainWindow(WM_INSTALL_FINISHED, 0, reinterpret_cast<LPARAM>(record.get()))) record.release();
}

}  // namespace

DWORD WINAPI InstallWorker(LPVOID params) {
  // The worker owns the record from here until PostResult.
  std::unique_ptr<InstallParams> record(static_cast<InstallParams*>(params));
  const int result = Install(record.get());
  record->result = result;
  PostResult(std::move(record));
  // Sent after the record is posted; the process waits for this thread before it ends, so the
  // upload is not cut off.
  UploadInstallReport(result == 0);
  // -1 becomes 0xFFFFFFFF as the exit code, which CheckWorker casts back to -1.
  return static_cast<DWORD>(result);
}
