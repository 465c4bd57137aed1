// Installs through the real installer, driven through its windows as a user
// would, and prints the time from the install click to the finish page as
// one line of key=value pairs:
//   install_benchmark.exe INSTALLER FOLDER
// FOLDER is typed as the install location (the installer adds its own
// folder below it). The product's keys, shortcuts and FOLDER are removed
// before and after, so that runs are independent.
#include <windows.h>
#include <shellapi.h>
#include <shlobj.h>

#include <cstdio>
#include <string>

#include "bench/process_figures.h"
#include "installer/product_constants.h"
#include "installer_driver.h"
#include "link_reader.h"
#include "registry_reader.h"
#include "temp_folder.h"

namespace {

constexpr DWORD kPageWaitMs = 30000;
constexpr DWORD kInstallWaitMs = 300000;
constexpr int kOpenSectionHeight = 450;
// Where the cursor rests during the install: on the picture, away from the
// buttons, so that the finish button is drawn in its normal state.
constexpr POINT kRestingPoint = {300, 140};

struct Options {
  std::wstring installer;
  std::wstring folder;
};

bool ParseOptions(Options* options) {
  int count = 0;
  LPWSTR* args = CommandLineToArgvW(GetCommandLineW(), &count);
  if (!args) return false;
  if (count == 3) {
    options->installer = args[1];
    options->folder = args[2];
    if (!options->folder.empty() && options->folder.back() != L'\\') options->folder += L'\\';
  }
  LocalFree(args);
  return !options->installer.empty();
}

std::wstring TemporaryArchive() {
  wchar_t temp[MAX_PATH] = {};
  GetTempPathW(MAX_PATH, temp);
  return temp + TempArchiveName;
}

// Removes everything an install leaves: |folder|, the product's keys, its
// shortcuts and the temporary archive.
void RemoveInstall(const std::wstring& folder) {
  DeleteProductKeys();
  test_support::ForceDeleteTree(SpecialFolder(CSIDL_COMMON_PROGRAMS) + L"\\" + ClientName);
  DeleteFileW((SpecialFolder(CSIDL_COMMON_DESKTOPDIRECTORY) + L"\\" + ClientName + L".lnk").c_str());
  DeleteFileW(TemporaryArchive().c_str());
  test_support::ForceDeleteTree(folder);
}

// The finish page is recognised by its button "btn_open_kovi" enabled: a
// point of it, off its text, and its colour there, from a probe of the main
// skin showing that page.
struct FinishMark {
  POINT point{};
  COLORREF colour = 0;
};

bool LearnFinishMark(HWND mainWindow, FinishMark* mark) {
  kit_testing::LayoutProbe probe(L"wnd_main_zh_CN.xml");
  if (!probe.Open()) return false;
  RECT client{};
  GetClientRect(mainWindow, &client);
  MoveWindow(probe, 0, 0, client.right, client.bottom, FALSE);
  auto* pages = static_cast<DuiLib::CTabLayoutUI*>(kit_testing::FindControl(probe, L"tab_install_view"));
  DuiLib::CControlUI* button = kit_testing::FindControl(probe, L"btn_open_kovi");
  if (!pages || !button) return false;
  pages->SelectItem(2);
  button->SetEnabled(true);
  kit_testing::FindControl(probe, L"btn_open_kovi");  // lays the page out
  const RECT& pos = button->GetPos();
  mark->point = {pos.left + 8, (pos.top + pos.bottom) / 2};
  kit_testing::Snapshot snapshot;
  if (!kit_testing::CaptureWindow(probe, &snapshot)) return false;
  const uint32_t argb = snapshot.At(mark->point.x, mark->point.y);
  mark->colour = RGB((argb >> 16) & 0xFF, (argb >> 8) & 0xFF, argb & 0xFF);
  return true;
}

bool ShowsFinishPage(HWND mainWindow, const FinishMark& mark) {
  POINT screen = mark.point;
  ClientToScreen(mainWindow, &screen);
  HDC dc = GetDC(nullptr);
  const COLORREF shown = GetPixel(dc, screen.x, screen.y);
  ReleaseDC(nullptr, dc);
  return shown == mark.colour;
}

int ClientHeight(HWND window) {
  RECT client{};
  GetClientRect(window, &client);
  return client.bottom;
}

// Starts the installer, ticks the agreement, opens the custom section and
// types |folder| as the install location.
bool OpenOptions(InstallerDriver* driver, const Options& options) {
  return driver->Start(options.installer) && driver->WaitForMainWindow() &&
         driver->ClickMain(L"check_userprot") && driver->ClickMain(L"btn_usercustom") &&
         kit_testing::PumpUntil([&] { return ClientHeight(driver->mainWindow()) == kOpenSectionHeight; },
                                kPageWaitMs) &&
         driver->TypeInto(L"edit_installpath", options.folder);
}

struct Timing {
  bool finished = false;
  double installSeconds = 0;  // click to finish page
  double workerSeconds = 0;   // click to source.dat, which the worker writes last
};

// Clicks the install button and waits for the finish page. The options
// page shows the install button where the finish page has its own, in the
// same colour: the mark counts once the window has shown something else.
Timing InstallAndTime(InstallerDriver* driver, const std::wstring& installFolder, const FinishMark& mark) {
  Timing timing;
  const std::wstring marker = installFolder + L"source.dat";
  const double start = CurrentProcessFigures().wallSeconds;
  if (!driver->ClickMain(L"btn_install_start")) return timing;
  kit_testing::HoverAt(driver->mainWindow(), kRestingPoint);
  bool leftOptions = false;
  timing.finished = kit_testing::PumpUntil(
      [&] {
        const double now = CurrentProcessFigures().wallSeconds;
        if (timing.workerSeconds == 0 && GetFileAttributesW(marker.c_str()) != INVALID_FILE_ATTRIBUTES)
          timing.workerSeconds = now - start;
        const bool marked = ShowsFinishPage(driver->mainWindow(), mark);
        if (!leftOptions) {
          leftOptions = !marked;
          return false;
        }
        if (!marked) return false;
        timing.installSeconds = now - start;
        return true;
      },
      kInstallWaitMs);
  return timing;
}

}  // namespace

int main() {
  Options options;
  if (!ParseOptions(&options)) {
    std::fprintf(stderr, "usage: install_benchmark INSTALLER FOLDER\n");
    return 2;
  }
  LoadInstallerSkin();
  RemoveInstall(options.folder);
  Timing timing;
  FinishMark mark;
  {
    InstallerDriver driver;
    if (!OpenOptions(&driver, options)) {
      std::fprintf(stderr, "install_benchmark: the options page could not be filled in\n");
    } else if (!LearnFinishMark(driver.mainWindow(), &mark)) {
      std::fprintf(stderr, "install_benchmark: no probe of the finish page\n");
    } else {
      timing = InstallAndTime(&driver, options.folder + ExeName + L"\\", mark);
      if (!timing.finished) std::fprintf(stderr, "install_benchmark: no finish page\n");
    }
    if (timing.finished) driver.ClickMain(L"closebtn");
    driver.WaitForExit();
  }
  // The worker writes source.dat last, only after a whole install.
  const bool installed = timing.finished && timing.workerSeconds > 0;
  if (timing.finished && !installed) std::fprintf(stderr, "install_benchmark: finish page without source.dat\n");
  RemoveInstall(options.folder);
  std::printf("install_benchmark result=%d install_s=%.3f worker_s=%.3f\n", installed ? 0 : 1,
              timing.installSeconds, timing.workerSeconds);
  std::fflush(stdout);
  return installed ? 0 : 1;
}
