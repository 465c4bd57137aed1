// The updater's start-up: the UI kit, COM, the skin archive, the command
// line, the earlier updater, the main window and the message loop.
#pragma once

#include <windows.h>

// Runs the updater in this process: returns 0 once the message loop has
// ended and the worker has settled the product's files (0 too when COM
// cannot be initialised, with nothing shown).
int RunUpdater(HINSTANCE instance);

// Points the kit at the skin archive (resource "ZIPRES" 108) and the
// resource path "UpdaterSkin\" beside the executable. Nothing is handed
// over when the resource is missing or empty.
void SetupSkinResources();

// Tells an earlier updater window (class and title both matching) to quit,
// and waits one second when that could be posted.
void QuitEarlierUpdater();

// A 600x400 rectangle centred on the primary screen; a negative left or
// top becomes 0.
RECT GetMainWindowRect();
