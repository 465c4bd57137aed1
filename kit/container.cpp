/*
 * Keeps owned children in insertion order and places them whenever SetPos runs. The plain
 * container stacks each child over its inner area, while the vertical and horizontal layouts hand
 * off to ArrangeLine to split one axis. The tab layout keeps one child visible and stacks it like
 * the plain container. Floating children are placed by PlaceFloat relative to the container's own
 * rectangle in every variant. Painting walks children first to last and FindAt walks them last to
 * first, so the child drawn on top is the one hit.
 */
#include "kit/container.h"

#include <algorithm>

#include "kit/attribute_values.h"
#include "kit/paint_manager.h"

namespace DuiLib {

namespace {

// When |low| exceeds |high| the result is |low|, so a minimum wins over a smaller maximum.
int Clamp(int value, int low, int high) { return std::max(low, std::min(value, high)); }

// Size of |control| along one axis when it has a fixed size, else 0.
int FixedAlong(const CControlUI* control, bool vertical) {
  // A non-positive fixed size counts as none; a fixed size is still clamped, so fixed 120 with max
  // 100 gives 100.
  int fixed = vertical ? control->GetFixedHeight() : control->GetFixedWidth();
  if (fixed <= 0) return 0;
  return vertical ? Clamp(fixed, control->GetMinHeight(), control->GetMaxHeight())
                  : Clamp(fixed, control->GetMinWidth(), control->GetMaxWidth());
}

// Margins of |control| before and after it along one axis.
int MarginsAlong(const CControlUI* control, bool vertical) {
  RECT pad = control->GetPadding();
  return vertical ? pad.top + pad.bottom : pad.left + pad.right;
}

}  // namespace

CContainerUI::CContainerUI() = default;

CContainerUI::~CContainerUI() {
  // Children go first, while the container is still whole.
  m_items.clear();
}

LPCTSTR CContainerUI::GetClass() const { return L"ContainerUI"; }

LPVOID CContainerUI::GetInterface(LPCTSTR pstrName) {
  if (SameText(pstrName, L"Container")) return this;
  return CControlUI::GetInterface(pstrName);
}

// From here on the control is owned and destroyed by Remove, RemoveAll or the container's
// destructor; it takes this container's manager and this container as parent.
bool CContainerUI::Add(CControlUI* pControl) {
  if (!pControl) return false;
  m_items.emplace_back(pControl);
  pControl->SetManager(m_pManager, this);
  NeedUpdate();
  return true;
}

bool CContainerUI::Remove(CControlUI* pControl) {
  auto found = std::find_if(m_items.begin(), m_items.end(),
                            [&](const std::unique_ptr<CControlUI>& item) { return item.get() == pControl; });
  if (found == m_items.end()) return false;
  // Erasing the owning pointer deletes the child, so the caller's pointer is dangling afterwards;
  // a pointer that is not a direct child returns false and is left alone.
  m_items.erase(found);
  NeedUpdate();
  return true;
}

void CContainerUI::RemoveAll() {
  m_items.clear();
  NeedUpdate();
}

CControlUI* CContainerUI::GetItemAt(int iIndex) const {
  if (iIndex < 0 || iIndex >= GetCount()) return nullptr;
  return m_items[iIndex].get();
}

// Linear search; -1 when absent, which SelectItem(CControlUI*) then rejects as out of range.
int CContainerUI::GetItemIndex(CControlUI* pControl) const {
  for (int i = 0; i < GetCount(); ++i)
    if (m_items[i].get() == pControl) return i;
  return -1;
}

void CContainerUI::SetInset(RECT rcInset) {
  m_rcInset = rcInset;
  NeedUpdate();
}

void CContainerUI::SetChildPadding(int iPadding) {
  m_iChildPadding = iPadding;
  NeedUpdate();
}

RECT CContainerUI::InnerRect() const {
  // Example: item {0,0,200,100} with inset {10,5,10,5} gives {10,5,190,95}.
  return {m_rcItem.left + m_rcInset.left, m_rcItem.top + m_rcInset.top,
          m_rcItem.right - m_rcInset.right, m_rcItem.bottom - m_rcInset.bottom};
}

void CContainerUI::PlaceFloat(CControlUI* pControl) {
  // Uses the container's full rectangle, not InnerRect, so inset and padding do not apply. Size
  // comes from the fixed size (which the "pos" attribute sets), unclamped; without one the child
  // stretches to the container's right or bottom edge. Example: container {100,50,400,250} with
  // pos 10,20,60,40 gives {110,70,160,90}.
  RECT pos = pControl->GetFloatPos();
  int width = pControl->GetFixedWidth() > 0 ? pControl->GetFixedWidth() : m_rcItem.right - m_rcItem.left - pos.left;
  int height = pControl->GetFixedHeight() > 0 ? pControl->GetFixedHeight() : m_rcItem.bottom - m_rcItem.top - pos.top;
  LONG left = m_rcItem.left + pos.left;
  LONG top = m_rcItem.top + pos.top;
  pControl->SetPos({left, top, left + width, top + height});
}

void CContainerUI::SetPos(RECT rc) {
  CControlUI::SetPos(rc);
  RECT inner = InnerRect();
  for (auto& item : m_items) {
    CControlUI* child = item.get();
    // Hidden children keep their old rectangle; each visible child gets the whole inner area less
    // its own padding, cut from the top-left corner to its fixed size when it has one.
    if (!child->IsVisible()) continue;
    if (child->IsFloat()) {
      PlaceFloat(child);
      continue;
    }
    RECT pad = child->GetPadding();
    RECT area = {inner.left + pad.left, inner.top + pad.top, inner.right - pad.right, inner.bottom - pad.bottom};
    if (child->GetFixedWidth() > 0) area.right = area.left + FixedAlong(child, false);
    if (child->GetFixedHeight() > 0) area.bottom = area.top + FixedAlong(child, true);
    child->SetPos(area);
  }
}

void CContainerUI::ArrangeLine(bool vertical) {
  RECT inner = InnerRect();
  int room = vertical ? inner.bottom - inner.top : inner.right - inner.left;
  int across = vertical ? inner.right - inner.left : inner.bottom - inner.top;
  int used = 0, shared_count = 0, shown = 0;
  // First pass: room taken by fixed lengths, by every shown child's margins and by the gaps
  // between shown children; floating and hidden children take none.
  for (auto& item : m_items) {
    if (!item->IsVisible() || item->IsFloat()) continue;
    ++shown;
    int fixed = FixedAlong(item.get(), vertical);
    if (fixed == 0) ++shared_count;
    used += fixed + MarginsAlong(item.get(), vertical);
  }
  if (shown > 1) used += m_iChildPadding * (shown - 1);
  // An overfull line leaves zero for the flexible children rather than a negative length.
  int left_over = std::max(0, room - used);
  int share = shared_count ? left_over / shared_count : 0;
  int offset = vertical ? inner.top : inner.left;
  for (auto& item : m_items) {
    CControlUI* child = item.get();
    if (!child->IsVisible()) continue;
    if (child->IsFloat()) {
      PlaceFloat(child);
      continue;
    }
    RECT pad = child->GetPadding();
    int length = FixedAlong(child, vertical);
    if (length == 0) {
      // The last flexible child takes whatever is left, absorbing the remainder of the division.
      // Example: 201 pixels for two children gives 100, then 101.
      length = --shared_count == 0 ? left_over : share;
      left_over -= length;
      // Clamping comes after the share is deducted, so pixels a min or max adds or removes are not
      // passed on to other children.
      length = vertical ? Clamp(length, child->GetMinHeight(), child->GetMaxHeight())
                        : Clamp(length, child->GetMinWidth(), child->GetMaxWidth());
    }
    int thickness = FixedAlong(child, !vertical);
    // Without a fixed cross size the child fills the cross axis less its own margins there.
    if (thickness == 0) thickness = across - MarginsAlong(child, !vertical);
    RECT area;
    if (vertical) {
      area.left = inner.left + pad.left;
      area.top = offset + pad.top;
      area.right = area.left + thickness;
      area.bottom = area.top + length;
      // The next child starts after this one's trailing margin plus the child padding.
      offset = area.bottom + pad.bottom + m_iChildPadding;
    } else {
      area.left = offset + pad.left;
      area.top = inner.top + pad.top;
      area.right = area.left + length;
      area.bottom = area.top + thickness;
      offset = area.right + pad.right + m_iChildPadding;
    }
    child->SetPos(area);
  }
}

void CContainerUI::SetAttribute(LPCTSTR pstrName, LPCTSTR pstrValue) {
  if (SameText(pstrName, L"inset")) {
    SetInset(ParseRect(pstrValue));
  } else if (SameText(pstrName, L"childpadding")) {
    SetChildPadding(ParseInt(pstrValue));
  } else {
    CControlUI::SetAttribute(pstrName, pstrValue);
  }
}

void CContainerUI::SetManager(CPaintManagerUI* pManager, CControlUI* pParent) {
  CControlUI::SetManager(pManager, pParent);
  // Children are re-attached recursively with this container as parent, so a subtree built before
  // the container joins a window gets the manager too.
  for (auto& item : m_items) item->SetManager(pManager, this);
}

CControlUI* CContainerUI::FindByName(LPCTSTR pstrName) {
  // Depth-first in insertion order, the container itself first; when names repeat the first match
  // wins.
  if (CControlUI* self = CControlUI::FindByName(pstrName)) return self;
  for (auto& item : m_items)
    if (CControlUI* found = item->FindByName(pstrName)) return found;
  return nullptr;
}

CControlUI* CContainerUI::FindAt(POINT pt) {
  if (!IsVisible() || !PtInRect(&m_rcItem, pt)) return nullptr;
  // Searched from last to first because later children paint over earlier ones; a point inside the
  // container but over no child returns the container.
  for (auto it = m_items.rbegin(); it != m_items.rend(); ++it)
    if (CControlUI* found = (*it)->FindAt(pt)) return found;
  return this;
}

void CContainerUI::ForEach(void (*visit)(CControlUI*, void*), void* context) {
  visit(this, context);
  for (auto& item : m_items) item->ForEach(visit, context);
}

void CContainerUI::PaintChildren(HDC hDC, const RECT& clip) {
  // Insertion order, so later children draw over earlier ones; each child narrows |clip| to its
  // own rectangle.
  for (auto& item : m_items)
    if (item->IsVisible()) item->DoPaint(hDC, clip);
}

LPCTSTR CVerticalLayoutUI::GetClass() const { return L"VerticalLayoutUI"; }

LPVOID CVerticalLayoutUI::GetInterface(LPCTSTR pstrName) {
  if (SameText(pstrName, L"VerticalLayout")) return this;
  return CContainerUI::GetInterface(pstrName);
}

void CVerticalLayoutUI::SetPos(RECT rc) {
  // Calls CControlUI::SetPos, not CContainerUI::SetPos, so the stacking layout is skipped;
  // ArrangeLine runs even when the rectangle is unchanged.
  CControlUI::SetPos(rc);
  ArrangeLine(true);
}

LPCTSTR CHorizontalLayoutUI::GetClass() const { return L"HorizontalLayoutUI"; }

LPVOID CHorizontalLayoutUI::GetInterface(LPCTSTR pstrName) {
  if (SameText(pstrName, L"HorizontalLayout")) return this;
  return CContainerUI::GetInterface(pstrName);
}

void CHorizontalLayoutUI::SetPos(RECT rc) {
  CControlUI::SetPos(rc);
  ArrangeLine(false);
}

LPCTSTR CTabLayoutUI::GetClass() const { return L"TabLayoutUI"; }

LPVOID CTabLayoutUI::GetInterface(LPCTSTR pstrName) {
  if (SameText(pstrName, L"TabLayout")) return this;
  return CContainerUI::GetInterface(pstrName);
}

bool CTabLayoutUI::Add(CControlUI* pControl) {
  if (!pControl) return false;
  // The new page's index is the current count, so it starts visible only when that matches the
  // selection; with the default selection 0 the first page shows and later ones start hidden.
  pControl->SetVisible(GetCount() == m_iCurSel);
  return CContainerUI::Add(pControl);
}

bool CTabLayoutUI::SelectItem(int iIndex) {
  if (iIndex < 0 || iIndex >= GetCount()) return false;
  m_iCurSel = iIndex;
  // A page that is the focused control loses the focus when SetVisible hides it.
  for (int i = 0; i < GetCount(); ++i) m_items[i]->SetVisible(i == iIndex);
  NeedUpdate();
  return true;
}

bool CTabLayoutUI::SelectItem(CControlUI* pControl) { return SelectItem(GetItemIndex(pControl)); }

void CTabLayoutUI::SetAttribute(LPCTSTR pstrName, LPCTSTR pstrValue) {
  if (SameText(pstrName, L"selectedid")) {
    // The index is stored even when SelectItem rejects it, so when this attribute is read before
    // the pages are added, Add later shows the page whose index matches.
    m_iCurSel = ParseInt(pstrValue);
    SelectItem(m_iCurSel);
  } else {
    CContainerUI::SetAttribute(pstrName, pstrValue);
  }
}

}  // namespace DuiLib
