#include <windows.h>

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int) {
  MessageBoxW(nullptr, L"The updater's window comes with its own work.", L"updater", MB_OK);
  return 0;
}
