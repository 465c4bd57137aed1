// CProgressUI: a horizontal bar; the fore image (or colour) fills the part
// from the left edge up to the value.
#pragma once

#include "kit/label.h"

namespace DuiLib {

class CProgressUI : public CLabelUI {
 public:
  LPCTSTR GetClass() const override;
  LPVOID GetInterface(LPCTSTR pstrName) override;

  // The range; setting a bound bounds the value again and repaints.
  int GetMinValue() const { return m_nMin; }
  void SetMinValue(int nMin);
  int GetMaxValue() const { return m_nMax; }
  void SetMaxValue(int nMax);
  int GetValue() const { return m_nValue; }
  // Sets the value, bounded by min and max, and repaints.
  void SetValue(int nValue);
  // The image string of the filled part; repaints.
  void SetForeImage(LPCTSTR pStrImage);

  // min, max, value, foreimage, forecolor, then the label's attributes.
  void SetAttribute(LPCTSTR pstrName, LPCTSTR pstrValue) override;
  // The filled part: the same share of the fore image's source and of the
  // destination, so the image is cut, not squeezed.
  void PaintStatusImage(HDC hDC) override;

 private:
  RECT FilledPart(const RECT& whole) const;

  int m_nMin = 0;
  int m_nMax = 100;
  int m_nValue = 0;
  CDuiString m_sForeImage;
  DWORD m_dwForeColor = 0;
};

}  // namespace DuiLib
