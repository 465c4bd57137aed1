// Names by which the updater finds the installed product.
#pragma once

// The product's executable; it lies in the updater's own folder.
inline constexpr wchar_t ProductExeName[] = L"koviMirovue.exe";
