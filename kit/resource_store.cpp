/*
 * Keeps the module instance, resource folder, resource type and in-memory zip in one
 * function-local static Store. ReadFile serves members only after
 * SetResourceType(UILIB_ZIPRESOURCE) and a successful SetZip. Reset closes the archive but keeps
 * the other settings.
 */
#include "kit/resource_store.h"

#include "common/text_encoding.h"
#include "kit/zip_reader.h"

namespace DuiLib {
namespace resource_store {

namespace {

struct Store {
  HINSTANCE instance = nullptr;
  CDuiString resource_path;
  int type = UILIB_FILE;
  ZipReader zip;
};

Store& TheStore() {
  static Store store;
  return store;
}

}  // namespace

void SetInstance(HINSTANCE instance) { TheStore().instance = instance; }

HINSTANCE Instance() {
  // When no instance was set, this falls back to the handle of the process's executable.
  return TheStore().instance ? TheStore().instance : GetModuleHandleW(nullptr);
}

CDuiString InstancePath() {
  wchar_t path[MAX_PATH] = {};
  DWORD length = GetModuleFileNameW(Instance(), path, MAX_PATH);
  std::wstring folder(path, length);
  size_t slash = folder.find_last_of(L"\\/");
  // Keeps the trailing separator, so "C:\app\a.exe" becomes "C:\app\". A path with no separator,
  // or a failed lookup (length 0), gives the empty text.
  folder.resize(slash == std::wstring::npos ? 0 : slash + 1);
  return CDuiString(folder);
}

void SetResourcePath(const wchar_t* path) { TheStore().resource_path = path; }
const CDuiString& ResourcePath() { return TheStore().resource_path; }

void SetResourceType(int type) { TheStore().type = type; }
int ResourceType() { return TheStore().type; }

bool SetZip(const void* data, unsigned int size, const wchar_t* /*password*/) {
  return TheStore().zip.Open(data, size);
}

bool ReadFile(const wchar_t* name, std::string* out) {
  out->clear();
  Store& store = TheStore();
  if (!name || store.type != UILIB_ZIPRESOURCE || !store.zip.IsOpen()) return false;
  return store.zip.ReadMember(WideToUtf8(name), out);
}

void Reset() { TheStore().zip.Close(); }

}  // namespace resource_store
}  // namespace DuiLib
