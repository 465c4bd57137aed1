/*
 * Turns the configuration XML into the engine's records with pugixml. The text is parsed as UTF-8,
 * and the top-level "config" element supplies the version, its "removedfiles" items and each of
 * its "file" children. A missing child element reads as an empty text.
 */
#include "updater/update_config.h"

#include <pugixml.hpp>

#include "common/text_encoding.h"
#include "updater/file_io.h"

namespace {

// The text of the first child named |name|, "" when there is none.
std::string ChildText(const pugi::xml_node& parent, const char* name) {
  return parent.child(name).child_value();
}

std::wstring ChildTextWide(const pugi::xml_node& parent, const char* name) {
  return Utf8ToWide(parent.child(name).child_value());
}

void AppendRemovedPaths(UpdateEngine* engine, const pugi::xml_node& config) {
  for (const pugi::xml_node& item : config.child("removedfiles").children("item"))
    engine->removedPaths.push_back(ChildTextWide(item, "path"));
}

void AppendFiles(UpdateEngine* engine, const pugi::xml_node& config) {
  for (const pugi::xml_node& file : config.children("file")) {
    // Each item starts fresh, so reserved stays 0; url and md5 keep the file's UTF-8 bytes, while
    // tmp and path are converted to UTF-16.
    FileItem item;
    item.url = ChildText(file, "url");
    item.md5 = ChildText(file, "md5");
    item.tmp = ChildTextWide(file, "tmp");
    item.path = ChildTextWide(file, "path");
    engine->files.push_back(item);
  }
}

}  // namespace

int ParseUpdateConfig(UpdateEngine* engine, const std::string& text) {
  // Parsing stops at the first zero byte; without one the whole string is used.
  const size_t length = text.find('\0');
  pugi::xml_document document;
  const pugi::xml_parse_result parsed =
      document.load_buffer(text.data(), length == std::string::npos ? text.size() : length,
                           pugi::parse_default, pugi::encoding_utf8);
  if (parsed.status != pugi::status_ok) return UPDATE_CONFIG_INVALID;
  const pugi::xml_node config = document.child("config");
  if (!config) return UPDATE_CONFIG_INVALID;

  // Version and removed paths are stored before the file check below, so a config without "file"
  // still changes them while returning UPDATE_CONFIG_INVALID.
  engine->version = ChildText(config, "version");
  AppendRemovedPaths(engine, config);
  AppendFiles(engine, config);
  return config.child("file") ? UPDATE_OK : UPDATE_CONFIG_INVALID;
}

int LoadUpdateConfig(UpdateEngine* engine, const std::wstring& path) {
  if (path.empty()) return UPDATE_CONFIG_INVALID;
  return ParseUpdateConfig(engine, ReadWholeFile(path.c_str()));
}
