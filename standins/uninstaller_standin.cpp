// Stands in for the product's uninstaller, which the setup tooling only
// places, names in a shortcut and registers; it does nothing itself.
#include <windows.h>

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int) { return 0; }
