/*
 * Paints colour fills, borders, text and nine-grid images on a GDI device context. Colours are
 * 0xAARRGGBB values whose alpha byte selects the path: zero draws nothing, 255 draws opaque, and
 * other values blend. DrawImageString parses an image string, fetches the decoded image from the
 * cache and places it inside an item rect before DrawKitImage splits it into nine pieces for
 * AlphaBlend.
 */
#include "kit/render.h"

#include <algorithm>

#include "kit/image_cache.h"
#include "kit/image_string.h"

namespace DuiLib {
namespace render {

namespace {

bool IsEmptyRect(const RECT& r) { return r.right <= r.left || r.bottom <= r.top; }

void BlendPiece(HDC dc, HDC source_dc, const RECT& dest, const RECT& source, BLENDFUNCTION blend) {
  if (IsEmptyRect(dest) || IsEmptyRect(source)) return;
  AlphaBlend(dc, dest.left, dest.top, dest.right - dest.left, dest.bottom - dest.top, source_dc,
             source.left, source.top, source.right - source.left, source.bottom - source.top, blend);
}

RECT ClampToImage(const RECT& source, const KitImage& image) {
  RECT r = source;
  // Keeps the source inside the image: for an image 100 wide, left -5 and right 150 become 0 and
  // 100, and right never ends up before left.
  r.left = std::max<LONG>(0, std::min<LONG>(r.left, image.Width()));
  r.right = std::max<LONG>(r.left, std::min<LONG>(r.right, image.Width()));
  r.top = std::max<LONG>(0, std::min<LONG>(r.top, image.Height()));
  r.bottom = std::max<LONG>(r.top, std::min<LONG>(r.bottom, image.Height()));
  return r;
}

}  // namespace

COLORREF ToColorRef(DWORD argb) {
  // Drops alpha and moves red into the low byte: 0xFF336699 becomes RGB(0x33, 0x66, 0x99).
  return RGB((argb >> 16) & 0xFF, (argb >> 8) & 0xFF, argb & 0xFF);
}

void FillColor(HDC dc, const RECT& rect, DWORD argb) {
  BYTE alpha = static_cast<BYTE>(argb >> 24);
  if (alpha == 0 || IsEmptyRect(rect)) return;
  if (alpha == 255) {
    HBRUSH brush = CreateSolidBrush(ToColorRef(argb));
    FillRect(dc, &rect, brush);
    DeleteObject(brush);
    return;
  }
  HDC memory = CreateCompatibleDC(dc);
  HBITMAP pixel = CreateCompatibleBitmap(dc, 1, 1);
  HGDIOBJ old = SelectObject(memory, pixel);
  // A single pixel of the colour is stretched over the rect with a constant alpha to blend it.
  SetPixel(memory, 0, 0, ToColorRef(argb));
  BLENDFUNCTION blend = {AC_SRC_OVER, 0, alpha, 0};
  AlphaBlend(dc, rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top, memory, 0, 0,
             1, 1, blend);
  SelectObject(memory, old);
  DeleteObject(pixel);
  DeleteDC(memory);
}

void FillRoundColor(HDC dc, const RECT& rect, DWORD argb, SIZE radius) {
  if ((argb >> 24) == 0 || IsEmptyRect(rect)) return;
  if (radius.cx <= 0 && radius.cy <= 0) {
    FillColor(dc, rect, argb);
    return;
  }
  HBRUSH brush = CreateSolidBrush(ToColorRef(argb));
  HGDIOBJ old_brush = SelectObject(dc, brush);
  HGDIOBJ old_pen = SelectObject(dc, GetStockObject(NULL_PEN));
  // RoundRect takes ellipse sizes, so the radii are doubled; with a null pen it leaves out the
  // right and bottom edges, which the +1 brings back.
  RoundRect(dc, rect.left, rect.top, rect.right + 1, rect.bottom + 1, radius.cx * 2, radius.cy * 2);
  SelectObject(dc, old_pen);
  SelectObject(dc, old_brush);
  DeleteObject(brush);
}

void DrawBorder(HDC dc, const RECT& rect, DWORD argb, int size, SIZE radius) {
  if ((argb >> 24) == 0 || size <= 0 || IsEmptyRect(rect)) return;
  if (radius.cx > 0 || radius.cy > 0) {
    // PS_INSIDEFRAME keeps the pen inside the rect, so the border does not spill outward.
    HPEN pen = CreatePen(PS_SOLID | PS_INSIDEFRAME, size, ToColorRef(argb));
    HGDIOBJ old_pen = SelectObject(dc, pen);
    HGDIOBJ old_brush = SelectObject(dc, GetStockObject(NULL_BRUSH));
    RoundRect(dc, rect.left, rect.top, rect.right, rect.bottom, radius.cx * 2, radius.cy * 2);
    SelectObject(dc, old_brush);
    SelectObject(dc, old_pen);
    DeleteObject(pen);
    return;
  }
  // Top, bottom, left and right bands, each size pixels thick.
  RECT edges[4] = {{rect.left, rect.top, rect.right, rect.top + size},
                   {rect.left, rect.bottom - size, rect.right, rect.bottom},
                   {rect.left, rect.top, rect.left + size, rect.bottom},
                   {rect.right - size, rect.top, rect.right, rect.bottom}};
  for (const RECT& edge : edges) FillColor(dc, edge, argb);
}

void DrawKitImage(HDC dc, const KitImage& image, const RECT& dest, const RECT& source_in,
                  const RECT& corner, BYTE fade, bool hole) {
  RECT source = ClampToImage(source_in, image);
  if (IsEmptyRect(dest) || IsEmptyRect(source)) return;
  HDC memory = CreateCompatibleDC(dc);
  HGDIOBJ old = SelectObject(memory, image.Bitmap());
  // fade is a constant alpha applied on top of each pixel's own alpha.
  BLENDFUNCTION blend = {AC_SRC_OVER, 0, fade, AC_SRC_ALPHA};
  // Columns and rows of the nine-grid in destination and source pixels.
  LONG dx[4] = {dest.left, dest.left + corner.left, dest.right - corner.right, dest.right};
  // With corner left 4 and right 4 on a dest 0..100, the columns are 0, 4, 96, 100: corners keep
  // their size and only the middle stretches.
  LONG dy[4] = {dest.top, dest.top + corner.top, dest.bottom - corner.bottom, dest.bottom};
  LONG sx[4] = {source.left, source.left + corner.left, source.right - corner.right, source.right};
  LONG sy[4] = {source.top, source.top + corner.top, source.bottom - corner.bottom, source.bottom};
  for (int row = 0; row < 3; ++row) {
    for (int column = 0; column < 3; ++column) {
      // With hole set, the centre piece is skipped and only the frame is drawn.
      if (hole && row == 1 && column == 1) continue;
      RECT d = {dx[column], dy[row], dx[column + 1], dy[row + 1]};
      RECT s = {sx[column], sy[row], sx[column + 1], sy[row + 1]};
      BlendPiece(dc, memory, d, s, blend);
    }
  }
  SelectObject(memory, old);
  DeleteDC(memory);
}

bool DrawImageString(HDC dc, const RECT& item, const wchar_t* image) {
  ImageSpec spec;
  if (!ParseImageString(image, &spec)) return false;
  const KitImage* decoded = image_cache::Get(spec.file.c_str(), spec.restype.c_str());
  if (!decoded) return false;
  RECT source = spec.has_source ? spec.source : RECT{0, 0, decoded->Width(), decoded->Height()};
  RECT dest = item;
  if (spec.has_dest) {
    dest = {item.left + spec.dest.left, item.top + spec.dest.top, item.left + spec.dest.right,
            item.top + spec.dest.bottom};
  }
  int saved = SaveDC(dc);
  // Drawing is clipped to the item because dest offsets may reach past it.
  IntersectClipRect(dc, item.left, item.top, item.right, item.bottom);
  DrawKitImage(dc, *decoded, dest, source, spec.corner, spec.fade, spec.hole);
  RestoreDC(dc, saved);
  return true;
}

void DrawTextIn(HDC dc, const RECT& rect, const wchar_t* text, DWORD argb, HFONT font, UINT style) {
  if (!text || !*text || IsEmptyRect(rect)) return;
  HGDIOBJ old_font = SelectObject(dc, font);
  int old_mode = SetBkMode(dc, TRANSPARENT);
  COLORREF old_color = SetTextColor(dc, ToColorRef(argb));
  RECT area = rect;
  ::DrawTextW(dc, text, -1, &area, style | DT_NOPREFIX);
  SetTextColor(dc, old_color);
  SetBkMode(dc, old_mode);
  SelectObject(dc, old_font);
}

}  // namespace render
}  // namespace DuiLib
