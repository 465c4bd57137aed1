// Images by name: archive members (or module resources of a given type),
// decoded once and kept until the kit shuts down.
#pragma once

#include <memory>

#include "kit/image_decoder.h"

namespace DuiLib {
namespace image_cache {

// Safe to call from any thread.
// The image named |name|: an archive member when |type| is null or empty,
// else the module resource |name| (a decimal number is a resource id) of
// resource type |type|. Null when it cannot be read or decoded. The image
// stays valid until Clear().
const KitImage* Get(const wchar_t* name, const wchar_t* type = nullptr);

// A fresh, uncached decode of the same source, owned by the caller.
std::unique_ptr<KitImage> Load(const wchar_t* name, const wchar_t* type = nullptr);

// Frees every cached image.
void Clear();

}  // namespace image_cache
}  // namespace DuiLib
