// Redirects a function of a loaded module to a replacement for the life of
// the object, by writing a jump over its first bytes, so that a test sees
// exactly what the code under test hands the platform. Same thread only.
#pragma once

#include <windows.h>

#include <cstdint>

namespace updater_test {

class FunctionPatch {
 public:
  // Redirects |module|!|name| to |replacement|, which must have the same
  // signature and calling convention.
  FunctionPatch(const wchar_t* module, const char* name, void* replacement);
  // Puts the original bytes back.
  ~FunctionPatch();
  FunctionPatch(const FunctionPatch&) = delete;
  FunctionPatch& operator=(const FunctionPatch&) = delete;

  // True when the jump is in place.
  bool active() const { return m_target != nullptr; }

 private:
  static constexpr size_t kJumpSize = sizeof(void*) == 8 ? 12 : 5;

  bool Write(const uint8_t* bytes);

  uint8_t* m_target = nullptr;
  uint8_t m_saved[kJumpSize] = {};
};

}  // namespace updater_test
