// Making sure the product no longer runs before its files are replaced.
#pragma once

#include <string>

// Waits up to five seconds (checks 1000 ms apart) for the process running
// from |product_path| to end; if it still runs, asks the user in the
// question box ("box_close_tool"), posts WM_QUIT to the product's window
// ("Qt5QWindowIcon", "凯沃投屏助手") and pauses 1000 ms, then terminates
// the process up to four times, 2000 ms apart. Returns UPDATE_OK as soon as
// no process runs from the path, UPDATE_CANCELLED when the user answers
// "cancel", UPDATE_PRODUCT_NOT_CLOSED when it still runs after the last
// attempt.
int CloseProduct(const std::wstring& product_path);
