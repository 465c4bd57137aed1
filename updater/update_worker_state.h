// The span in which the update worker changes the product's files: moving
// them, and after a failure restoring them and cleaning up. The process
// must not end inside it, or the product would stay half replaced, and no
// two updaters may be inside it at once, or they would move the same files
// and backups.
//
// The worker opens the span before its first change and closes it once the
// files are settled (replaced, or rolled back with the cache deleted and the
// report sent). When the UI's message loop has ended, for whatever reason
// (the close button, the worker's quit, an earlier updater told to quit by a
// later one), the entry function calls WaitForFileWork before returning, so
// the process ends only after an open span has closed.
//
// The span is one for every updater of the logon: a later updater, which has
// told the earlier one to quit, opens its span only once the earlier one has
// settled the files and ended.
#pragma once

// Opens the span (worker thread), waiting while another updater's span is
// open or its process is ending. Once WaitForFileWork has returned in this
// process, this blocks for good: the process is ending, and no change may
// begin that the exit would cut off.
void BeginFileWork();

// Closes the span opened by BeginFileWork, on the same thread.
void EndFileWork();

// UI thread, after its message loop: waits while a span is open, handling
// the messages sent to the thread's windows meanwhile (the worker's boxes
// may need them), and then keeps every later span from opening.
void WaitForFileWork();

// Opens the span for the life of the object.
class FileWorkScope {
 public:
  FileWorkScope() { BeginFileWork(); }
  ~FileWorkScope() { EndFileWork(); }
  FileWorkScope(const FileWorkScope&) = delete;
  FileWorkScope& operator=(const FileWorkScope&) = delete;
};
