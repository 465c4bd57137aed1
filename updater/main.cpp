/*
 * Hands the instance to RunUpdater and returns its result.
 */
#include <windows.h>

#include "updater/startup.h"

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int) { return RunUpdater(instance); }
