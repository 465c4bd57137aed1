// Putting the prepared files in place, keeping each old file as a backup.
#pragma once

#include "updater/update_engine.h"

// For every item of |engine|->files in order, after its status line
// ("pro_update_file_dds": number, count, OEM file name): an existing
// destination is moved to its ".bak" name and recorded as a BackupPair
// (path, path + ".bak"), then the prepared file is moved onto it; a missing
// destination is recorded as (path, "") and its folders are created before
// the move. Stops at the first failing move with UPDATE_MOVE_FAILED, leaving
// what was done so far recorded for RollbackUpdate; UPDATE_OK otherwise.
int ReplaceFiles(UpdateEngine* engine);

// Deletes the ".bak" file of every recorded pair that has one; failures are
// ignored.
void DeleteBackups(const UpdateEngine& engine);
