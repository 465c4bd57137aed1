// Transfer speeds as the main window shows them.
#pragma once

#include "kit/ui_string.h"

// |bytes_per_second| with its unit: "%.2f GB/s" above 2^30, "%.2f MB/s"
// above 2^20, "%.2f KB/s" above 1024, else "%d B/s".
DuiLib::CDuiString FormatSpeedText(int bytes_per_second);
