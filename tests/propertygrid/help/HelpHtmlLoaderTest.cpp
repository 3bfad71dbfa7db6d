// Loading an HTML text into a browser document: the text arrives whole, and every failing step
// reports its own result and leaves no reference and no memory behind.
#include "HelpHtmlLoader.h"

#include "FakeBrowser.h"

#include <gtest/gtest.h>

namespace vorn::test {
namespace {

// The text starts with U+FEFF and holds characters outside ASCII. No CountingHelpMemory is
// installed here, so the loader's default memory and stream calls run. The document must receive
// (n + 1) * sizeof(wchar_t) bytes for n characters, terminator included, and see InitNew once
// before Load. Both fakes must end with their single original reference.
TEST(HelpHtmlLoader, DeliversTheTextWithItsTerminatorThroughTheSystemStream) {
  FakeDocument document;
  FakeBrowser browser(&document);
  const std::wstring text = L"\xFEFF<b>Gr\x00FC\x00DF" L"e</b><BR>\x4E2D";

  EXPECT_EQ(S_OK, LoadHtmlTextIntoBrowser(&browser, text.c_str()));

  EXPECT_EQ(text, document.loadedText);
  EXPECT_EQ((text.size() + 1) * sizeof(wchar_t), document.loadedBytes);
  EXPECT_EQ(1, document.initNewCalls);
  EXPECT_TRUE(document.initNewBeforeLoad);
  EXPECT_EQ(1, document.references);
  EXPECT_EQ(1, browser.references);
}

// Each case makes one step fail and expects its HRESULT passed through. Load is reached only in
// the success case and when Load itself fails. Exactly one block is allocated unless allocation
// fails, and every block is freed. No stream may stay alive and no reference may be kept.
TEST(HelpHtmlLoader, EveryStepThatFailsReturnsItsResultAndLeaksNothing) {
  enum Step { kNone, kAlloc, kNoBrowser, kDocumentCall, kNoDocument, kStream, kPersist, kInitNew, kLoad };
  struct Case {
    Step failing;
    HRESULT expected;
    int expectedLoads;
  };
  const Case cases[] = {
      {kNone, S_OK, 1},
      {kAlloc, E_OUTOFMEMORY, 0},
      {kNoBrowser, E_NOINTERFACE, 0},
      {kDocumentCall, E_ACCESSDENIED, 0},
      {kNoDocument, E_NOINTERFACE, 0},
      {kStream, STG_E_INSUFFICIENTMEMORY, 0},
      {kPersist, E_NOINTERFACE, 0},
      {kInitNew, E_FAIL, 0},
      {kLoad, E_ABORT, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.failing);
    // A fresh instance per iteration zeroes the counters and clears the failure settings from the
    // previous case.
    CountingHelpMemory memory;
    FakeDocument document;
    // For kNoDocument the browser returns S_OK with a null document, which the loader must report
    // as E_NOINTERFACE.
    FakeBrowser browser(c.failing == kNoDocument ? nullptr : &document);
    CountingHelpMemory::failAlloc = c.failing == kAlloc;
    if (c.failing == kDocumentCall) browser.documentResult = E_ACCESSDENIED;
    if (c.failing == kStream) CountingHelpMemory::createStreamResult = STG_E_INSUFFICIENTMEMORY;
    if (c.failing == kPersist) document.queryPersistResult = E_NOINTERFACE;
    if (c.failing == kInitNew) document.initNewResult = E_FAIL;
    if (c.failing == kLoad) document.loadResult = E_ABORT;

    EXPECT_EQ(c.expected, LoadHtmlTextIntoBrowser(c.failing == kNoBrowser ? nullptr : &browser, L"<p>help</p>"));

    EXPECT_EQ(c.expectedLoads, document.loadCalls);
    EXPECT_EQ(c.failing == kAlloc ? 0 : 1, CountingHelpMemory::allocated);
    EXPECT_EQ(CountingHelpMemory::allocated, CountingHelpMemory::freed);
    EXPECT_EQ(0, CountingHelpMemory::streamsAlive);
    EXPECT_EQ(1, document.references);
    EXPECT_EQ(1, browser.references);
  }
}

// A null text or null memory is refused with E_INVALIDARG before the browser is asked for its
// document and before any allocation.
TEST(HelpHtmlLoader, RejectsMissingInputWithoutTouchingTheBrowser) {
  CountingHelpMemory memory;
  FakeDocument document;
  FakeBrowser browser(&document);

  EXPECT_EQ(E_INVALIDARG, LoadHtmlTextIntoBrowser(&browser, nullptr));
  EXPECT_EQ(E_INVALIDARG, LoadHtmlMemoryIntoBrowser(&browser, nullptr));

  EXPECT_EQ(0, browser.documentRequests);
  EXPECT_EQ(0, CountingHelpMemory::allocated);
}

}  // namespace
}  // namespace vorn::test
