// Facts about this machine that the installation report sends.
#pragma once

#include <string>

// A new GUID as "{XXXXXXXX-XXXX-XXXX-XXXX-XXXXXXXXXXXX}" (38 characters,
// upper-case hexadecimal); "" when the system cannot make one.
std::wstring NewGuidString();

// The running Windows' true major and minor version as "%d.%d" (from the
// kernel, whatever the compatibility settings) and, in |server|, 1 for a
// server product type, else 0. "" with |server| untouched when the version
// cannot be read.
std::string GetOsVersionString(int* server);

// True when this program runs on 64-bit Windows (x64 or Itanium): a 32-bit
// build asks whether it runs under WOW64, a 64-bit build is there already.
bool Is64BitOs();
