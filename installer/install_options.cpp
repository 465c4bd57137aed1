/*
 * Turns the text of the folder box into an install folder, creates the folders along it, checks
 * the drive's free space, and writes the file naming the user-data folder. ResolveInstallFolder
 * and HasRoomToInstall both rely on the drive-letter form that DriveRootOf cuts at ':'.
 */
#include "installer/install_options.h"

#include <shlwapi.h>

#include "installer/product_constants.h"

std::wstring ResolveInstallFolder(const std::wstring& text) {
  wchar_t combined[MAX_PATH] = {};
  // Combining with an empty second part resolves "." and "..". On failure the buffer is cleared,
  // so the length check below rejects it.
  if (!PathCombineW(combined, text.c_str(), L"")) combined[0] = L'\0';
  PathAddBackslashW(combined);
  std::wstring folder = combined;
  // "D:\\Apps\\" passes, while "\\\\server\\share\\" fails because its second character is a
  // backslash.
  if (folder.size() < 3 || folder[1] != L':') return std::wstring();
  if (folder.find(ExeName) == std::wstring::npos) folder += ExeName + L"\\";
  return folder;
}

int CreateFolderPath(const std::wstring& path) {
  std::wstring folder = path;
  if (!folder.empty() && folder.back() != L'\\') folder += L'\\';
  bool created = false;
  // For "C:\\A\\B\\" the prefixes are "C:", "C:\\A" and "C:\\A\\B". An existing drive "C:" is
  // skipped as present.
  for (size_t end = folder.find(L'\\'); end != std::wstring::npos; end = folder.find(L'\\', end + 1)) {
    std::wstring prefix = folder.substr(0, end);
    if (PathFileExistsW(prefix.c_str())) continue;
    if (!CreateDirectoryW(prefix.c_str(), nullptr)) {
      DWORD error = GetLastError();
      // The error is packed as an HRESULT in the Win32 facility: access denied (5) gives
      // 0x80070005.
      return error ? static_cast<int>(0x80070000u | (error & 0xFFFFu)) : static_cast<int>(E_FAIL);
    }
    created = true;
  }
  return created ? 0 : 1;
}

std::wstring DriveRootOf(const std::wstring& folder) {
  // Without a ':', find gives npos and substr takes the whole text, so "abc" yields "abc:\\".
  return folder.substr(0, folder.find(L':')) + L":\\";
}

bool HasRoomToInstall(const std::wstring& folder, FreeSpaceQuery query) {
  ULARGE_INTEGER available{}, total{}, free{};
  if (!query(DriveRootOf(folder).c_str(), &available, &total, &free)) return true;
  // The third output holds the volume's total free bytes. 1073741824 is 1 GiB, so exactly 1 GiB
  // free passes.
  return static_cast<double>(free.QuadPart) * (1.0 / 1073741824.0) >= 1.0;
}

bool WriteUserDataFile(const std::wstring& installFolder, const std::wstring& userDataFolder) {
  std::wstring path = installFolder + UserDataFileName;
  HANDLE file = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return false;
  // U+FEFF stored as UTF-16LE is the byte pair FF FE. The size covers the units only, so no NUL is
  // written.
  std::wstring content = L"\xFEFF" + userDataFolder;
  DWORD size = static_cast<DWORD>(content.size() * sizeof(wchar_t));
  DWORD written = 0;
  bool ok = WriteFile(file, content.data(), size, &written, nullptr) && written == size;
  CloseHandle(file);
  return ok;
}
