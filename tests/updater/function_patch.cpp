/*
 * The constructor looks up the exported function, saves its first kJumpSize bytes in m_saved and
 * overwrites them through Write with a jump to the replacement. The destructor writes the saved
 * bytes back only while m_target is set. A lookup or write that fails leaves m_target null, so
 * active() reports false and nothing is undone.
 */
#include "function_patch.h"

#include <cstring>

namespace updater_test {

FunctionPatch::FunctionPatch(const wchar_t* module, const char* name, void* replacement) {
  HMODULE loaded = LoadLibraryW(module);
  auto* target = loaded ? reinterpret_cast<uint8_t*>(GetProcAddress(loaded, name)) : nullptr;
  if (!target) return;
  uint8_t jump[kJumpSize];
  const uintptr_t to = reinterpret_cast<uintptr_t>(replacement);
  if (sizeof(void*) == 8) {
    jump[0] = 0x48;  // mov rax, imm64
    jump[1] = 0xB8;
    std::memcpy(jump + 2, &to, 8);
    jump[10] = 0xFF;  // jmp rax
    jump[11] = 0xE0;
  } else {
    jump[0] = 0xE9;  // jmp rel32
    // A 5-byte relative jump counts from the end of its own instruction, hence target + 5. The
    // unsigned subtraction wraps modulo 2^32, which also encodes a backward jump.
    const uint32_t relative = static_cast<uint32_t>(to - (reinterpret_cast<uintptr_t>(target) + 5));
    std::memcpy(jump + 1, &relative, 4);
  }
  std::memcpy(m_saved, target, kJumpSize);
  m_target = target;
  if (!Write(jump)) m_target = nullptr;
}

FunctionPatch::~FunctionPatch() {
  if (m_target) Write(m_saved);
}

bool FunctionPatch::Write(const uint8_t* bytes) {
  DWORD old_protection = 0;
  if (!VirtualProtect(m_target, kJumpSize, PAGE_EXECUTE_READWRITE, &old_protection)) return false;
  std::memcpy(m_target, bytes, kJumpSize);
  VirtualProtect(m_target, kJumpSize, old_protection, &old_protection);
  FlushInstructionCache(GetCurrentProcess(), m_target, kJumpSize);
  return true;
}

}  // namespace updater_test
