/*
 * COM fakes for the help-loader tests: a document that counts InitNew and Load calls and keeps
 * what it reads, and a browser that hands that document out. Each step can be made to fail with a
 * set HRESULT. CountingHelpMemory swaps counting replacements for global allocation, freeing and
 * stream creation in through ReplaceHelpMemoryCalls. It puts the earlier table back when
 * destroyed, so the static counters only see calls made while an instance is alive. The memory
 * streams count themselves too, and free their block on the last release when asked to.
 */
#include "FakeBrowser.h"

#include "HelpHtmlLoader.h"

#include <cstring>
#include <vector>

namespace vorn::test {

// *object is cleared first, so every failing path leaves it null. Each success adds a reference,
// which the tests check is later released by watching references.
STDMETHODIMP FakeDocument::QueryInterface(REFIID iid, void** object) {
  if (!object) return E_POINTER;
  *object = nullptr;
  if (iid == IID_IUnknown || iid == IID_IDispatch) {
    *object = static_cast<IDispatch*>(this);
  } else if (iid == IID_IPersistStreamInit || iid == IID_IPersist) {
    // The configured failure for the persist interfaces is returned before any pointer is handed
    // out or any reference is taken.
    if (FAILED(queryPersistResult)) return queryPersistResult;
    *object = static_cast<IPersistStreamInit*>(this);
  } else {
    return E_NOINTERFACE;
  }
  AddRef();
  return S_OK;
}

// Counted so tests can confirm InitNew ran exactly once.
STDMETHODIMP FakeDocument::InitNew() {
  ++initNewCalls;
  return initNewResult;
}

STDMETHODIMP FakeDocument::Load(IStream* stream) {
  ++loadCalls;
  // Records whether InitNew has run at any point before this Load.
  initNewBeforeLoad = initNewCalls > 0;
  if (!stream) return E_POINTER;
  std::vector<char> bytes;
  char chunk[256];
  // The loop reads 256-byte chunks until Read fails or delivers nothing. A short read from
  // FakeStream returns S_FALSE, which still counts as success, so the last partial chunk is kept.
  // For example, a 30-byte stream gives got = 30 on the first read and then 0.
  ULONG got = 0;
  while (SUCCEEDED(stream->Read(chunk, sizeof chunk, &got)) && got > 0) bytes.insert(bytes.end(), chunk, chunk + got);
  // Counts every byte delivered, including the terminator and anything after it.
  loadedBytes = bytes.size();
  // The bytes are read as wide characters; an odd trailing byte is dropped by the division.
  loadedText.assign(reinterpret_cast<const wchar_t*>(bytes.data()), bytes.size() / sizeof(wchar_t));
  // Reassigning from c_str cuts the text at the first null character, so loadedText holds neither
  // the terminator nor anything after it.
  loadedText = loadedText.c_str();  // up to the terminator
  return loadResult;
}

// Every browser interface ID is answered with the same IWebBrowser2 pointer, plus one reference.
STDMETHODIMP FakeBrowser::QueryInterface(REFIID iid, void** object) {
  if (!object) return E_POINTER;
  if (iid == IID_IUnknown || iid == IID_IDispatch || iid == IID_IWebBrowser || iid == IID_IWebBrowserApp ||
      iid == IID_IWebBrowser2) {
    *object = static_cast<IWebBrowser2*>(this);
    AddRef();
    return S_OK;
  }
  *object = nullptr;
  return E_NOINTERFACE;
}

// The request is counted before any check, so any call at all shows up. A configured failure comes
// back with *result null. With no document the call returns documentResult, S_OK by default, and a
// null result.
STDMETHODIMP FakeBrowser::get_Document(IDispatch** result) {
  ++documentRequests;
  if (!result) return E_POINTER;
  *result = nullptr;
  if (FAILED(documentResult)) return documentResult;
  if (document) {
    document->AddRef();
    *result = static_cast<IDispatch*>(document);
  }
  return documentResult;
}

namespace {

// Only non-null blocks are counted, so freed can be compared directly with allocated.
HGLOBAL WINAPI CountedFree(HGLOBAL memory) {
  if (memory) ++CountingHelpMemory::freed;
  return GlobalFree(memory);
}

// A read-only stream over a block of global memory that frees the block with its last release
// (when asked to) through the counting calls.
class FakeStream final : public IStream {
 public:
  // The stream starts with one reference, owned by whoever called CountedCreateStream;
  // streamsAlive stays raised until the last release.
  FakeStream(HGLOBAL memory, bool freeOnRelease) : m_memory(memory), m_freeOnRelease(freeOnRelease) {
    ++CountingHelpMemory::streamsAlive;
  }

