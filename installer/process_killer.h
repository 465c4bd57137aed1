// Ending the processes that run from a folder about to be replaced.
#pragma once

#include <string>

// Ends every process whose executable lies directly in |folder|: the folder
// combined with the executable's file name must equal the executable's full
// path exactly (case-sensitive), so subfolders and other letter cases do not
// match. Each match is terminated with exit code 0xFFFFFFFF and waited for
// up to 4000 ms. The calling process itself is never ended. False when the
// process list cannot be read, else true.
bool KillProcessesInFolder(const std::wstring& folder);
