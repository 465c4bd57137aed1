#include "kernel_version.h"

#include <windows.h>

namespace {

// KUSER_SHARED_DATA is mapped at this address in every process.
const ULONG_PTR kSharedUserData = 0x7FFE0000;

ULONG SharedField(ULONG_PTR offset) {
  return *reinterpret_cast<const volatile ULONG*>(kSharedUserData + offset);
}

}  // namespace

std::string KernelVersionText() {
  return std::to_string(SharedField(0x26C)) + "." + std::to_string(SharedField(0x270));
}

bool KernelReportsServer() { return SharedField(0x264) == 3; }
