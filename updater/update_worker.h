// The updater's second thread: one update from start to end.
#pragma once

#include <windows.h>

// Thread routine; |engine| is the process's UpdateEngine, which outlives the
// thread. Loads the configuration named by "/config" (a bad one offers
// "retry" in a link box, any other answer quits), applies the update, and
// then either posts WM_UPDATE_FINISHED (2) or shows the failure link box,
// rolls back, deletes "cache\update", sends the failure report and posts
// WM_UPDATE_QUIT. The files are settled, and the report sent, before the
// process may end. Returns the last result code (0, 1005, 4001, 4002, 4003).
DWORD WINAPI UpdateWorker(LPVOID engine);
