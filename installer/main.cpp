#include <windows.h>

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int) {
  MessageBoxW(nullptr, L"The installer's window comes with its own work.", L"installer", MB_OK);
  return 0;
}
