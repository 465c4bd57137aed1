// CWebBrowserUI: the system's web browser embedded through OLE over the
// control's area. When no browser can be created (no OLE on the thread, no
// engine) the control stays an empty area and the window works as usual.
#pragma once

#include "kit/control.h"

namespace DuiLib {

class BrowserHost;

class CWebBrowserUI : public CControlUI {
 public:
  CWebBrowserUI();
  ~CWebBrowserUI() override;

  LPCTSTR GetClass() const override;
  LPVOID GetInterface(LPCTSTR pstrName) override;
  bool KeepsMouseInCaption() const override { return true; }

  void SetHomePage(LPCTSTR lpszUrl) { m_sHomePage = lpszUrl; }
  CDuiString GetHomePage() const { return m_sHomePage; }
  // With autonavi="true" the home page opens once the browser exists.
  void SetAutoNavigation(bool bAuto) { m_bAutoNavi = bAuto; }
  // Starts loading |lpszUrl|; false when there is no browser.
  bool Navigate2(LPCTSTR lpszUrl);
  // True when a browser object is embedded.
  bool HasBrowser() const { return m_host != nullptr; }

  // homepage, autonavi, then the control's attributes.
  void SetAttribute(LPCTSTR pstrName, LPCTSTR pstrValue) override;
  HWND GetNativeWindow() const override;
  // Creates the browser on the first layout (once), then places it.
  void SyncNativeWindow(bool bShown) override;

 private:
  void CreateBrowser();

  BrowserHost* m_host = nullptr;  // one reference held
  bool m_bTried = false;
  bool m_bAutoNavi = false;
  CDuiString m_sHomePage;
};

}  // namespace DuiLib
