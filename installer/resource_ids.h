// Ids of the installer's own resources, shared by installer.rc and the code.
#pragma once

// The skin archive, type "ZIPRES".
#define IDR_SKIN_ARCHIVE 102
// The program and window icon (icon group).
#define IDI_INSTALLER 103
// The string bundle, type "LANG".
#define IDR_STRING_BUNDLE 104
// The pictures of the three pages, type "PNG".
#define IDR_PNG_OPTIONS 106
#define IDR_PNG_PROGRESS 107
#define IDR_PNG_FINISH 108
