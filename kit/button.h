// CButtonUI (a label that clicks, with state images and colours),
// COptionUI (selected state, groups) and CCheckBoxUI (a toggling option).
#pragma once

#include "kit/label.h"

namespace DuiLib {

class CButtonUI : public CLabelUI {
 public:
  CButtonUI();

  LPCTSTR GetClass() const override;
  LPVOID GetInterface(LPCTSTR pstrName) override;
  bool IsFocusable() const override { return true; }
  bool KeepsMouseInCaption() const override { return true; }

  // Sends "click" to the window; false when hidden or disabled.
  bool Activate() override;
  // Mouse: hot while hovered, pushed while held; a release over the button
  // clicks. Keys: Enter and Space click.
  void DoEvent(TEventUI& event) override;

  // The image (image string) of each state; each setter repaints.
  void SetNormalImage(LPCTSTR pStrImage);
  void SetHotImage(LPCTSTR pStrImage);
  void SetPushedImage(LPCTSTR pStrImage);
  void SetFocusedImage(LPCTSTR pStrImage);
  void SetDisabledImage(LPCTSTR pStrImage);
  // Hovered; held down over the button.
  bool IsHot() const { return m_bHot; }
  bool IsPushed() const { return m_bCaptured && m_bPushed; }

  // normalimage, hotimage, pushedimage, focusedimage, disabledimage,
  // hotbkcolor, pushedbkcolor, focusedbkcolor, disabledbkcolor,
  // hottextcolor, pushedtextcolor, focusedtextcolor, hotbordercolor,
  // pushedbordercolor, then the label's attributes.
  void SetAttribute(LPCTSTR pstrName, LPCTSTR pstrValue) override;
  void PaintBkColor(HDC hDC) override;
  void PaintStatusImage(HDC hDC) override;

 protected:
  DWORD CurrentTextColor() const override;
  DWORD CurrentBorderColor() const override;
  // The first non-zero colour of the active states, else |normal|.
  DWORD PickColor(DWORD normal, DWORD hot, DWORD pushed, DWORD focused, DWORD disabled) const;
  // The image string for the current state.
  CDuiString CurrentImage() const;

  bool m_bHot = false;
  bool m_bPushed = false;
  bool m_bCaptured = false;
  CDuiString m_sNormalImage, m_sHotImage, m_sPushedImage, m_sFocusedImage, m_sDisabledImage;
  DWORD m_dwHotBkColor = 0, m_dwPushedBkColor = 0, m_dwFocusedBkColor = 0, m_dwDisabledBkColor = 0;
  DWORD m_dwHotTextColor = 0, m_dwPushedTextColor = 0, m_dwFocusedTextColor = 0;
  DWORD m_dwHotBorderColor = 0, m_dwPushedBorderColor = 0;
};

class COptionUI : public CButtonUI {
 public:
  LPCTSTR GetClass() const override;
  LPVOID GetInterface(LPCTSTR pstrName) override;

  bool IsSelected() const { return m_bSelected; }
  // Changes the selection; when it changes and |bTriggerEvent| is true the
  // window gets "selectchanged". Selecting an option of a group first
  // unselects the other options of that group in the window.
  virtual void Selected(bool bSelected, bool bTriggerEvent = true);
  CDuiString GetGroup() const { return m_sGroupName; }
  void SetGroup(LPCTSTR pStrGroupName) { m_sGroupName = pStrGroupName; }

  // "click", then an option in a group is selected and one without a group
  // flips its selection.
  bool Activate() override;

  // group, selected, selectedimage, selectedhotimage, selectedbkcolor,
  // selectedtextcolor, then the button's attributes.
  void SetAttribute(LPCTSTR pstrName, LPCTSTR pstrValue) override;
  void PaintBkColor(HDC hDC) override;
  void PaintStatusImage(HDC hDC) override;

 protected:
  DWORD CurrentTextColor() const override;

  bool m_bSelected = false;
  CDuiString m_sGroupName;
  CDuiString m_sSelectedImage, m_sSelectedHotImage;
  DWORD m_dwSelectedBkColor = 0, m_dwSelectedTextColor = 0;
};

class CCheckBoxUI : public COptionUI {
 public:
  LPCTSTR GetClass() const override;
  LPVOID GetInterface(LPCTSTR pstrName) override;
  // "click", then the tick flips (a check box ignores groups).
  bool Activate() override;
  void SetCheck(bool bCheck, bool bTriggerEvent = true) { Selected(bCheck, bTriggerEvent); }
  bool GetCheck() const { return IsSelected(); }
};

}  // namespace DuiLib
