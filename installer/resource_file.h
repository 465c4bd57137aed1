// Copying a resource of the running program into a file.
#pragma once

#include <windows.h>

#include <string>

// Creates or truncates |path| and writes resource (|id|, |type|) of the
// program's own module into it with one write. False only when the file
// cannot be created; a missing resource leaves an empty file and a failed
// write a short one.
bool ExtractResourceToFile(const std::wstring& path, WORD id, const wchar_t* type);
