// The install button and the folder choosers of the options page.
#include <windows.h>

#include <string>

#include "installer/folder_chooser.h"
#include "installer/install_options.h"
#include "installer/install_thread.h"
#include "installer/main_window.h"
#include "installer/message_box.h"
#include "installer/process_finder.h"
#include "installer/product_constants.h"
#include "installer/registry_entries.h"
#include "installer/string_bundle.h"
#include "installer/user_data_folder.h"

namespace {

// The index of the progress page in tab_install_view; the options page is 0.
constexpr int kProgressPage = 1;

// Ends an updater that still runs from the earlier install folder.
void EndEarlierUpdater(const std::wstring& previous) {
  std::wstring path = previous + UpdaterFileName;
  // An updater path that reaches MAX_PATH is not searched for, and nothing is ended.
  if (path.size() >= MAX_PATH) return;
  DWORD processId = 0;
  // Only a process whose image is the updater in the earlier folder is ended; the wait has no
  // limit and blocks the window until it exits.
  if (FindProcessByPath(UpdaterFileName, path, &processId) && processId != 0)
    EndProcessAndWait(processId, INFINITE);
}

}  // namespace

void CWnd_Main::OnInstallStart() {
  // The registered folder of the product, or "" when none is registered.
  std::wstring previous = ReadAppPath(ExeName);
  std::wstring folder = ResolveInstallFolder(m_editInstallPath->GetText().str());
  // An empty result means the edit box's text could not be turned into a folder.
  if (folder.empty()) return ShowErrorBox(GetString(L"MESSAGEBOX_INVALID_DIR_TEXT"));
  // The desktop-shortcut tick is set again on each attempt, so the finish page starts with it
  // ticked.
  m_checkShortcut->Selected(true);
  // PrepareInstallFolder has already shown its own box when it fails.
  if (!PrepareInstallFolder(folder)) return;
  if (!previous.empty()) EndEarlierUpdater(previous);
  if (!HasRoomToInstall(folder)) return ShowErrorBox(GetString(L"MESSAGEBOX_LOW_SPACE_TEXT"));
  // True only when there is an earlier folder that differs from the chosen one and the user
  // answers No.
  bool keepPrevious = AskToKeepPrevious(folder, previous);
  std::wstring userData = m_editUserData->GetText().str();
  if (!IsWellFormedDataFolder(userData)) return ShowErrorBox(GetString(L"MESSAGEBOX_USERDATA_PATH_ERROR_TEXT"));

  auto record = std::make_unique<InstallParams>();
  record->userDataFolder = userData;
  if (keepPrevious) {
    record->installFolder = previous;
    // The install goes back into the earlier folder, and the chosen folder just created is
    // removed; RemoveDirectoryW removes only an empty folder, so one that already held files
    // stays.
    RemoveDirectoryW(folder.c_str());
  } else {
    record->installFolder = folder;
    // A non-empty previousFolder makes the worker end its processes and delete it, keeping only
    // the user-data folder.
    record->previousFolder = previous;
    // The worker deletes the earlier folder before it extracts: a folder
    // installed in place gets its hand-over file once the worker is done.
    if (_wcsicmp(folder.c_str(), previous.c_str()) == 0) {
      // ShowFinishPage writes this once the worker has finished.
      m_pendingUserData = userData;
    } else {
      // A new folder is not deleted by the worker, so the hand-over file can be written before it
      // starts.
      WriteUserDataFile(folder, userData);
    }
  }
  // Kept for the finish page, the product launch and the worker watch, which no longer has the
  // record.
  m_installFolder = record->installFolder;
  StartWorker(std::move(record));
  ShowProgressPage();
}

bool CWnd_Main::PrepareInstallFolder(const std::wstring& folder) {
  // Clearing the error first lets a failure that sets no error count as success.
  SetLastError(0);
  if (CreateFolderPath(folder) == 0) return true;
  DWORD error = GetLastError();
  // A folder that already exists also goes ahead; any other code is shown in the box, such as
  // "(5)".
  if (error == 0 || error == ERROR_ALREADY_EXISTS) return true;
  ShowErrorBox(GetString(L"MESSAGEBOX_INVALID_DIR_TEXT") + L"(" + std::to_wstring(error) + L")");
  return false;
}

bool CWnd_Main::AskToKeepPrevious(const std::wstring& folder, const std::wstring& previous) {
  // No question is asked when nothing is installed yet or the folders are equal, compared without
  // regard to case.
  if (previous.empty() || _wcsicmp(folder.c_str(), previous.c_str()) == 0) return false;
  int answer = ShowMessageBox(m_hWnd, GetString(L"MESSAGEBOX_CAPITON").c_str(),
                              GetString(L"MESSAGEBOX_NEW_LOCATION_TEXT").c_str(), 0x44, GetString(L"Y").c_str(),
                              GetString(L"N").c_str());
  return answer == IDNO;
}

void CWnd_Main::StartWorker(std::unique_ptr<InstallParams> record) {
  // Set before the thread exists, so OnClose refuses from now on and a WM_INSTALL_FINISHED posted
  // below is accepted.
  m_installRunning = true;
  if (StartInstallThread(m_worker, record.get())) {
    // The record passes to the worker only once its thread exists; before that, the unique_ptr
    // still owns it.
    record.release();
    // The watch timer calls CheckWorker every 500 ms until OnInstallFinished kills it.
    SetTimer(m_hWnd, kWorkerWatchTimer, kWorkerWatchMs, nullptr);
    return;
  }
  // No worker: the install fails as a failing worker would report it.
  record->result = -1;
  // The -1 result leads OnInstallFinished to the error box; when the post fails, the unique_ptr
  // frees the record.
  if (PostToMainWindow(WM_INSTALL_FINISHED, 0, reinterpret_cast<LPARAM>(record.get()))) record.release();
}

void CWnd_Main::ShowProgressPage() {
  m_tabInstallView->SelectItem(kProgressPage);
  m_installTip->SetVisible(true);
  m_installName->SetVisible(true);
  m_installCompleted->SetVisible(false);
  m_picture->SetBkImage(L"file = 'install_img_02.png'");
  // The progress page always uses the closed height, even when the custom section was open.
  ResizeInPlace(kClosedHeight);
  m_closeButton->SetVisible(false);
}

void CWnd_Main::BrowseInstallFolder() {
  std::wstring chosen = BrowseForFolder(m_editInstallPath->GetText().str(), m_hWnd);
  // An empty choice, such as a cancelled dialog, leaves the edit box unchanged.
  if (!chosen.empty()) m_editInstallPath->SetText(chosen.c_str());
}

void CWnd_Main::BrowseUserDataFolder() {
  std::wstring chosen = BrowseForFolder(m_editUserData->GetText().str(), m_hWnd);
  if (!chosen.empty()) m_editUserData->SetText(chosen.c_str());
}
