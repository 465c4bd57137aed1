// The uninstall list: what the extraction created, written to Uninstall.xml
// for the product's uninstaller.
#pragma once

#include <string>
#include <vector>

// Full paths of the installed files, in extraction order. Filled by the
// extraction callback on the install worker's thread; never cleared.
extern std::vector<std::wstring> InstalledFileList;

// Full paths of the installed folders (no trailing backslash), likewise.
extern std::vector<std::wstring> InstalledFolderList;

// Writes the two lists to |path| as Uninstall.xml: UTF-8 without declaration
// or byte-order mark, LF line ends, one tab per level, Uninstall > Internal >
// a File element per file, then a Dir element per folder, each with a path
// attribute and closed by " />". False when the file cannot be opened or a
// write error occurs (the file may then be incomplete).
bool WriteUninstallXml(const std::wstring& path);
