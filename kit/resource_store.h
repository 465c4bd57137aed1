// Where the kit's layouts and images come from: the module instance, its
// folder, the resource folder and the zip archive held in memory.
#pragma once

#include <windows.h>

#include <string>

#include "kit/ui_string.h"

namespace DuiLib {

// Resource types; the kit reads layouts and images only from
// UILIB_ZIPRESOURCE, a zip archive held in memory.
enum UILIB_RESOURCETYPE {
  UILIB_FILE = 1,
  UILIB_ZIP = 2,
  UILIB_RESOURCE = 3,
  UILIB_ZIPRESOURCE = 4,
};

namespace resource_store {

// The module whose folder and resources the kit uses (default: the exe).
void SetInstance(HINSTANCE instance);
HINSTANCE Instance();

// The folder of the module, ending in a backslash.
CDuiString InstancePath();

// The resource folder and the resource type (a UILIB_RESOURCETYPE), kept as
// given for the program to read back.
void SetResourcePath(const wchar_t* path);
const CDuiString& ResourcePath();
void SetResourceType(int type);
int ResourceType();

// Uses the zip at |data|, |size| bytes (which must stay valid) as the source
// of every layout and image. A password is not supported: members that need
// one cannot be read. False when the bytes hold no readable zip.
bool SetZip(const void* data, unsigned int size, const wchar_t* password);

// The bytes of archive member |name| (UTF-16, "\" or "/"). False when the
// resource type is not UILIB_ZIPRESOURCE, no archive is set or the member
// cannot be read.
bool ReadFile(const wchar_t* name, std::string* out);

// Forgets the archive.
void Reset();

}  // namespace resource_store
}  // namespace DuiLib
