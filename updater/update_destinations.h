// The check that the destinations of one update keep out of each other's way.
#pragma once

#include <vector>

#include "updater/update_engine.h"

// True when an item of |files| names the destination of another item, or
// that destination's backup (".bak") or rollback scratch (".tmp") name:
// paths are compared made full (GetFullPathNameW: "/" read as "\", "." and
// ".." resolved) and ignoring case as Windows compares file names. A second
// move onto such a name would put one item's file over another's only
// backup, or delete it with the backups, so the replacement refuses the
// whole update (UPDATE_MOVE_FAILED) before it closes the product or moves
// anything.
bool HasClashingDestination(const std::vector<FileItem>& files);
