// Names by which the updater finds the installed product.
#pragma once

// The product's executable; it lies in the updater's own folder.
inline constexpr wchar_t ProductExeName[] = L"koviMirovue.exe";

// The product's display name, which is also the title of its main window.
inline constexpr wchar_t ProductDisplayName[] = L"凯沃投屏助手";

// The class of the product's main window.
inline constexpr wchar_t ProductWindowClass[] = L"Qt5QWindowIcon";
