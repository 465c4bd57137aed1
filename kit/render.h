// GDI drawing primitives of the controls: colours (ARGB), borders, images
// (AlphaBlend, nine-grid) and text.
#pragma once

#include <windows.h>

#include "kit/image_decoder.h"

namespace DuiLib {
namespace render {

// COLORREF of an 0xAARRGGBB colour (alpha dropped).
COLORREF ToColorRef(DWORD argb);

// Fills |rect| with |argb|; alpha 0 draws nothing, other alphas blend.
void FillColor(HDC dc, const RECT& rect, DWORD argb);

// Fills |rect| with rounded corners of radii |radius| (opaque colours).
void FillRoundColor(HDC dc, const RECT& rect, DWORD argb, SIZE radius);

// A |size|-pixel frame inside |rect|, rounded when |radius| is not 0.
void DrawBorder(HDC dc, const RECT& rect, DWORD argb, int size, SIZE radius);

// Draws |source| of |image| into |dest| with the image's alpha and |fade|;
// |corner| margins are kept and the rest stretched (nine-grid); |hole|
// leaves the centre piece out.
void DrawKitImage(HDC dc, const KitImage& image, const RECT& dest, const RECT& source,
                  const RECT& corner, BYTE fade, bool hole);

// Parses the image string |image| and draws it relative to |item|, clipped to
// |item|. False when it names no image or the image cannot be loaded.
bool DrawImageString(HDC dc, const RECT& item, const wchar_t* image);

// DrawTextW of |text| in |rect| with |font|, colour |argb| and DT_ |style|.
void DrawTextIn(HDC dc, const RECT& rect, const wchar_t* text, DWORD argb, HFONT font, UINT style);

}  // namespace render
}  // namespace DuiLib
