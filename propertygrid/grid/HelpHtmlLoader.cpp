/*
 * Copies a wide HTML text into fixed global memory and loads it into the browser's current
 * document through a stream over that memory, making every allocation and stream call through a
 * swappable table. LoadHtmlTextIntoBrowser only allocates and copies. LoadHtmlMemoryIntoBrowser
 * takes ownership of the block: it frees the block itself until a stream exists, and after that
 * the stream's last release frees it.
 */
#include "HelpHtmlLoader.h"

#include <ocidl.h>

#include <cstring>
#include <cwchar>

namespace vorn {

namespace {

const HelpMemoryCalls kPlatformCalls = {&GlobalAlloc, &GlobalFree, &CreateStreamOnHGlobal};
// Every loader call goes through this table; ReplaceHelpMemoryCalls swaps it and puts the platform
// table back when given null.
const HelpMemoryCalls* g_activeCalls = &kPlatformCalls;

const HelpMemoryCalls& Calls() { return *g_activeCalls; }

}  // namespace

const HelpMemoryCalls& PlatformHelpMemoryCalls() { return kPlatformCalls; }

const HelpMemoryCalls* ReplaceHelpMemoryCalls(const HelpMemoryCalls* calls) {
  const HelpMemoryCalls* previous = g_activeCalls;
  g_activeCalls = calls ? calls : &kPlatformCalls;
  return previous;
}

HRESULT LoadHtmlTextIntoBrowser(IWebBrowser2* browser, const wchar_t* text) {
  if (!text) return E_INVALIDARG;
  // The terminator is included: "ab" needs (2 + 1) * 2 = 6 bytes.
  const SIZE_T bytes = (wcslen(text) + 1) * sizeof(wchar_t);
  HGLOBAL memory = Calls().Alloc(GPTR, bytes);
  if (!memory) return E_OUTOFMEMORY;
  // Fixed memory: the handle is the address.
  std::memcpy(memory, text, bytes);
  return LoadHtmlMemoryIntoBrowser(browser, memory);
}

HRESULT LoadHtmlMemoryIntoBrowser(IWebBrowser2* browser, HGLOBAL memory) {
  if (!memory) return E_INVALIDARG;
  if (!browser) {
    Calls().Free(memory);
    return E_NOINTERFACE;
  }

  IDispatch* document = nullptr;
  HRESULT result = browser->get_Document(&document);
  if (FAILED(result) || !document) {
    if (document) document->Release();
    Calls().Free(memory);
    return FAILED(result) ? result : E_NOINTERFACE;
  }

  IStream* stream = nullptr;
  // TRUE makes the stream free the memory on its final release, which is why the failure paths
  // below free it only when no stream was made.
  result = Calls().CreateStream(memory, TRUE, &stream);
  if (FAILED(result) || !stream) {
    if (stream) stream->Release();
    document->Release();
    Calls().Free(memory);
    return FAILED(result) ? result : E_OUTOFMEMORY;
  }
  // From here the stream owns the memory and frees it with its last release.

  IPersistStreamInit* persist = nullptr;
  result = document->QueryInterface(IID_IPersistStreamInit, reinterpret_cast<void**>(&persist));
  // A success that returns no interface counts as E_NOINTERFACE, so persist is never used while
  // null.
  if (SUCCEEDED(result) && !persist) result = E_NOINTERFACE;
  if (SUCCEEDED(result)) {
    result = persist->InitNew();
    if (SUCCEEDED(result)) result = persist->Load(stream);
  }
  // These releases run on success and on failure alike; the stream's release is the one that frees
  // the memory.
  if (persist) persist->Release();
  stream->Release();
  document->Release();
  return result;
}

}  // namespace vorn
