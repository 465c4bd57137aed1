// The machine facts that the failure report carries.
#pragma once

#include <string>

// The product's GUID: the value "GUID" of HKLM "SOFTWARE\WOW6432Node\" +
// the product's executable name, narrowed to the low byte of each UTF-16
// unit up to the first unit whose low byte is zero. "N/A" when the key
// cannot be opened or the value is missing or longer than 2048 bytes.
std::string ReadProductGuid();

// "<major>_<minor>_<server>_<bits>" as GetVersionExW reports the version to
// this program: server is 1 for VER_NT_SERVER, else 0; bits 64 or 32 as
// Is64BitOs says. "6_1_0_64" on 64-bit Windows 7.
std::string GetOsVersionString();

// True on 64-bit Windows: always for a 64-bit build; for a 32-bit one when
// the process runs under WOW64 (false when IsWow64Process does not exist).
bool Is64BitOs();

// The channel id: the bytes of "source.dat" beside the running executable,
// read once, at most 1024 whatever the file's size, up to the first zero
// byte. "" when it cannot be opened or read.
std::string ReadChannelMarker();
