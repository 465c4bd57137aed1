/*
 * Plants or removes the facts the failure report reads: a "GUID" value under the product's
 * registry key and a source.dat file beside the test program.
 */
#include "report_fixture.h"

#include "test_files.h"
#include "updater/path_utils.h"

namespace {

const wchar_t kProductKey[] = L"SOFTWARE\\WOW6432Node\\koviMirovue.exe";

std::wstring ChannelMarkerPath() { return GetModuleFolder() + L"\\source.dat"; }

}  // namespace

void ReportFixture::RemoveFacts() {
  // The 64-bit view is used with WOW6432Node named in the path, which reaches the key that 32-bit
  // programs see.
  RegDeleteKeyExW(HKEY_LOCAL_MACHINE, kProductKey, KEY_WOW64_64KEY, 0);
  DeleteFileW(ChannelMarkerPath().c_str());
}

void ReportFixture::WriteGuidValue(const std::string& bytes, DWORD type) {
  HKEY key;
  ASSERT_EQ(RegCreateKeyExW(HKEY_LOCAL_MACHINE, kProductKey, 0, nullptr, 0,
                            KEY_SET_VALUE | KEY_WOW64_64KEY, nullptr, &key, nullptr),
            ERROR_SUCCESS);
  const LONG result =
      RegSetValueExW(key, L"GUID", 0, type, reinterpret_cast<const BYTE*>(bytes.data()),
                     static_cast<DWORD>(bytes.size()));
  RegCloseKey(key);
  // The key is closed before the check, so a failed write does not leave it open.
  ASSERT_EQ(result, ERROR_SUCCESS);
}

void ReportFixture::WriteGuid(const std::wstring& text) {
  // Includes the terminating zero. For example, "ab" is stored as 3 wide characters, which is 6
  // bytes.
  WriteGuidValue(std::string(reinterpret_cast<const char*>(text.c_str()),
                             (text.size() + 1) * sizeof(wchar_t)));
}

void ReportFixture::WriteChannelMarker(const std::string& bytes) {
  test_support::WriteFileBytes(ChannelMarkerPath(), bytes);
}
