// Ids of the installer's own resources, shared by installer.rc and the code.
#pragma once

// The string bundle, type "LANG".
#define IDR_STRING_BUNDLE 104
