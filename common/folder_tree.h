// Folder paths: creating the folders along a path, full paths, and deleting
// a folder tree.
#pragma once

#include <string>

// Creates every missing folder named by a prefix of |path| that ends just
// before a "\" or "/"; the part after the last separator is never created,
// so a folder path needs a trailing separator for its last folder. Returns 1
// when all of them exist afterwards, 0 for an empty path or at the first
// folder that cannot be created (folders made so far stay). A path starting
// with a separator (UNC, or rooted without a drive) returns 0 and creates
// nothing. |path| must not be null.
int CreateDirectoryChain(const wchar_t* path);

// |path| as the file system resolves it (GetFullPathNameW); unchanged when it
// cannot be resolved.
std::wstring FullPath(const std::wstring& path);

// Deletes the files and folders below |folder| (with or without a trailing
// backslash), then |folder| itself. Hidden and system files are kept, and so
// is every folder above a file that stays. A path of three characters or
// fewer (a drive root) is not enumerated, only removed if empty. A junction
// or directory link (|folder| itself or one below it) is never entered: the
// link alone is removed, its target is left as it is.
// A |kept| folder (when not "") stays with everything in it, and so do the
// folders that hold it; when |folder| is |kept| or lies in it, nothing is
// deleted. Paths are compared as full paths, ignoring case.
void DeleteFolderTree(const std::wstring& folder, const std::wstring& kept = std::wstring());
