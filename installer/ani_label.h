// CAniLabelUI: a label with a sliding image stepped by control timers 56
// (endless slide) and 57 (slide to a stop), and a background painter that
// cross-fades from a first image to a second over 200 ms. Skins create it
// with the element "AniLabel".
#pragma once

#include "kit/kit.h"

class CAniLabelUI : public DuiLib::CLabelUI {
 public:
  // Timer ids the control steps on; it starts neither itself.
  static constexpr UINT kSlideTimerId = 56;
  static constexpr UINT kStopTimerId = 57;
  // Milliseconds a background image takes to fade in.
  static constexpr int kFadeMs = 200;

  CAniLabelUI();

  // "AnimationLabelUI".
  LPCTSTR GetClass() const override;
  // This control for exactly "AnimationLabelUI"; else the label's answer.
  LPVOID GetInterface(LPCTSTR pstrName) override;
  // Steps the slide on timers 56 and 57, then the label's own handling.
  void DoEvent(DuiLib::TEventUI& event) override;
  // "aniimage" (also to the label), "aniimgwidth" (also to the label),
  // "aniimgheight" (not); other names go to the label only.
  void SetAttribute(LPCTSTR pstrName, LPCTSTR pstrValue) override;
  // The cross-fade painter in mode 0; nothing in any other mode ("bkimage"
  // is never painted).
  void PaintBkImage(HDC hDC) override;

  // 0 turns the cross-fade painter on; 1 (the start value) paints no
  // background image.
  void SetMode(int mode);
  // The older background image: |name| and resource |type| for the kit's
  // image loader (empty type: an archive member), and the process clock
  // (clock(), ms) at which it began to fade in, 0 for no fade. An empty
  // name sets none.
  void SetFirstImage(LPCTSTR name, LPCTSTR type, int fadeStart);
  // The newer image, which fades in over the first and then replaces it.
  void SetSecondImage(LPCTSTR name, LPCTSTR type, int fadeStart);
  // The first image's name; empty once the second has replaced it.
  const DuiLib::CDuiString& GetFirstImage() const { return m_firstImage; }
  // Fade starts as set; a paint that completes a fade sets its start to 0.
  int GetFirstFadeStart() const { return m_firstFadeStart; }
  int GetSecondFadeStart() const { return m_secondFadeStart; }

  // The sliding image's top and bottom relative to the control's top.
  int GetSlideOffset() const { return m_slideOffset; }
  int GetSlideBottom() const { return m_slideBottom; }
  // Image strings of the sliding image and of the strip above it, rebuilt
  // on each tick, for whatever paints them.
  const DuiLib::CDuiString& GetSlideImage() const { return m_slideImage; }
  const DuiLib::CDuiString& GetStripImage() const { return m_stripImage; }
  // True once timer 57 has brought the slide to its stop position.
  bool IsStopped() const { return m_stopped; }

 private:
  // One tick of timer 56: down 8 pixels, or back above the top once the
  // image has left the control.
  void StepSlide();
  // One tick of timer 57: down 5 pixels; ends every timer of the control at
  // the stop position.
  void StepToStop();
  // Loads |name| of |type|, draws it stretched over the control, faded in
  // from *|fadeStart| (0: opaque), and releases it. True when this paint
  // ended the fade (*|fadeStart| is then 0).
  bool DrawFading(HDC hDC, const DuiLib::CDuiString& name, const DuiLib::CDuiString& type,
                  int* fadeStart);

  int m_firstFadeStart = 0;
  DuiLib::CDuiString m_firstImage;
  DuiLib::CDuiString m_firstImageType;
  int m_secondFadeStart = 0;
  DuiLib::CDuiString m_secondImage;
  DuiLib::CDuiString m_secondImageType;
  int m_slideOffset = -50;
  int m_slideBottom = 0;  // below H + h: the first tick of 56 advances
  DuiLib::CDuiString m_slideImage;
  DuiLib::CDuiString m_aniImage;
  int m_mode = 1;
  int m_imageHeight = 0;
  int m_imageWidth = 0;
  DuiLib::CDuiString m_stripImage;
  bool m_stopped = false;
};
