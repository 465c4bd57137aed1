// Shell links read back through the shell, for the installer's tests.
#pragma once

#include <string>

struct LinkInfo {
  bool loaded = false;
  std::wstring target;
  std::wstring workingFolder;
};

// The target and working folder of the link file at |path|. COM must be
// initialised on the calling thread.
LinkInfo ReadLink(const std::wstring& path);

// The path of special folder |csidl| (no trailing backslash).
std::wstring SpecialFolder(int csidl);
