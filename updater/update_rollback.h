// Undoing a partly applied update, and clearing the update cache after a
// failure.
#pragma once

#include "updater/update_engine.h"

// Visits every recorded BackupPair of |engine| in recording order, after its
// status line ("pro_rollback_dds": number, count, OEM name after the last
// "\"): the destination is moved aside to a scratch name that nothing has
// yet ("<path>.tmp", else "<path>(1).tmp", ...), the backup (if any) is
// moved back onto the destination, and the scratch file is deleted once the
// backup is back, or else moved back onto the destination; a new file is
// only moved aside and deleted. Pauses 10 ms after each pair; a pair that
// fails is left as it is and the next pair follows.
void RollbackUpdate(const UpdateEngine& engine);

// Deletes the folder "cache\update" beside the updater with everything in
// it (DeleteFolderTree); reports nothing.
void DeleteUpdateCache();
