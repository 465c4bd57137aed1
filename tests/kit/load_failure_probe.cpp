// Child process of the load-failure test: builds the layout named on the
// command line; the kit ends the process with exit code 1 when it cannot.
#include <windows.h>

#include "kit_test_window.h"

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR command_line, int) {
  if (!kit_test::UseTestSkins()) return 3;
  kit_test::TestWindow window(command_line);
  return window.Open() ? 0 : 2;
}
