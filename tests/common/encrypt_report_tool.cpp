// Prints EncryptReport of a file's bytes, for checking the cipher against
// another implementation.
//   encrypt_report_tool installer|updater FILE
#include <cstdio>
#include <cwchar>
#include <string>

#include "common/report_cipher.h"

namespace {

// Appends the file's bytes to |bytes| in 4 KiB chunks; false when it cannot be opened or a read
// fails.
bool ReadWhole(const wchar_t* path, std::string* bytes) {
  FILE* file = _wfopen(path, L"rb");
  if (!file) return false;
  char chunk[4096];
  size_t got;
  while ((got = fread(chunk, 1, sizeof chunk, file)) > 0) bytes->append(chunk, got);
  const bool ok = !ferror(file);
  fclose(file);
  return ok;
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
  std::string text;
  if (argc != 3 || !ReadWhole(argv[2], &text)) {
    fputs("usage: encrypt_report_tool installer|updater FILE\n", stderr);
    return 2;
  }
  std::string report;
  // The installer form uses the one-argument EncryptReport, which reads up to the first NUL; the
  // updater form passes the full size, NULs included.
  if (!wcscmp(argv[1], L"installer"))
    report = EncryptReport(text.c_str());
  else if (!wcscmp(argv[1], L"updater"))
    report = EncryptReport(text.data(), static_cast<int>(text.size()));
  else
    return 2;
  fputs(report.c_str(), stdout);
  return 0;
}
