// Containers: CContainerUI (children stacked over its area),
// CVerticalLayoutUI and CHorizontalLayoutUI (children in a column or row),
// CTabLayoutUI (one page visible at a time).
#pragma once

#include <memory>
#include <vector>

#include "kit/control.h"

namespace DuiLib {

class CContainerUI : public CControlUI {
 public:
  CContainerUI();
  ~CContainerUI() override;

  LPCTSTR GetClass() const override;
  LPVOID GetInterface(LPCTSTR pstrName) override;

  // Takes ownership of |pControl| and appends it. False for null.
  virtual bool Add(CControlUI* pControl);
  // Deletes |pControl| when it is a direct child.
  virtual bool Remove(CControlUI* pControl);
  void RemoveAll();
  int GetCount() const { return static_cast<int>(m_items.size()); }
  CControlUI* GetItemAt(int iIndex) const;
  int GetItemIndex(CControlUI* pControl) const;

  // Inner margin "l,t,r,b" kept free inside the container.
  RECT GetInset() const { return m_rcInset; }
  void SetInset(RECT rcInset);
  // Gap between neighbouring children of a row or column.
  int GetChildPadding() const { return m_iChildPadding; }
  void SetChildPadding(int iPadding);

  void SetPos(RECT rc) override;
  void SetAttribute(LPCTSTR pstrName, LPCTSTR pstrValue) override;
  void SetManager(CPaintManagerUI* pManager, CControlUI* pParent) override;
  CControlUI* FindByName(LPCTSTR pstrName) override;
  CControlUI* FindAt(POINT pt) override;
  void ForEach(void (*visit)(CControlUI*, void*), void* context) override;

 protected:
  void PaintChildren(HDC hDC, const RECT& clip) override;
  // The area inside the inset.
  RECT InnerRect() const;
  // Places a floating child by its float position.
  void PlaceFloat(CControlUI* pControl);
  // Lays the non-floating children out in a column (|vertical|) or a row:
  // fixed sizes first, the rest shared evenly by children without one.
  void ArrangeLine(bool vertical);

  std::vector<std::unique_ptr<CControlUI>> m_items;
  RECT m_rcInset{};
  int m_iChildPadding = 0;
};

class CVerticalLayoutUI : public CContainerUI {
 public:
  LPCTSTR GetClass() const override;
  LPVOID GetInterface(LPCTSTR pstrName) override;
  void SetPos(RECT rc) override;
};

class CHorizontalLayoutUI : public CContainerUI {
 public:
  LPCTSTR GetClass() const override;
  LPVOID GetInterface(LPCTSTR pstrName) override;
  void SetPos(RECT rc) override;
};

class CTabLayoutUI : public CContainerUI {
 public:
  LPCTSTR GetClass() const override;
  LPVOID GetInterface(LPCTSTR pstrName) override;

  bool Add(CControlUI* pControl) override;
  // Shows page |iIndex| and hides the others; false when out of range.
  bool SelectItem(int iIndex);
  bool SelectItem(CControlUI* pControl);
  int GetCurSel() const { return m_iCurSel; }
  // selectedid: the page shown first.
  void SetAttribute(LPCTSTR pstrName, LPCTSTR pstrValue) override;

 private:
  int m_iCurSel = 0;
};

}  // namespace DuiLib
