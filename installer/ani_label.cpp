/*
 * A label control that slides an image down through itself and cross-fades two background images.
 * DoEvent routes timer ticks to StepSlide or StepToStop. Both move m_slideOffset and rebuild the
 * image strings from m_aniImage and the size attributes. Because both timers share the slide
 * fields, a run to a stop continues from wherever the endless slide left the image. In mode 0,
 * PaintBkImage draws the first image and then the second through DrawFading, which measures the
 * fade by clock() against the stored start.
 */
#include "installer/ani_label.h"

#include <algorithm>
#include <cwchar>
#include <ctime>
#include <memory>

#include "kit/attribute_values.h"
#include "kit/image_cache.h"
#include "kit/render.h"

// The fade starts are read against clock(), milliseconds since the process
// started.
static_assert(CLOCKS_PER_SEC == 1000, "clock() counts milliseconds");

using DuiLib::CDuiString;

namespace {

const wchar_t kClassName[] = L"AnimationLabelUI";
const wchar_t kSlideFormat[] = L"file='%s' source='0,0,%d,%d' dest='0,%d,%d,%d'";
const wchar_t kStripFormat[] = L"file='wnd_compress_p3.png' source='0,0,120,%d' dest='0, 0,120,%d'";

}  // namespace

CAniLabelUI::CAniLabelUI() = default;

LPCTSTR CAniLabelUI::GetClass() const { return kClassName; }

LPVOID CAniLabelUI::GetInterface(LPCTSTR pstrName) {
  // The comparison is exact and case-sensitive; any other name goes to CLabelUI, so the label's
  // own interfaces still answer.
  if (pstrName && wcscmp(pstrName, kClassName) == 0) return this;
  return CLabelUI::GetInterface(pstrName);
}

void CAniLabelUI::DoEvent(DuiLib::TEventUI& event) {
  if (event.Type == DuiLib::UIEVENT_TIMER) {
    if (event.wParam == kSlideTimerId) StepSlide();
    if (event.wParam == kStopTimerId) StepToStop();
  }
  CLabelUI::DoEvent(event);
}

void CAniLabelUI::SetAttribute(LPCTSTR pstrName, LPCTSTR pstrValue) {
  if (wcscmp(pstrName, L"aniimage") == 0) {
    m_aniImage = pstrValue;
    Invalidate();
  } else if (wcscmp(pstrName, L"aniimgwidth") == 0) {
    m_imageWidth = DuiLib::ParseInt(pstrValue);
  } else if (wcscmp(pstrName, L"aniimgheight") == 0) {
    m_imageHeight = DuiLib::ParseInt(pstrValue);
    return;
  }
  CLabelUI::SetAttribute(pstrName, pstrValue);
}

void CAniLabelUI::SetMode(int mode) {
  m_mode = mode;
  Invalidate();
}

void CAniLabelUI::SetFirstImage(LPCTSTR name, LPCTSTR type, int fadeStart) {
  m_firstImage = name;
  m_firstImageType = type;
  m_firstFadeStart = fadeStart;
  Invalidate();
}

void CAniLabelUI::SetSecondImage(LPCTSTR name, LPCTSTR type, int fadeStart) {
  m_secondImage = name;
  m_secondImageType = type;
  m_secondFadeStart = fadeStart;
  Invalidate();
}

void CAniLabelUI::StepSlide() {
  const int h = GetHeight();
  const int H = m_imageHeight;
  int visible = H;
  // With h = 100 and H = 40, an offset of 64 gives bottom 104 and visible 36. Once bottom reaches
  // 140, the image has left the control and restarts at offset -40.
  if (m_slideBottom >= H + h) {
    // Start again just above the control.
    m_slideOffset = -H;
    m_slideBottom = 0;
  } else {
    m_slideOffset += 8;
    m_slideBottom = m_slideOffset + H;
    if (m_slideBottom > h) visible = H - (m_slideBottom - h);
  }
  m_slideImage.Format(kSlideFormat, m_aniImage.GetData(), m_imageWidth, visible, m_slideOffset,
                      m_imageWidth, m_slideBottom);
  Invalidate();
}

void CAniLabelUI::StepToStop() {
  const int h = GetHeight();
  const int H = m_imageHeight;
  // The stop centre sits at 40% of the height, clamped to at least 30 and then to at most h - 30,
  // so the second clamp wins when h < 60.
  int centre = h * 4 / 10;
  if (centre < 30) centre = 30;
  if (centre > h - 30) centre = h - 30;
  m_slideOffset += 5;
  m_slideBottom = m_slideOffset + H;
  // The limit is checked only once the image's top has passed the control's top. For h = 100 and H
  // = 40, the limit is min(50, 30) - 8 = 22.
  if (m_slideOffset > 0) {
    int limit = std::min(centre - H / 2 + 30, h - H - 30) - 8;
    if (m_slideOffset >= limit) {
      // KillTimer(this) ends every timer of this control, so a running timer 56 stops as well.
      if (m_pManager) m_pManager->KillTimer(this);
      Invalidate();
      m_stopped = true;
    }
  }
  m_slideImage.Format(kSlideFormat, m_aniImage.GetData(), m_imageWidth, H, m_slideOffset,
                      m_imageWidth, m_slideBottom);
  m_stripImage.Format(kStripFormat, H, m_slideOffset - 8);
  Invalidate();
}

void CAniLabelUI::PaintBkImage(HDC hDC) {
  // No mode other than 0 calls the label's painter, so nothing is painted as background there.
  if (m_mode != 0) return;
  if (!m_firstImage.IsEmpty()) DrawFading(hDC, m_firstImage, m_firstImageType, &m_firstFadeStart);
  // If the second image is fading, it is drawn over the first, and the first is dropped when the
  // fade ends. If neither is fading and there is no first image, the second is drawn opaque. If
  // there is a first image and no second fade, only the first is drawn.
  if (m_secondFadeStart != 0 && !m_secondImage.IsEmpty()) {
    // Once the newer image is fully in, it replaces the older one.
    if (DrawFading(hDC, m_secondImage, m_secondImageType, &m_secondFadeStart)) m_firstImage.Empty();
  } else if (m_secondFadeStart == 0 && m_firstImage.IsEmpty()) {
    DrawFading(hDC, m_secondImage, m_secondImageType, &m_secondFadeStart);
  }
}

bool CAniLabelUI::DrawFading(HDC hDC, const CDuiString& name, const CDuiString& type, int* fadeStart) {
  std::unique_ptr<DuiLib::KitImage> image = DuiLib::image_cache::Load(name, type);
  if (!image) return false;
  long long alpha = 255;
  bool ended = false;
  if (*fadeStart != 0) {
    // Alpha grows linearly with time. 100 ms after the start it is 100 * 255 / 200 = 127, and from
    // 200 ms on it is held at 255. The 64-bit product cannot overflow.
    alpha = (static_cast<long long>(std::clock()) - *fadeStart) * 255 / kFadeMs;
    if (alpha >= 255) {
      alpha = 255;
      *fadeStart = 0;
      ended = true;
    }
  }
  RECT source = {0, 0, image->Width(), image->Height()};
  // The whole image is stretched over m_rcItem, and the unique_ptr releases it when this returns.
  DuiLib::render::DrawKitImage(hDC, *image, m_rcItem, source, RECT{}, static_cast<BYTE>(alpha), false);
  return ended;
}
