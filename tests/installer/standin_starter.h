// Copies of the product stand-in started where a test needs them.
#pragma once

#include <windows.h>

#include <string>

// Copies the product stand-in (STANDIN_DIR) to |path|, creating its folder
// (not its parents) when missing, starts it and waits until it is idle;
// its process handle, null when the copy or the start fails.
HANDLE StartStandInAt(const std::wstring& path);
