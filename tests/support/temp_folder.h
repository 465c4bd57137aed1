// A fresh folder for one test under the Windows temporary folder.
#pragma once

#include <string>

namespace test_support {

class TempFolder {
 public:
  TempFolder();
  // Removes the folder and everything below it, whatever the attributes.
  ~TempFolder();
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;

  // The folder, ending in a backslash.
  const std::wstring& path() const { return m_path; }
  // path() + |relative|.
  std::wstring operator/(const std::wstring& relative) const { return m_path + relative; }

 private:
  std::wstring m_path;
};

// Deletes |folder| and all below it, clearing read-only, hidden and system
// attributes first. For test clean-up only.
void ForceDeleteTree(const std::wstring& folder);

}  // namespace test_support
