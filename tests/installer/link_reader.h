// Shell links read back through the shell, for the installer's tests.
#pragma once

#include <string>

// What the shell reads back from a link file.
struct LinkInfo {
  bool loaded = false;
  std::wstring target;
  std::wstring workingFolder;
  std::wstring description;
  int showCommand = 0;
};

// The target (from the link's item list), working folder, description and
// show command of the link file at |path|. COM must be initialised on the
// calling thread.
LinkInfo ReadLink(const std::wstring& path);

// The path of special folder |csidl| (no trailing backslash).
std::wstring SpecialFolder(int csidl);
