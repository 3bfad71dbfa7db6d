// The browser site on this system's real web-browser object: it starts, survives resizing and
// closes cleanly; without an HTML engine it never reports a ready browser.
#include "HelpBrowserSite.h"

#include <gtest/gtest.h>

namespace vorn::test {
namespace {

struct ReadyRecord {
  int calls = 0;
  IWebBrowser2* browser = nullptr;
};

void RecordReady(void* context, IWebBrowser2* browser) {
  auto* record = static_cast<ReadyRecord*>(context);
  ++record->calls;
  record->browser = browser;
}

// Handles whatever the browser posts for up to `milliseconds`, or until `done` holds.
template <typename Done>
void PumpMessagesUntil(Done done, DWORD milliseconds) {
  const DWORD start = GetTickCount();
  while (!done() && GetTickCount() - start < milliseconds) {
    MSG message;
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
      TranslateMessage(&message);
      DispatchMessageW(&message);
    }
    MsgWaitForMultipleObjects(0, nullptr, FALSE, 20, QS_ALLINPUT);
  }
}

class HelpBrowserSiteTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(SUCCEEDED(OleInitialize(nullptr)));
    m_window = CreateWindowExW(0, L"STATIC", L"", WS_POPUP, 0, 0, 300, 200, nullptr, nullptr,
                               GetModuleHandleW(nullptr), nullptr);
    ASSERT_NE(nullptr, m_window);
  }
  void TearDown() override {
    if (m_window) DestroyWindow(m_window);
    OleUninitialize();
  }
  HWND m_window = nullptr;
};

TEST_F(HelpBrowserSiteTest, StartsResizesAndClosesAndReportsReadyOnlyWithADocument) {
  ReadyRecord ready;
  HelpBrowserSite* site = HelpBrowserSite::Create(m_window, &RecordReady, &ready);
  if (!site) GTEST_SKIP() << "this system cannot create a web-browser object";
  ASSERT_NE(nullptr, site->Browser());

  PumpMessagesUntil([&] { return ready.calls > 0; }, 1500);
  SetWindowPos(m_window, nullptr, 0, 0, 400, 250, SWP_NOMOVE | SWP_NOZORDER);
  site->Resize();

  IDispatch* document = nullptr;
  const bool hasDocument = SUCCEEDED(site->Browser()->get_Document(&document)) && document;
  if (document) document->Release();
  if (hasDocument) {
    EXPECT_EQ(1, ready.calls);
    EXPECT_EQ(site->Browser(), ready.browser);
  } else {
    EXPECT_EQ(0, ready.calls);
  }
  // The browser asks its site for a document host; the pane's keeps the browser's own context
  // menu (Refresh would blank the page) and border away.
  IDocHostUIHandler* host = nullptr;
  ASSERT_EQ(S_OK, site->QueryInterface(IID_IDocHostUIHandler, reinterpret_cast<void**>(&host)));
  POINT point{10, 10};
  EXPECT_EQ(S_OK, host->ShowContextMenu(CONTEXT_MENU_DEFAULT, &point, nullptr, nullptr)) << "menu suppressed";
  DOCHOSTUIINFO info{};
  info.cbSize = sizeof info;
  ASSERT_EQ(S_OK, host->GetHostInfo(&info));
  EXPECT_TRUE(info.dwFlags & DOCHOSTUIFLAG_NO3DBORDER);
  host->Release();

  site->Close();
}

TEST_F(HelpBrowserSiteTest, RefusesAWindowThatDoesNotExist) {
  ReadyRecord ready;
  EXPECT_EQ(nullptr, HelpBrowserSite::Create(nullptr, &RecordReady, &ready));
}

}  // namespace
}  // namespace vorn::test
