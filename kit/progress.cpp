/*
 * Draws a horizontal progress bar on top of the label: the value is kept within min and max, and
 * the filled part is that share of the width. The fore colour is filled first, then the fore image
 * is cut to the same share of its source and of its destination and drawn clipped to the control.
 */
#include "kit/progress.h"

#include <algorithm>

#include "kit/attribute_values.h"
#include "kit/image_cache.h"
#include "kit/image_string.h"
#include "kit/render.h"

namespace DuiLib {

LPCTSTR CProgressUI::GetClass() const { return L"ProgressUI"; }

LPVOID CProgressUI::GetInterface(LPCTSTR pstrName) {
  if (SameText(pstrName, L"Progress")) return this;
  return CLabelUI::GetInterface(pstrName);
}

void CProgressUI::SetMinValue(int nMin) {
  m_nMin = nMin;
  // Calling SetValue with the stored value bounds it again to the new range.
  SetValue(m_nValue);
}

void CProgressUI::SetMaxValue(int nMax) {
  m_nMax = nMax;
  SetValue(m_nValue);
}

void CProgressUI::SetValue(int nValue) {
  // With min above max, std::min applies first and std::max wins, so the value becomes min.
  m_nValue = std::max(m_nMin, std::min(nValue, m_nMax));
  Invalidate();
}

void CProgressUI::SetForeImage(LPCTSTR pStrImage) {
  m_sForeImage = pStrImage;
  Invalidate();
}

void CProgressUI::SetAttribute(LPCTSTR pstrName, LPCTSTR pstrValue) {
  if (SameText(pstrName, L"min")) {
    SetMinValue(ParseInt(pstrValue));
  } else if (SameText(pstrName, L"max")) {
    SetMaxValue(ParseInt(pstrValue));
  } else if (SameText(pstrName, L"value")) {
    SetValue(ParseInt(pstrValue));
  } else if (SameText(pstrName, L"foreimage")) {
    SetForeImage(pstrValue);
  } else if (SameText(pstrName, L"forecolor")) {
    m_dwForeColor = ParseColor(pstrValue);
    Invalidate();
  } else {
    CLabelUI::SetAttribute(pstrName, pstrValue);
  }
}

RECT CProgressUI::FilledPart(const RECT& whole) const {
  RECT part = whole;
  int range = m_nMax - m_nMin;
  int width = whole.right - whole.left;
  // With width 200, range 0 to 100 and value 25, MulDiv(200, 25, 100) = 50 pixels; an empty or
  // inverted range fills nothing.
  part.right = whole.left + (range > 0 ? MulDiv(width, m_nValue - m_nMin, range) : 0);
  return part;
}

void CProgressUI::PaintStatusImage(HDC hDC) {
  render::FillColor(hDC, FilledPart(m_rcItem), m_dwForeColor);
  ImageSpec spec;
  if (!ParseImageString(m_sForeImage, &spec)) return;
  const KitImage* image = image_cache::Get(spec.file.c_str(), spec.restype.c_str());
  if (!image) return;
  RECT source = spec.has_source ? spec.source : RECT{0, 0, image->Width(), image->Height()};
  RECT dest = m_rcItem;
  if (spec.has_dest)
    dest = {m_rcItem.left + spec.dest.left, m_rcItem.top + spec.dest.top, m_rcItem.left + spec.dest.right,
            m_rcItem.top + spec.dest.bottom};
  // Cutting source and destination by the same share keeps the image's scale.
  RECT filled = FilledPart(dest);
  source = FilledPart(source);
  // Any value above min keeps at least one source column, so the image never disappears once
  // progress has started.
  if (m_nValue > m_nMin && source.right == source.left) source.right = source.left + 1;
  int saved = SaveDC(hDC);
  // A dest offset can reach past the control, so drawing is clipped to it.
  IntersectClipRect(hDC, m_rcItem.left, m_rcItem.top, m_rcItem.right, m_rcItem.bottom);
  render::DrawKitImage(hDC, *image, filled, source, spec.corner, spec.fade, spec.hole);
  RestoreDC(hDC, saved);
}

}  // namespace DuiLib
