// Starting the product once the update is done.
#pragma once

// Starts the program at |path| with the quoted path as its command line,
// in the updater's environment and folder, without waiting for it. On
// failure the status line shows "cmd_open_failed_d" with the system error,
// and the result is false.
bool LaunchProgram(const wchar_t* path);
