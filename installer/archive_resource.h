// The product archive in the installer's resources, shared by its .rc and
// the code.
#pragma once

// The 7z archive with the product, the updater and the uninstaller.
#define IDR_PRODUCT_ARCHIVE 101

#ifndef RC_INVOKED
// Its resource type.
#define PRODUCT_ARCHIVE_TYPE L"7Z"
#endif
