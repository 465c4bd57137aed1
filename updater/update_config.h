// The update configuration: an XML file that the product writes and names
// with "/config", turned into the engine's records.
#pragma once

#include <string>

#include "updater/update_engine.h"

// Parses the UTF-8 configuration |text| (cut at its first zero byte; a
// leading byte-order mark is skipped) into |engine|: sets |version| when a
// "config" element is found, appends the "removedfiles" paths and one
// FileItem per "file" element. Texts are taken untrimmed. Returns UPDATE_OK,
// or UPDATE_CONFIG_INVALID when the text does not parse, has no top-level
// "config" or "config" has no "file"; nothing changes in the first two cases.
int ParseUpdateConfig(UpdateEngine* engine, const std::string& text);

// Reads the file at |path| and parses it with ParseUpdateConfig. An empty
// path or an unreadable or empty file gives UPDATE_CONFIG_INVALID.
int LoadUpdateConfig(UpdateEngine* engine, const std::wstring& path);
