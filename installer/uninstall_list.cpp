/*
 * Builds an XML document with pugixml from the two global lists of installed paths and writes it
 * to disk as UTF-8.
 */
#include "installer/uninstall_list.h"

#include <stdio.h>

#include <pugixml.hpp>

#include "common/text_encoding.h"

std::vector<std::wstring> InstalledFileList;
std::vector<std::wstring> InstalledFolderList;

namespace {

void AppendPathElements(pugi::xml_node parent, const char* name,
                        const std::vector<std::wstring>& paths) {
  // Each wide path is converted to UTF-8 before it is stored, because the document's attribute
  // values are narrow text.
  for (const std::wstring& path : paths)
    parent.append_child(name).append_attribute("path") = WideToUtf8(path.c_str()).c_str();
}

}  // namespace

bool WriteUninstallXml(const std::wstring& path) {
  pugi::xml_document document;
  pugi::xml_node internal = document.append_child("Uninstall").append_child("Internal");
  AppendPathElements(internal, "File", InstalledFileList);
  AppendPathElements(internal, "Dir", InstalledFolderList);

  FILE* file = _wfopen(path.c_str(), L"wb");
  if (!file) return false;
  pugi::xml_writer_file writer(file);
  document.save(writer, "\t", pugi::format_indent | pugi::format_no_declaration,
                pugi::encoding_utf8);
  // The stream's error flag is read before fclose. A write error or a failed close each yields
  // false.
  const bool written = !ferror(file);
  return fclose(file) == 0 && written;
}
