// The update's result codes and the records that the configuration parser,
// the file replacement, the rollback and the failure report share.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

// Results of loading, applying and running an update; the failure report
// sends them as its "code".
enum UpdateResult : int {
  UPDATE_OK = 0,                    // configuration loaded, or every file replaced
  UPDATE_ALREADY_NEWEST = 1003,     // the product has the target version (never returned)
  UPDATE_CONFIG_INVALID = 1005,     // configuration unreadable, malformed or without a file
  UPDATE_MOVE_FAILED = 4001,        // a backup move or a replacing move failed
  UPDATE_CANCELLED = 4002,          // the user declined to let the product be closed
  UPDATE_PRODUCT_NOT_CLOSED = 4003  // the product still ran after every closing attempt
};

// One "file" element of the configuration.
struct FileItem {
  std::string url;    // UTF-8 as in the file; carried, never read.
  std::string md5;    // UTF-8 as in the file; carried, never read.
  std::wstring tmp;   // The prepared new file: the source of the move.
  std::wstring path;  // The file to replace or create: the destination.
  int reserved = 0;   // Always 0.
};

// One destination that the replacement touched.
struct BackupPair {
  std::wstring path;    // The destination.
  std::wstring backup;  // path + ".bak" when the destination was moved aside; empty for a new file.
};

// The whole update state of the process; only the update worker uses it
// once the worker runs.
struct UpdateEngine {
  // Stores |module_path| (the updater's own executable) and starts |worker|
  // on a new thread with this engine as its argument; nothing waits for the
  // thread. The engine must outlive it. Returns 0, or the error of the
  // thread's creation.
  int Start(const std::wstring& module_path, LPTHREAD_START_ROUTINE worker);

  std::string version;                    // Target version, UTF-8 as in the file.
  std::wstring modulePath;                // The updater's own executable.
  std::vector<FileItem> files;            // The items of the last parsed file, in document order.
  std::vector<BackupPair> backups;        // Destinations touched, in the order they were recorded.
  std::vector<std::wstring> removedPaths; // "removedfiles" paths; nothing deletes them.
};
