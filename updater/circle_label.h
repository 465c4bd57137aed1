// CircleLabelUI: the updater's loading spinner, a label that shows the
// frame images loading/00.png to loading/12.png of the skin in turn while
// its timer runs. Skins create it with the element "CircleLabelUI".
#pragma once

#include "kit/kit.h"

class CircleLabelUI : public DuiLib::CLabelUI {
 public:
  // The control timer that steps the frames, and its period.
  static constexpr UINT kTimerId = 16;
  static constexpr UINT kPeriodMs = 30;

  CircleLabelUI();

  // "CircleLabelUI".
  LPCTSTR GetClass() const override;
  // This control for exactly "CircleLabel"; else the label's answer.
  LPVOID GetInterface(LPCTSTR pstrName) override;
  // Timer 16 shows the next frame (01 ... 12, then 00); every other event,
  // other timers included, goes to the label.
  void DoEvent(DuiLib::TEventUI& event) override;
  // Draws the current frame over the whole control; a frame that cannot be
  // drawn (missing image) is forgotten until the next tick.
  void PaintStatusImage(HDC hDC) override;

  // true: starts timer 16 every 30 ms; false: ends it. Does nothing while
  // the control belongs to no window.
  void SetSpinning(bool start);

  // Number of the frame shown last, 0 to 12.
  int GetFrame() const { return m_frame; }
  // Image string of that frame; empty before the first tick and after a
  // failed draw.
  const DuiLib::CDuiString& GetFrameImage() const { return m_frameImage; }

 private:
  int m_frame = 0;
  DuiLib::CDuiString m_frameImage;
};
