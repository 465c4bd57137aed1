// The install worker: the installer's second thread, which installs the
// product from the archive in the installer's resources.
#pragma once

#include <windows.h>

// Thread procedure; |params| is the InstallParams record, which the worker
// owns until it posts it back in WM_INSTALL_FINISHED (or frees it when the
// window is closed). Returns the install result: 0 installed, -1 the
// temporary archive could not be written, else the extraction's result.
DWORD WINAPI InstallWorker(LPVOID params);
