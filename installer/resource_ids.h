// Ids of the installer's own resources, shared by installer.rc,
// product_archive.rc and the code.
#pragma once

// The 7z archive with the product, the updater and the uninstaller, type
// "7Z"; only installer.exe carries it (product_archive.rc).
#define IDR_PRODUCT_ARCHIVE 101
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

#ifndef RC_INVOKED
// The product archive's resource type.
#define PRODUCT_ARCHIVE_TYPE L"7Z"
#endif
