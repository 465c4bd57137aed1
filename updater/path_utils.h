// The updater's own folder, the product's path, and pieces of paths.
#pragma once

#include <string>

// The folder of the running executable, without a trailing backslash
// unless it is a drive root ("C:\"). "" when the module path cannot be read.
std::wstring GetModuleFolder();

// |folder|, a backslash unless it already ends in one, then the product's
// executable name. "" for a null or empty folder.
std::wstring GetProductExePath(const wchar_t* folder);

// The characters after the last "\" of |path| ("" when it ends in one).
// "" for null and for a path without "\"; "/" is not a separator here.
std::wstring GetNameAfterLastBackslash(const wchar_t* path);

// The characters before the last "\" of |path|. "" for null and for a path
// without "\".
std::wstring GetFolderBeforeLastBackslash(const wchar_t* path);

// The characters after the last "\" or "/" of |path|; the whole path when it
// holds neither.
std::wstring GetNameAfterLastSeparator(const std::wstring& path);

// The characters after the last "." of |path| (folder names included),
// copied into one process-wide buffer of 1024 units whose address is
// returned; valid until the next call. A null path or one without "." gives
// "", and a longer extension is cut to 1023 units. Not for concurrent use.
const wchar_t* GetFileExtension(const wchar_t* path);

// |path| itself when nothing exists there; otherwise the first of
// "<name>(1)<ext>", "(2)", ... that does not exist, in the same folder and
// written with the same folder text as |path| ("C:\a(1).txt" for
// "C:\a.txt", "a(1).txt" for "a.txt").
std::wstring MakeUniqueFileName(const wchar_t* path);
