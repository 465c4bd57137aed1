/*
 * Creates the embedded browser lazily. SyncNativeWindow makes a single attempt once the paint
 * window exists and the control is shown with a nonzero size, and from then on keeps the host
 * window on the control's rectangle. The control holds one host reference, which it closes and
 * releases when destroyed.
 */
#include "kit/web_browser.h"

#include "kit/attribute_values.h"
#include "kit/browser_host.h"
#include "kit/paint_manager.h"

namespace DuiLib {

CWebBrowserUI::CWebBrowserUI() = default;

CWebBrowserUI::~CWebBrowserUI() {
  if (m_host) {
    m_host->Close();
    m_host->Release();
  }
}

LPCTSTR CWebBrowserUI::GetClass() const { return L"WebBrowserUI"; }

LPVOID CWebBrowserUI::GetInterface(LPCTSTR pstrName) {
  if (SameText(pstrName, L"WebBrowser")) return this;
  return CControlUI::GetInterface(pstrName);
}

bool CWebBrowserUI::Navigate2(LPCTSTR lpszUrl) { return m_host && m_host->Navigate(lpszUrl); }

void CWebBrowserUI::SetAttribute(LPCTSTR pstrName, LPCTSTR pstrValue) {
  if (SameText(pstrName, L"homepage")) {
    SetHomePage(pstrValue);
  } else if (SameText(pstrName, L"autonavi")) {
    SetAutoNavigation(ParseBool(pstrValue));
  } else {
    CControlUI::SetAttribute(pstrName, pstrValue);
  }
}

HWND CWebBrowserUI::GetNativeWindow() const { return m_host ? m_host->Window() : nullptr; }

void CWebBrowserUI::CreateBrowser() {
  m_bTried = true;
  auto* host = new BrowserHost;
  if (!host->Create(m_pManager->GetPaintWindow(), m_rcItem)) {
    // On failure the host's only reference is released. m_bTried stays set, so creation is never
    // tried again.
    host->Release();
    return;
  }
  m_host = host;
  // The home page opens only here, right after creation, and only with autonavi set and a
  // non-empty URL.
  if (m_bAutoNavi && !m_sHomePage.IsEmpty()) m_host->Navigate(m_sHomePage);
}

void CWebBrowserUI::SyncNativeWindow(bool bShown) {
  if (!m_pManager || !m_pManager->GetPaintWindow()) return;
  bool shown = bShown && GetWidth() > 0 && GetHeight() > 0;
  if (!m_bTried && shown) CreateBrowser();
  if (!m_host) return;
  m_host->SetRect(m_rcItem);
  m_host->Show(shown);
}

}  // namespace DuiLib
