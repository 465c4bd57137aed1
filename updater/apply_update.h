// The update itself: the product closed, the prepared files in place.
#pragma once

#include "updater/update_engine.h"

// Refuses an update whose destinations clash (HasClashingDestination:
// UPDATE_MOVE_FAILED, before the product is closed or anything is moved).
// Otherwise closes the product running beside the updater (CloseProduct):
// when the user declines, posts WM_QUIT to the main window and returns
// UPDATE_CANCELLED; when it does not end, posts the "box_exit_reboot" error
// box and returns UPDATE_PRODUCT_NOT_CLOSED. Then replaces the files
// (ReplaceFiles; its UPDATE_MOVE_FAILED leaves the moves recorded for
// RollbackUpdate), deletes the backups, posts progress 100 and the status
// "pro_update_finished" and returns UPDATE_OK.
// Returns, whatever the result, inside the file-work span (BeginFileWork),
// opened before the first move or failure message; the caller ends it
// (EndFileWork) once the files are settled.
int ApplyUpdate(UpdateEngine* engine);
