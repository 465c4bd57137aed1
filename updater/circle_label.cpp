/*
 * Steps a spinner label through frame images on its own control timer. SetSpinning starts or stops
 * that timer through the owning paint manager. Each tick in DoEvent advances the frame and builds
 * its image string, and PaintStatusImage draws that string.
 */
#include "updater/circle_label.h"

#include <cwchar>

namespace {

const int kLastFrame = 12;

}  // namespace

CircleLabelUI::CircleLabelUI() = default;

LPCTSTR CircleLabelUI::GetClass() const { return L"CircleLabelUI"; }

LPVOID CircleLabelUI::GetInterface(LPCTSTR pstrName) {
  if (pstrName && wcscmp(pstrName, L"CircleLabel") == 0) return this;
  return CLabelUI::GetInterface(pstrName);
}

void CircleLabelUI::DoEvent(DuiLib::TEventUI& event) {
  if (event.Type != DuiLib::UIEVENT_TIMER || event.wParam != kTimerId) {
    CLabelUI::DoEvent(event);
    return;
  }
  // Frames wrap after kLastFrame: 11 goes to 12, and 12 goes to 0. m_frame starts at 0, so the
  // first tick shows 01.
  m_frame = m_frame >= kLastFrame ? 0 : m_frame + 1;
  m_frameImage.Format(L"file='loading/%02d.png'", m_frame);
  Invalidate();
}

void CircleLabelUI::PaintStatusImage(HDC hDC) {
  if (m_frameImage.IsEmpty()) return;
  // A failed draw empties the string, so later paints draw nothing until the next tick builds it
  // again.
  if (!DrawImage(hDC, m_frameImage)) m_frameImage.Empty();
}

void CircleLabelUI::SetSpinning(bool start) {
  if (!m_pManager) return;
  if (start) {
    m_pManager->SetTimer(this, kTimerId, kPeriodMs);
  } else {
    m_pManager->KillTimer(this, kTimerId);
  }
}
