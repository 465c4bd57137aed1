/*
 * Embeds the system web browser COM object in a window. Create makes the object, sets this host as
 * its client site, activates it in place over a rectangle, and takes its IWebBrowser2 for
 * Navigate. The host answers the site, in-place site and frame calls made during activation,
 * mostly with S_OK or E_NOTIMPL, and reports the parent window and the stored rectangle. The host
 * is reference counted. Close, which the destructor also runs, releases the browser before it
 * closes the OLE object.
 */
#include "kit/browser_host.h"

namespace DuiLib {

BrowserHost::BrowserHost() = default;

BrowserHost::~BrowserHost() { Close(); }

bool BrowserHost::Create(HWND parent, const RECT& rect) {
  m_parent = parent;
  m_rect = rect;
  HRESULT hr = CoCreateInstance(CLSID_WebBrowser, nullptr, CLSCTX_INPROC_SERVER, IID_IOleObject,
                                reinterpret_cast<void**>(&m_object));
  if (FAILED(hr) || !m_object) {
    m_object = nullptr;
    return false;
  }
  hr = m_object->SetClientSite(this);
  // SetClientSite comes before DoVerb because in-place activation asks the site for its window and
  // window context. Each step runs only if the previous one succeeded.
  if (SUCCEEDED(hr)) hr = m_object->DoVerb(OLEIVERB_INPLACEACTIVATE, nullptr, this, 0, parent, &m_rect);
  if (SUCCEEDED(hr)) hr = m_object->QueryInterface(IID_IWebBrowser2, reinterpret_cast<void**>(&m_browser));
  if (FAILED(hr) || !m_browser) {
    m_browser = nullptr;
    // Close releases the OLE object, so a failed Create leaves the host empty.
    Close();
    return false;
  }
  return true;
}

void BrowserHost::SetRect(const RECT& rect) {
  m_rect = rect;
  IOleInPlaceObject* in_place = nullptr;
  // The in-place interface is queried on each call rather than kept, and its reference is released
  // straight away.
  if (m_object && SUCCEEDED(m_object->QueryInterface(IID_IOleInPlaceObject, reinterpret_cast<void**>(&in_place)))) {
    in_place->SetObjectRects(&m_rect, &m_rect);
    in_place->Release();
  }
}

HWND BrowserHost::Window() const {
  HWND window = nullptr;
  IOleInPlaceObject* in_place = nullptr;
  if (m_object && SUCCEEDED(m_object->QueryInterface(IID_IOleInPlaceObject, reinterpret_cast<void**>(&in_place)))) {
    in_place->GetWindow(&window);
    in_place->Release();
  }
  return window;
}

void BrowserHost::Show(bool show) {
  // SW_SHOWNA shows the window without activating it, so the focus stays where it is.
  if (HWND window = Window()) ShowWindow(window, show ? SW_SHOWNA : SW_HIDE);
}

bool BrowserHost::Navigate(const wchar_t* url) {
  if (!m_browser || !url) return false;
  BSTR address = SysAllocString(url);
  // One VT_EMPTY variant serves for all four optional arguments, which means none of them is
  // given.
  VARIANT empty;
  VariantInit(&empty);
  HRESULT hr = m_browser->Navigate(address, &empty, &empty, &empty, &empty);
  SysFreeString(address);
  return SUCCEEDED(hr);
}

void BrowserHost::Close() {
  if (m_browser) {
    m_browser->Release();
    m_browser = nullptr;
  }
  if (m_object) {
    // m_object is cleared before the object is closed, so a Close reached again from the object's
    // callbacks finds nothing left to release.
    IOleObject* object = m_object;
    m_object = nullptr;
    object->Close(OLECLOSE_NOSAVE);
    object->SetClientSite(nullptr);
    object->Release();
  }
}

STDMETHODIMP BrowserHost::QueryInterface(REFIID riid, void** object) {
  if (!object) return E_POINTER;
  *object = nullptr;
  // Each interface is returned through a cast to its own base, because IUnknown is inherited three
  // times. IOleWindow comes through the in-place site and IOleInPlaceUIWindow through the frame.
  if (riid == IID_IUnknown || riid == IID_IOleClientSite) {
    *object = static_cast<IOleClientSite*>(this);
  } else if (riid == IID_IOleWindow || riid == IID_IOleInPlaceSite) {
    *object = static_cast<IOleInPlaceSite*>(this);
  } else if (riid == IID_IOleInPlaceUIWindow || riid == IID_IOleInPlaceFrame) {
    *object = static_cast<IOleInPlaceFrame*>(this);
  } else {
    return E_NOINTERFACE;
  }
  AddRef();
  return S_OK;
}

STDMETHODIMP_(ULONG) BrowserHost::AddRef() { return ++m_refs; }

STDMETHODIMP_(ULONG) BrowserHost::Release() {
  ULONG left = --m_refs;
  // The host deletes itself on the last Release. Its destructor is private, so a host cannot be a
  // stack or member object.
  if (left == 0) delete this;
  return left;
}

STDMETHODIMP BrowserHost::SaveObject() { return E_NOTIMPL; }
STDMETHODIMP BrowserHost::GetMoniker(DWORD, DWORD, IMoniker**) { return E_NOTIMPL; }
STDMETHODIMP BrowserHost::GetContainer(IOleContainer** container) {
  if (container) *container = nullptr;
  return E_NOINTERFACE;
}
STDMETHODIMP BrowserHost::ShowObject() { return S_OK; }
STDMETHODIMP BrowserHost::OnShowWindow(BOOL) { return S_OK; }
STDMETHODIMP BrowserHost::RequestNewObjectLayout() { return E_NOTIMPL; }

STDMETHODIMP BrowserHost::GetWindow(HWND* window) {
  if (!window) return E_POINTER;
  *window = m_parent;
  return S_OK;
}
STDMETHODIMP BrowserHost::ContextSensitiveHelp(BOOL) { return E_NOTIMPL; }

STDMETHODIMP BrowserHost::CanInPlaceActivate() { return S_OK; }
STDMETHODIMP BrowserHost::OnInPlaceActivate() { return S_OK; }
STDMETHODIMP BrowserHost::OnUIActivate() { return S_OK; }

STDMETHODIMP BrowserHost::GetWindowContext(IOleInPlaceFrame** frame, IOleInPlaceUIWindow** document, LPRECT position,
                                           LPRECT clip, LPOLEINPLACEFRAMEINFO info) {
  if (frame) {
    *frame = this;
    AddRef();
  }
  if (document) *document = nullptr;
  if (position) *position = m_rect;
  if (clip) *clip = m_rect;
  if (info) {
    info->fMDIApp = FALSE;
    info->hwndFrame = m_parent;
    info->haccel = nullptr;
    info->cAccelEntries = 0;
  }
  return S_OK;
}

STDMETHODIMP BrowserHost::Scroll(SIZE) { return E_NOTIMPL; }
STDMETHODIMP BrowserHost::OnUIDeactivate(BOOL) { return S_OK; }
STDMETHODIMP BrowserHost::OnInPlaceDeactivate() { return S_OK; }
STDMETHODIMP BrowserHost::DiscardUndoState() { return E_NOTIMPL; }
STDMETHODIMP BrowserHost::DeactivateAndUndo() { return E_NOTIMPL; }
STDMETHODIMP BrowserHost::OnPosRectChange(LPCRECT rect) {
  if (rect) SetRect(*rect);
  return S_OK;
}

STDMETHODIMP BrowserHost::GetBorder(LPRECT) { return E_NOTIMPL; }
STDMETHODIMP BrowserHost::RequestBorderSpace(LPCBORDERWIDTHS) { return E_NOTIMPL; }
STDMETHODIMP BrowserHost::SetBorderSpace(LPCBORDERWIDTHS) { return E_NOTIMPL; }
STDMETHODIMP BrowserHost::SetActiveObject(IOleInPlaceActiveObject*, LPCOLESTR) { return S_OK; }

STDMETHODIMP BrowserHost::InsertMenus(HMENU, LPOLEMENUGROUPWIDTHS) { return E_NOTIMPL; }
STDMETHODIMP BrowserHost::SetMenu(HMENU, HOLEMENU, HWND) { return S_OK; }
STDMETHODIMP BrowserHost::RemoveMenus(HMENU) { return E_NOTIMPL; }
STDMETHODIMP BrowserHost::SetStatusText(LPCOLESTR) { return S_OK; }
STDMETHODIMP BrowserHost::EnableModeless(BOOL) { return S_OK; }
// S_FALSE tells the object that the key was not taken as an accelerator.
STDMETHODIMP BrowserHost::TranslateAccelerator(LPMSG, WORD) { return S_FALSE; }

}  // namespace DuiLib
