// Writes an HTML text into a web-browser object's document: the text goes into global memory, a
// stream over that memory feeds the document's persistent-stream initialisation. The memory and
// COM calls go through a small seam so tests can fail each step and count what is freed.
#pragma once

#include <windows.h>
#include <exdisp.h>
#include <objidl.h>

namespace vorn {

struct HelpMemoryCalls {
  HGLOBAL(WINAPI* Alloc)(UINT flags, SIZE_T bytes);
  HGLOBAL(WINAPI* Free)(HGLOBAL memory);
  HRESULT(WINAPI* CreateStream)(HGLOBAL memory, BOOL freeOnRelease, IStream** stream);
};

// The system's GlobalAlloc, GlobalFree and CreateStreamOnHGlobal.
const HelpMemoryCalls& PlatformHelpMemoryCalls();

// Replaces the calls the loader makes (null restores the system's). Returns the previous table.
// Tests only.
const HelpMemoryCalls* ReplaceHelpMemoryCalls(const HelpMemoryCalls* calls);

// Loads `text` (terminated) as a new document of `browser`. Returns the result of the load or of
// the first step that failed: E_INVALIDARG for a null text, E_OUTOFMEMORY when the copy cannot be
// allocated, E_NOINTERFACE when there is no browser or no document or the document cannot be
// loaded from a stream, or the failure a browser, stream or document call reported. Every
// interface obtained is released and the memory is freed on every path.
HRESULT LoadHtmlTextIntoBrowser(IWebBrowser2* browser, const wchar_t* text);

// The second half of the above: `memory` holds the terminated text and is always consumed.
HRESULT LoadHtmlMemoryIntoBrowser(IWebBrowser2* browser, HGLOBAL memory);

}  // namespace vorn
