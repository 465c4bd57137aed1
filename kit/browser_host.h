// BrowserHost: the OLE site that embeds the system's web browser object
// in place inside a window.
#pragma once

#include <windows.h>
#include <ole2.h>
#include <exdisp.h>

namespace DuiLib {

class BrowserHost : public IOleClientSite, public IOleInPlaceSite, public IOleInPlaceFrame {
 public:
  // A host with one reference, owned through AddRef/Release.
  BrowserHost();

  // Creates the browser object and activates it in |parent| over |rect|.
  // False when no browser can be created or activated (the host is empty).
  bool Create(HWND parent, const RECT& rect);
  // Moves the browser to |rect|.
  void SetRect(const RECT& rect);
  // Shows or hides the browser's window.
  void Show(bool show);
  // Starts loading |url|; false without a browser.
  bool Navigate(const wchar_t* url);
  // The browser's window, or null.
  HWND Window() const;
  // Deactivates and releases the browser.
  void Close();

  // IUnknown
  STDMETHODIMP QueryInterface(REFIID riid, void** object) override;
  STDMETHODIMP_(ULONG) AddRef() override;
  STDMETHODIMP_(ULONG) Release() override;
  // IOleClientSite
  STDMETHODIMP SaveObject() override;
  STDMETHODIMP GetMoniker(DWORD, DWORD, IMoniker**) override;
  STDMETHODIMP GetContainer(IOleContainer** container) override;
  STDMETHODIMP ShowObject() override;
  STDMETHODIMP OnShowWindow(BOOL) override;
  STDMETHODIMP RequestNewObjectLayout() override;
  // IOleWindow
  STDMETHODIMP GetWindow(HWND* window) override;
  STDMETHODIMP ContextSensitiveHelp(BOOL) override;
  // IOleInPlaceSite
  STDMETHODIMP CanInPlaceActivate() override;
  STDMETHODIMP OnInPlaceActivate() override;
  STDMETHODIMP OnUIActivate() override;
  STDMETHODIMP GetWindowContext(IOleInPlaceFrame** frame, IOleInPlaceUIWindow** document, LPRECT position,
                                LPRECT clip, LPOLEINPLACEFRAMEINFO info) override;
  STDMETHODIMP Scroll(SIZE) override;
  STDMETHODIMP OnUIDeactivate(BOOL) override;
  STDMETHODIMP OnInPlaceDeactivate() override;
  STDMETHODIMP DiscardUndoState() override;
  STDMETHODIMP DeactivateAndUndo() override;
  STDMETHODIMP OnPosRectChange(LPCRECT rect) override;
  // IOleInPlaceUIWindow
  STDMETHODIMP GetBorder(LPRECT) override;
  STDMETHODIMP RequestBorderSpace(LPCBORDERWIDTHS) override;
  STDMETHODIMP SetBorderSpace(LPCBORDERWIDTHS) override;
  STDMETHODIMP SetActiveObject(IOleInPlaceActiveObject*, LPCOLESTR) override;
  // IOleInPlaceFrame
  STDMETHODIMP InsertMenus(HMENU, LPOLEMENUGROUPWIDTHS) override;
  STDMETHODIMP SetMenu(HMENU, HOLEMENU, HWND) override;
  STDMETHODIMP RemoveMenus(HMENU) override;
  STDMETHODIMP SetStatusText(LPCOLESTR) override;
  STDMETHODIMP EnableModeless(BOOL) override;
  STDMETHODIMP TranslateAccelerator(LPMSG, WORD) override;

 private:
  virtual ~BrowserHost();

  ULONG m_refs = 1;
  HWND m_parent = nullptr;
  RECT m_rect{};
  IOleObject* m_object = nullptr;
  IWebBrowser2* m_browser = nullptr;
};

}  // namespace DuiLib
