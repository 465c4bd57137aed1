// The Windows version as the kernel publishes it in its shared user page
// (KUSER_SHARED_DATA), an independent source for the report's OS facts.
#pragma once

#include <string>

// "<major>.<minor>", such as "10.0" or "6.1".
std::string KernelVersionText();

// True when the product type is that of a server (3).
bool KernelReportsServer();
