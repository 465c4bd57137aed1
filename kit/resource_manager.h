// CResourceManager: the request to load a resource list file from the skin
// archive. The kit needs no list (images are found by name), so it only
// reports whether such a file is there and is XML.
#pragma once

#include <windows.h>

namespace DuiLib {

class CResourceManager {
 public:
  static CResourceManager* GetInstance();
  // True when |pstrXml| is a member of the skin archive that parses as XML.
  bool LoadResource(LPCTSTR pstrXml, LPCTSTR pstrType = nullptr);
};

}  // namespace DuiLib
