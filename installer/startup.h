// The installer's process frame: single instance, COM and OLE, the skin
// archive, the debug privilege, the main window and its message loop.
#pragma once

#include <windows.h>

// Runs the installer in this process and returns its exit code, 0. A second
// instance under the same logon (the mutex InstallerInstanceName exists)
// returns at once without a window, as does a failed COM start. After the
// window has closed it waits for the install worker to end (it may still be
// sending its report), at most for the report's time-outs.
int RunInstaller(HINSTANCE instance);

// Hands the kit the skin archive ("ZIPRES" 102 of the kit's resource
// module) and the resource folder "skin_inst\" beside the program. A missing
// or empty resource leaves the kit without an archive.
void SetupSkinResources();

// Enables SeDebugPrivilege in the process token: 1 when enabled, else 0.
// Reports each outcome with OutputDebugStringW.
int EnableDebugPrivilege();
