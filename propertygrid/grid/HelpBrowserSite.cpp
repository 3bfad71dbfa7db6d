/*
 * Hosts the WebBrowser control in place inside a given window, with one reference-counted object
 * serving as its client site, in-place site and frame, UI handler and event sink. Create builds
 * the site and runs Start, which creates the control, activates it over the window's client area,
 * subscribes to DWebBrowserEvents2 and navigates to a blank page. OnDocumentComplete is reached
 * from Start and from Invoke, and passes the context and IWebBrowser2 to the ready callback once,
 * as soon as a document exists. Resize refits the control to the client area. Close unsubscribes,
 * deactivates and releases the control, then calls Release on the site.
 */
#include "HelpBrowserSite.h"

#include <exdispid.h>
#include <ole2.h>

namespace vorn {

namespace {

template <typename T>
void ReleaseAndClear(T*& object) {
  if (object) {
    object->Release();
    object = nullptr;
  }
}

}  // namespace

HelpBrowserSite::HelpBrowserSite(HWND window, ReadyCallback onReady, void* context)
    : m_window(window), m_onReady(onReady), m_context(context) {}

HelpBrowserSite* HelpBrowserSite::Create(HWND window, ReadyCallback onReady, void* context) {
  // A window that no longer exists is refused.
  if (!IsWindow(window)) return nullptr;
  auto* site = new HelpBrowserSite(window, onReady, context);
  // Close undoes whatever Start managed and calls Release on the site, so the caller gets null and
  // holds nothing.
  if (!site->Start()) {
    site->Close();
    return nullptr;
  }
  return site;
}

bool HelpBrowserSite::Start() {
  if (FAILED(CoCreateInstance(CLSID_WebBrowser, nullptr, CLSCTX_INPROC_SERVER, IID_IOleObject,
                              reinterpret_cast<void**>(&m_object))) ||
      !m_object) {
    return false;
  }
  if (FAILED(m_object->SetClientSite(this))) return false;
  OleSetContainedObject(m_object, TRUE);

  RECT client{};
  GetClientRect(m_window, &client);
  // In-place activation over the window's whole client area, with m_window as the parent.
  if (FAILED(m_object->DoVerb(OLEIVERB_INPLACEACTIVATE, nullptr, this, 0, m_window, &client))) return false;
  // IWebBrowser2 is needed for Navigate, and it is what the ready callback receives.
  if (FAILED(m_object->QueryInterface(IID_IWebBrowser2, reinterpret_cast<void**>(&m_browser))) || !m_browser) {
    return false;
  }

  IConnectionPointContainer* container = nullptr;
  // Events are optional. Without them no DocumentComplete reaches Invoke, and readiness can only
  // come from the direct call after Navigate.
  if (SUCCEEDED(m_object->QueryInterface(IID_IConnectionPointContainer, reinterpret_cast<void**>(&container))) &&
      container) {
    if (SUCCEEDED(container->FindConnectionPoint(DIID_DWebBrowserEvents2, &m_events)) && m_events) {
      // A failed Advise releases the connection point, so Close never calls Unadvise with a cookie
      // that was never given.
      if (FAILED(m_events->Advise(static_cast<IDispatch*>(this), &m_eventsCookie))) ReleaseAndClear(m_events);
    }
    container->Release();
  }

  // Empty variants fill Navigate's optional arguments.
  VARIANT none;
  VariantInit(&none);
  BSTR blank = SysAllocString(L"about:blank");
  m_browser->Navigate(blank, &none, &none, &none, &none);
  SysFreeString(blank);
  // Some engines finish the blank page before Navigate returns.
  OnDocumentComplete();
  return true;
}

void HelpBrowserSite::Close() {
  // Unadvised first, so no event arrives while the control is torn down.
  if (m_events) {
    m_events->Unadvise(m_eventsCookie);
    ReleaseAndClear(m_events);
  }
  if (m_object) {
    IOleInPlaceObject* inPlace = nullptr;
    if (SUCCEEDED(m_object->QueryInterface(IID_IOleInPlaceObject, reinterpret_cast<void**>(&inPlace))) && inPlace) {
      inPlace->InPlaceDeactivate();
      inPlace->Release();
    }
    m_object->Close(OLECLOSE_NOSAVE);
    // Detached so the control keeps no pointer back to this site.
    m_object->SetClientSite(nullptr);
  }
  ReleaseAndClear(m_browser);
  ReleaseAndClear(m_object);
  // Cleared so that a late event cannot call the owner back.
  m_onReady = nullptr;
  // Drops the site's own reference, which may delete this object, so nothing may follow this call.
  Release();
}

void HelpBrowserSite::Resize() {
  if (!m_object) return;
  IOleInPlaceObject* inPlace = nullptr;
  if (SUCCEEDED(m_object->QueryInterface(IID_IOleInPlaceObject, reinterpret_cast<void**>(&inPlace))) && inPlace) {
    RECT client{};
    GetClientRect(m_window, &client);
    // Position and clip are both the client area.
    inPlace->SetObjectRects(&client, &client);
    inPlace->Release();
  }
}

void HelpBrowserSite::OnDocumentComplete() {
  // Reports at most once, and only when there is both a browser and a callback.
  if (m_reportedReady || !m_browser || !m_onReady) return;
  IDispatch* document = nullptr;
  // Only the document's existence is checked; the reference is released straight away.
  if (FAILED(m_browser->get_Document(&document)) || !document) return;
  document->Release();
  m_reportedReady = true;
  m_onReady(m_context, m_browser);
}

// IUnknown

STDMETHODIMP HelpBrowserSite::QueryInterface(REFIID iid, void** object) {
  if (!object) return E_POINTER;
  // IUnknown is always answered through IOleClientSite, so every query returns the same identity
  // pointer. DWebBrowserEvents2 is a dispatch interface, so it maps to IDispatch.
  if (iid == IID_IUnknown || iid == IID_IOleClientSite) {
    *object = static_cast<IOleClientSite*>(this);
  } else if (iid == IID_IOleWindow || iid == IID_IOleInPlaceSite) {
    *object = static_cast<IOleInPlaceSite*>(this);
  } else if (iid == IID_IOleInPlaceUIWindow || iid == IID_IOleInPlaceFrame) {
    *object = static_cast<IOleInPlaceFrame*>(this);
  } else if (iid == IID_IDocHostUIHandler) {
    *object = static_cast<IDocHostUIHandler*>(this);
  } else if (iid == IID_IDispatch || iid == DIID_DWebBrowserEvents2) {
    *object = static_cast<IDispatch*>(this);
  } else {
    *object = nullptr;
    return E_NOINTERFACE;
  }
  // Each successful query hands out a new reference.
  AddRef();
  return S_OK;
}

STDMETHODIMP_(ULONG) HelpBrowserSite::AddRef() { return InterlockedIncrement(&m_references); }

STDMETHODIMP_(ULONG) HelpBrowserSite::Release() {
  const LONG left = InterlockedDecrement(&m_references);
  // The site deletes itself when its last reference goes.
  if (left == 0) delete this;
  return left;
}

// IOleClientSite

STDMETHODIMP HelpBrowserSite::SaveObject() { return E_NOTIMPL; }
STDMETHODIMP HelpBrowserSite::GetMoniker(DWORD, DWORD, IMoniker** moniker) {
  if (moniker) *moniker = nullptr;
  return E_NOTIMPL;
}
STDMETHODIMP HelpBrowserSite::GetContainer(IOleContainer** container) {
  if (container) *container = nullptr;
  // No container is offered to the control.
  return E_NOINTERFACE;
}
STDMETHODIMP HelpBrowserSite::ShowObject() { return S_OK; }
STDMETHODIMP HelpBrowserSite::OnShowWindow(BOOL) { return S_OK; }
STDMETHODIMP HelpBrowserSite::RequestNewObjectLayout() { return E_NOTIMPL; }

// IOleWindow

STDMETHODIMP HelpBrowserSite::GetWindow(HWND* window) {
  if (!window) return E_POINTER;
  *window = m_window;
  return S_OK;
}
STDMETHODIMP HelpBrowserSite::ContextSensitiveHelp(BOOL) { return E_NOTIMPL; }

// IOleInPlaceSite

STDMETHODIMP HelpBrowserSite::CanInPlaceActivate() { return S_OK; }
STDMETHODIMP HelpBrowserSite::OnInPlaceActivate() { return S_OK; }
STDMETHODIMP HelpBrowserSite::OnUIActivate() { return S_OK; }

STDMETHODIMP HelpBrowserSite::GetWindowContext(IOleInPlaceFrame** frame, IOleInPlaceUIWindow** document,
                                               LPRECT position, LPRECT clip, LPOLEINPLACEFRAMEINFO info) {
  if (!frame || !document || !position || !clip || !info) return E_POINTER;
  *frame = static_cast<IOleInPlaceFrame*>(this);
  // The frame out-parameter is a new reference, which the caller releases.
  AddRef();
  *document = nullptr;
  GetClientRect(m_window, position);
  *clip = *position;
  info->fMDIApp = FALSE;
  // The frame window is the top-level ancestor, and no accelerators are offered.
  info->hwndFrame = GetAncestor(m_window, GA_ROOT);
  info->haccel = nullptr;
  info->cAccelEntries = 0;
  return S_OK;
}

STDMETHODIMP HelpBrowserSite::Scroll(SIZE) { return E_NOTIMPL; }
STDMETHODIMP HelpBrowserSite::OnUIDeactivate(BOOL) { return S_OK; }
STDMETHODIMP HelpBrowserSite::OnInPlaceDeactivate() { return S_OK; }
STDMETHODIMP HelpBrowserSite::DiscardUndoState() { return E_NOTIMPL; }
STDMETHODIMP HelpBrowserSite::DeactivateAndUndo() { return E_NOTIMPL; }

STDMETHODIMP HelpBrowserSite::OnPosRectChange(LPCRECT) {
  // Any requested rectangle is ignored; the control is fitted to the client area again.
  Resize();
  return S_OK;
}

// IOleInPlaceUIWindow and IOleInPlaceFrame

STDMETHODIMP HelpBrowserSite::GetBorder(LPRECT) { return INPLACE_E_NOTOOLSPACE; }
STDMETHODIMP HelpBrowserSite::RequestBorderSpace(LPCBORDERWIDTHS) { return INPLACE_E_NOTOOLSPACE; }
STDMETHODIMP HelpBrowserSite::SetBorderSpace(LPCBORDERWIDTHS) { return S_OK; }
STDMETHODIMP HelpBrowserSite::SetActiveObject(IOleInPlaceActiveObject*, LPCOLESTR) { return S_OK; }
STDMETHODIMP HelpBrowserSite::InsertMenus(HMENU, LPOLEMENUGROUPWIDTHS) { return E_NOTIMPL; }
STDMETHODIMP HelpBrowserSite::SetMenu(HMENU, HOLEMENU, HWND) { return S_OK; }
STDMETHODIMP HelpBrowserSite::RemoveMenus(HMENU) { return E_NOTIMPL; }
STDMETHODIMP HelpBrowserSite::SetStatusText(LPCOLESTR) { return S_OK; }
STDMETHODIMP HelpBrowserSite::EnableModeless(BOOL) { return S_OK; }
// S_FALSE means the message is not consumed here.
STDMETHODIMP HelpBrowserSite::TranslateAccelerator(LPMSG, WORD) { return S_FALSE; }

// IDocHostUIHandler

STDMETHODIMP HelpBrowserSite::ShowContextMenu(DWORD, POINT*, IUnknown*, IDispatch*) { return S_OK; }

STDMETHODIMP HelpBrowserSite::GetHostInfo(DOCHOSTUIINFO* info) {
  if (!info) return E_POINTER;
  // Turns off the 3D border and the help menu; no host style sheet or namespace is supplied.
  info->dwFlags = DOCHOSTUIFLAG_NO3DBORDER | DOCHOSTUIFLAG_DISABLE_HELP_MENU;
  info->dwDoubleClick = DOCHOSTUIDBLCLK_DEFAULT;
  info->pchHostCss = nullptr;
  info->pchHostNS = nullptr;
  return S_OK;
}

STDMETHODIMP HelpBrowserSite::ShowUI(DWORD, IOleInPlaceActiveObject*, IOleCommandTarget*, IOleInPlaceFrame*,
                                     IOleInPlaceUIWindow*) {
  return S_OK;
}
STDMETHODIMP HelpBrowserSite::HideUI() { return S_OK; }
STDMETHODIMP HelpBrowserSite::UpdateUI() { return S_OK; }
STDMETHODIMP HelpBrowserSite::OnDocWindowActivate(BOOL) { return S_OK; }
STDMETHODIMP HelpBrowserSite::OnFrameWindowActivate(BOOL) { return S_OK; }
STDMETHODIMP HelpBrowserSite::ResizeBorder(LPCRECT, IOleInPlaceUIWindow*, BOOL) { return S_OK; }
STDMETHODIMP HelpBrowserSite::TranslateAccelerator(LPMSG, const GUID*, DWORD) { return S_FALSE; }
STDMETHODIMP HelpBrowserSite::GetOptionKeyPath(LPOLESTR* key, DWORD) {
  if (key) *key = nullptr;
  return S_FALSE;
}
STDMETHODIMP HelpBrowserSite::GetDropTarget(IDropTarget*, IDropTarget** replacement) {
  if (replacement) *replacement = nullptr;
  return E_NOTIMPL;
}
STDMETHODIMP HelpBrowserSite::GetExternal(IDispatch** external) {
  if (external) *external = nullptr;
  // No external object is exposed to page script.
  return S_FALSE;
}
STDMETHODIMP HelpBrowserSite::TranslateUrl(DWORD, LPWSTR, LPWSTR* translated) {
  if (translated) *translated = nullptr;
  return S_FALSE;
}
STDMETHODIMP HelpBrowserSite::FilterDataObject(IDataObject*, IDataObject** filtered) {
  if (filtered) *filtered = nullptr;
  return S_FALSE;
}

// IDispatch

STDMETHODIMP HelpBrowserSite::GetTypeInfoCount(UINT* count) {
  // There is no type information, so callers reach Invoke by DISPID.
  if (count) *count = 0;
  return S_OK;
}
STDMETHODIMP HelpBrowserSite::GetTypeInfo(UINT, LCID, ITypeInfo** info) {
  if (info) *info = nullptr;
  return E_NOTIMPL;
}
STDMETHODIMP HelpBrowserSite::GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) { return E_NOTIMPL; }

STDMETHODIMP HelpBrowserSite::Invoke(DISPID id, REFIID, LCID, WORD, DISPPARAMS*, VARIANT*, EXCEPINFO*, UINT*) {
  // Only DocumentComplete is acted on; every other event is accepted and ignored.
  if (id == DISPID_DOCUMENTCOMPLETE) OnDocumentComplete();
  return S_OK;
}

}  // namespace vorn
