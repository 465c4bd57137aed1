// Ids of the updater's own resources, shared by updater.rc and the code.
#pragma once

// The program and window icon (icon group).
#define IDI_UPDATER 101
// The string bundle, type "LANG".
#define IDR_STRING_BUNDLE 107
// The skin archive, type "ZIPRES".
#define IDR_SKIN_ARCHIVE 108
