/*
 * Reads the named member from the skin archive through resource_store and reports only whether its
 * bytes parse as XML; the parsed document is then thrown away.
 */
#include "kit/resource_manager.h"

#include <pugixml.hpp>

#include <string>

#include "kit/resource_store.h"

namespace DuiLib {

CResourceManager* CResourceManager::GetInstance() {
  static CResourceManager manager;
  return &manager;
}

bool CResourceManager::LoadResource(LPCTSTR pstrXml, LPCTSTR /*pstrType*/) {
  std::string bytes;
  if (!resource_store::ReadFile(pstrXml, &bytes)) return false;
  pugi::xml_document document;
  return static_cast<bool>(document.load_buffer(bytes.data(), bytes.size()));
}

}  // namespace DuiLib
