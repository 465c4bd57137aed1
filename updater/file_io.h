// Whole-file reads and writes as byte strings.
#pragma once

#include <string>

// Every byte of the file at |path| (NUL bytes included, no conversion),
// read in one go while sharing the file with readers only. "" when the file
// cannot be opened (missing, or held open for writing by someone else),
// memory runs out or the read fails.
std::string ReadWholeFile(const wchar_t* path);

// The first |max_bytes| bytes of the file at |path| (fewer when it is
// shorter), in one read whatever the file's size, sharing the file as
// ReadWholeFile does. "" when it cannot be opened or read.
std::string ReadFileStart(const wchar_t* path, unsigned long max_bytes);

// Creates |path|, or truncates an existing file, and writes |bytes| to it.
// True when every byte was written.
bool WriteWholeFile(const wchar_t* path, const std::string& bytes);
