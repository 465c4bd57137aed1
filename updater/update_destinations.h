// The check that no destination is named twice in one update.
#pragma once

#include <vector>

#include "updater/update_engine.h"

// True when two items of |files| name the same destination: their paths,
// made full (GetFullPathNameW: "/" read as "\", "." and ".." resolved), are
// equal ignoring case as Windows compares file names. A second move onto
// the same destination would put the first item's new file over the only
// backup, so the replacement refuses the whole update (UPDATE_MOVE_FAILED)
// before it closes the product or moves anything.
bool HasDuplicateDestination(const std::vector<FileItem>& files);
