/*
 * Reads image bytes either from the archive store or from module resources, decodes them, and
 * caches the result by a normalised key under one mutex. Get hands out pointers the cache owns,
 * which stay valid until Clear. Load bypasses the cache and gives ownership to the caller.
 */
#include "kit/image_cache.h"

#include <cwctype>
#include <map>
#include <mutex>
#include <string>

#include "kit/resource_store.h"

namespace DuiLib {
namespace image_cache {

namespace {

std::map<std::wstring, std::unique_ptr<KitImage>>& Cache() {
  static std::map<std::wstring, std::unique_ptr<KitImage>> cache;
  return cache;
}

// Boxes may be built on a worker thread while the UI thread paints.
std::mutex& CacheLock() {
  static std::mutex lock;
  return lock;
}

bool ReadModuleResource(const wchar_t* name, const wchar_t* type, std::string* out) {
  const wchar_t* id = name;
  // A name that starts with a digit is read as a numeric resource id; for example, "101" becomes
  // MAKEINTRESOURCEW(101).
  if (iswdigit(name[0])) id = MAKEINTRESOURCEW(_wtoi(name));
  HMODULE module = resource_store::Instance();
  HRSRC found = FindResourceW(module, id, type);
  if (!found) return false;
  HGLOBAL loaded = LoadResource(module, found);
  DWORD size = SizeofResource(module, found);
  const void* data = loaded ? LockResource(loaded) : nullptr;
  if (!data || size == 0) return false;
  // The resource memory belongs to the module, so the bytes are copied out.
  out->assign(static_cast<const char*>(data), size);
  return true;
}

std::wstring CacheKey(const wchar_t* name, const wchar_t* type) {
  // The key folds case and turns backslashes into slashes so that equivalent names share one
  // entry; type "PNG" with name "Img\A.png" gives "png|img/a.png". The type prefix keeps module
  // resources apart from archive members.
  std::wstring key = type && *type ? std::wstring(type) + L"|" : std::wstring();
  key += name;
  for (wchar_t& c : key) c = c == L'\\' ? L'/' : static_cast<wchar_t>(towlower(c));
  return key;
}

}  // namespace

std::unique_ptr<KitImage> Load(const wchar_t* name, const wchar_t* type) {
  if (!name || !*name) return nullptr;
  std::string bytes;
  bool read = type && *type ? ReadModuleResource(name, type, &bytes)
                            : resource_store::ReadFile(name, &bytes);
  return read ? DecodeImage(bytes) : nullptr;
}

const KitImage* Get(const wchar_t* name, const wchar_t* type) {
  if (!name || !*name) return nullptr;
  std::wstring key = CacheKey(name, type);
  // The lock is held through Load, so two threads asking for the same missing image decode it only
  // once.
  std::lock_guard<std::mutex> hold(CacheLock());
  auto found = Cache().find(key);
  if (found != Cache().end()) return found->second.get();
  std::unique_ptr<KitImage> image = Load(name, type);
  const KitImage* result = image.get();
  // Failures are not remembered: an archive set later may hold the image.
  if (image) Cache()[key] = std::move(image);
  return result;
}

void Clear() {
  std::lock_guard<std::mutex> hold(CacheLock());
  Cache().clear();
}

}  // namespace image_cache
}  // namespace DuiLib