  STDMETHODIMP QueryInterface(REFIID iid, void** object) override {
    if (!object) return E_POINTER;
    if (iid == IID_IUnknown || iid == IID_ISequentialStream || iid == IID_IStream) {
      *object = static_cast<IStream*>(this);
      AddRef();
      return S_OK;
    }
    *object = nullptr;
    return E_NOINTERFACE;
  }
  STDMETHODIMP_(ULONG) AddRef() override { return ++m_references; }
  // The last release frees the block only if the stream was created to do so, and lowers
  // streamsAlive, so a stream never released keeps that count above zero.
  STDMETHODIMP_(ULONG) Release() override {
    const ULONG left = --m_references;
    if (left == 0) {
      if (m_freeOnRelease) CountedFree(m_memory);
      --CountingHelpMemory::streamsAlive;
      delete this;
    }
    return left;
  }

  STDMETHODIMP Read(void* buffer, ULONG wanted, ULONG* got) override {
    // Reads are bounded by GlobalSize; once m_position reaches it, further reads copy zero bytes.
    const SIZE_T size = GlobalSize(m_memory);
    const SIZE_T left = m_position < size ? size - m_position : 0;
    const ULONG n = static_cast<ULONG>(left < wanted ? left : wanted);
    std::memcpy(buffer, static_cast<const char*>(static_cast<void*>(m_memory)) + m_position, n);
    m_position += n;
    if (got) *got = n;
    // A read shorter than asked, including one of zero bytes at the end, returns S_FALSE.
    return n < wanted ? S_FALSE : S_OK;
  }
  STDMETHODIMP Write(const void*, ULONG, ULONG*) override { return E_NOTIMPL; }
  STDMETHODIMP Seek(LARGE_INTEGER, DWORD, ULARGE_INTEGER*) override { return E_NOTIMPL; }
  STDMETHODIMP SetSize(ULARGE_INTEGER) override { return E_NOTIMPL; }
  STDMETHODIMP CopyTo(IStream*, ULARGE_INTEGER, ULARGE_INTEGER*, ULARGE_INTEGER*) override { return E_NOTIMPL; }
  STDMETHODIMP Commit(DWORD) override { return E_NOTIMPL; }
  STDMETHODIMP Revert() override { return E_NOTIMPL; }
  STDMETHODIMP LockRegion(ULARGE_INTEGER, ULARGE_INTEGER, DWORD) override { return E_NOTIMPL; }
  STDMETHODIMP UnlockRegion(ULARGE_INTEGER, ULARGE_INTEGER, DWORD) override { return E_NOTIMPL; }
  STDMETHODIMP Stat(STATSTG*, DWORD) override { return E_NOTIMPL; }
  STDMETHODIMP Clone(IStream**) override { return E_NOTIMPL; }

 private:
  ULONG m_references = 1;
  HGLOBAL m_memory;
  bool m_freeOnRelease;
  SIZE_T m_position = 0;
};

// With failAlloc set, the call returns null before any GlobalAlloc, so allocated stays 0.
HGLOBAL WINAPI CountedAlloc(UINT flags, SIZE_T bytes) {
  if (CountingHelpMemory::failAlloc) return nullptr;
  HGLOBAL memory = GlobalAlloc(flags, bytes);
  if (memory) ++CountingHelpMemory::allocated;
  return memory;
}

// A configured failure returns before a stream exists, so the block is not taken over and stays
// the caller's to free.
HRESULT WINAPI CountedCreateStream(HGLOBAL memory, BOOL freeOnRelease, IStream** stream) {
  if (!stream) return E_POINTER;
  *stream = nullptr;
  if (FAILED(CountingHelpMemory::createStreamResult)) return CountingHelpMemory::createStreamResult;
  *stream = new FakeStream(memory, freeOnRelease != FALSE);
  return S_OK;
}

// The table handed to ReplaceHelpMemoryCalls; g_previousCalls keeps whatever that call returned,
// for the destructor to put back.
const HelpMemoryCalls kCountingCalls = {&CountedAlloc, &CountedFree, &CountedCreateStream};
const HelpMemoryCalls* g_previousCalls = nullptr;

}  // namespace

bool CountingHelpMemory::failAlloc = false;
HRESULT CountingHelpMemory::createStreamResult = S_OK;
int CountingHelpMemory::allocated = 0;
int CountingHelpMemory::freed = 0;
int CountingHelpMemory::streamsAlive = 0;

// Every static is reset here, so each instance, such as one per loop iteration in a test, starts
// from zero with no failures set.
CountingHelpMemory::CountingHelpMemory() {
  failAlloc = false;
  createStreamResult = S_OK;
  allocated = freed = streamsAlive = 0;
  g_previousCalls = ReplaceHelpMemoryCalls(&kCountingCalls);
}

// Puts back the table saved by the constructor.
CountingHelpMemory::~CountingHelpMemory() { ReplaceHelpMemoryCalls(g_previousCalls); }

}  // namespace vorn::test
