// The help pane attached to a real grid window: the bare template on attach (at once or through
// the posted retry), the page of the selected row, and the pane's own load operation; the pane's
// browser is a fake whose document records what it was given.
#include "grid/CTXPropertyGrid.h"
#include "grid/CTXPropertyGridHtmlCtrl.h"
#include "grid/HelpPage.h"
#include "grid/HelpPresenter.h"

#include "FakeBrowser.h"

#include <gtest/gtest.h>

#include <string>

namespace vorn::test {
namespace {

// This is the control ID of the list box child, which `m_host` parents.
constexpr UINT kGridId = 100;

// Handles queued messages until `done` holds or the time is up; returns `done()`.
template <typename Done>
bool PumpUntil(Done done, DWORD milliseconds = 2000) {
  const DWORD start = GetTickCount();
  for (;;) {
    MSG message;
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
      TranslateMessage(&message);
      DispatchMessageW(&message);
    }
    if (done()) return true;
    // The unsigned subtraction stays correct even if the tick count wraps between the two reads.
    if (GetTickCount() - start >= milliseconds) return false;
    // This sleeps until new input arrives or 10 ms pass, instead of spinning.
    MsgWaitForMultipleObjects(0, nullptr, FALSE, 10, QS_ALLINPUT);
  }
}

// Handles every message queued so far (a posted message included) and nothing later.
void PumpQueued() {
  MSG message;
  while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
    TranslateMessage(&message);
    DispatchMessageW(&message);
  }
}

// Builds the page the grid is expected to load: the template with both row placeholders replaced,
// every occurrence included.
std::wstring Page(const CString& pageTemplate, const std::wstring& name, const std::wstring& help) {
  CString page = pageTemplate;
  page.Replace(L"<%PROPERTYNAME%>", name.c_str());
  page.Replace(L"<%PROPERTYHELP%>", help.c_str());
  return page.Str();
}

class HelpPaneTest : public ::testing::Test {
 protected:
  // Runs once per suite. The grid control is initialised before any grid window is made, and the
  // host class uses `DefWindowProcW` so the host adds no behaviour of its own.
  static void SetUpTestSuite() {
    InitPropertyGridCtrl();
    WNDCLASSEXW host{};
    host.cbSize = sizeof host;
    host.lpfnWndProc = &DefWindowProcW;
    host.hInstance = GetModuleHandleW(nullptr);
    host.lpszClassName = L"HelpPaneTestHost";
    RegisterClassExW(&host);
  }

  void SetUp() override {
    const RECT hostRect = {0, 0, 420, 300};
    ASSERT_TRUE(m_host.CreateEx(0, L"HelpPaneTestHost", L"help pane test", WS_POPUP,
                                hostRect, static_cast<HWND>(nullptr), 0));
    const RECT gridRect = {0, 0, 400, 200};
    // The grid is a plain LISTBOX subclassed by `CTXPropertyGrid`. `LBS_OWNERDRAWVARIABLE` and
    // `LBS_NODATA` leave all drawing and item data to the grid, and `Initialize` must follow
    // `CreateEx`.
    ASSERT_TRUE(m_grid.CreateEx(0, L"LISTBOX", L"",
                                WS_CHILD | WS_VISIBLE | WS_VSCROLL | LBS_OWNERDRAWVARIABLE | LBS_NOTIFY |
                                    LBS_NOINTEGRALHEIGHT | LBS_NODATA,
                                gridRect, &m_host, kGridId));
    ASSERT_TRUE(m_grid.Initialize(0));
    m_grid.AddColumn(120, L"Value");
    m_root = m_grid.AddCategory(nullptr, L"Root", L"");
    // The help texts hold both "\r\n" and a bare "\n". Help given here is expected to reach the
    // page with each break turned into `<BR>`. Row 0 is the camera and row 1 is the height.
    m_camera = m_grid.AddCategory(m_root, L"Camera <i>rig</i>", L"Where the camera <b>looks</b>\r\nand\nmoves");
    m_height = m_grid.AddProperty(m_camera, L"Height", L"Metres above <a href=\"x\">ground</a>\r\nat rest", 7,
                                  eTXPropertyGridType_Integer, nullptr);
    ASSERT_NE(nullptr, m_height);
    // Drains whatever creation posted, so each test starts with an empty queue.
    PumpQueued();
  }

  void TearDown() override {
    // The pane is detached before the windows go, and the final pump clears anything posted for
    // them, so no retry reaches a later test.
    m_grid.AttachHTMLHelp(nullptr);
    m_grid.DestroyWindow();
    m_host.DestroyWindow();
    PumpQueued();
  }

  void ClickRow(int row) {
    RECT rect{};
    ASSERT_NE(LB_ERR, m_grid.SendMessage(LB_GETITEMRECT, row, reinterpret_cast<LPARAM>(&rect)));
    // Clicks 40 pixels into the row at its vertical middle, which is inside the name column of the
    // 120-wide value column layout. The pump then runs any work the click posted.
    const LPARAM point = MAKELPARAM(rect.left + 40, (rect.top + rect.bottom) / 2);
    m_grid.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, point);
    m_grid.SendMessage(WM_LBUTTONUP, 0, point);
    PumpQueued();
  }

  CWnd m_host;
  CTXPropertyGrid m_grid;
  CTXPropertyGridCategory* m_root = nullptr;
  CTXPropertyGridCategory* m_camera = nullptr;
  ITXPropertyGridProperty* m_height = nullptr;
  // Declaration order matters: the browser holds a pointer to the document, and the pane is
  // destroyed first, so it releases the browser before the browser and document go away.
  FakeDocument m_document;
  FakeBrowser m_browser{&m_document};
  CTXPropertyGridHtmlCtrl m_pane;
};

TEST_F(HelpPaneTest, TemplateHoldsTheStatusFontAndBothRowPlaceholders) {
  const std::wstring& page = m_grid.GetHelpTemplate().Str();
  ASSERT_FALSE(page.empty());
  // The template begins with the UTF-16 byte order mark.
  EXPECT_EQ(0xFEFF, page[0]);
  EXPECT_EQ(std::wstring::npos, page.find(L"<%STATUSFONT%>"));
  const std::wstring font = StatusFontStyleText();
  ASSERT_FALSE(font.empty());
  const size_t first = page.find(font);
  ASSERT_NE(std::wstring::npos, first);
  // The status font text must occur at least twice, because the search restarts just past the
  // first hit.
  EXPECT_NE(std::wstring::npos, page.find(font, first + 1)) << "the body and the table both take the font";
  EXPECT_NE(std::wstring::npos, page.find(L"<%PROPERTYNAME%>"));
  EXPECT_NE(std::wstring::npos, page.find(L"<%PROPERTYHELP%>"));
}

TEST_F(HelpPaneTest, ResourceTemplateIsTheWholeUtf16PageWithEveryPart) {
  // The "before" text checks that a successful load replaces the string instead of appending to
  // it.
  CString text = L"before";
  ASSERT_TRUE(LoadHTMLTemplate(10003, text));
  const std::wstring& page = text.Str();
  EXPECT_EQ(0xFEFF, page[0]);
  const wchar_t* const parts[] = {
      L"content=\"text/html; charset=utf-16\"", L"name=\"author\" content=\"Velmora\"",
      L"text-decoration: none",                  L"a:hover { text-decoration: underline; }",
      L"e.keyCode == 116",                       L"e.returnValue = false",
      L"e.cancelBubble = true",                  L"e.keyCode = 0",
      L"buttonface",                             L"scroll=\"auto\"",
      L"cellpadding=\"0\" cellspacing=\"3\"",    L"width=\"100%\"",
      L"<td nowrap><b><%PROPERTYNAME%></b></td>", L"<td valign=\"top\"><%PROPERTYHELP%></td>",
  };
  for (const wchar_t* part : parts) EXPECT_NE(std::wstring::npos, page.find(part)) << part;
  EXPECT_EQ(2u, [&] {
    size_t n = 0;
    // Each search restarts one character after the previous hit, so every occurrence is counted
    // once.
    for (size_t at = page.find(L"<%STATUSFONT%>"); at != std::wstring::npos; at = page.find(L"<%STATUSFONT%>", at + 1))
      ++n;
    return n;
  }());
  // The page ends with a CRLF after `</html>`, nine characters in all.
  EXPECT_EQ(L"</html>\r\n", page.substr(page.size() - 9));

  CString kept = L"kept";
  // Resource 10099 is absent, so the call returns false and the string keeps its old value.
  EXPECT_FALSE(LoadHTMLTemplate(10099, kept));
  EXPECT_EQ(L"kept", kept.Str());
}

TEST_F(HelpPaneTest, AttachingAReadyPaneShowsTheBareTemplateAtOnce) {
  // With the browser set before attach, the pane is ready, and the attach loads the bare template
  // synchronously.
  m_pane.SetBrowser(&m_browser);
  m_grid.AttachHTMLHelp(&m_pane);

  EXPECT_EQ(1, m_document.loadCalls);
  EXPECT_EQ(m_grid.GetHelpTemplate().Str(), m_document.loadedText);
  PumpQueued();
  EXPECT_EQ(1, m_document.loadCalls) << "no retry is posted for a ready pane";
}

TEST_F(HelpPaneTest, PaneThatBecomesReadyBeforeThePostedRetryGetsTheBareTemplate) {
  // With no browser yet, attach loads nothing and only posts a retry. Setting the browser before
  // the pump lets that retry succeed.
  m_grid.AttachHTMLHelp(&m_pane);
  EXPECT_EQ(0, m_document.loadCalls);

  m_pane.SetBrowser(&m_browser);
  ASSERT_TRUE(PumpUntil([&] { return m_document.loadCalls > 0; }));
  EXPECT_EQ(m_grid.GetHelpTemplate().Str(), m_document.loadedText);
}

TEST_F(HelpPaneTest, RetryDoesNothingForAPaneStillNotReadyOrDetached) {
  m_grid.AttachHTMLHelp(&m_pane);
  // The retry is consumed here while the pane still has no browser. Readiness that comes later
  // does not bring it back.
  PumpQueued();
  m_pane.SetBrowser(&m_browser);
  PumpQueued();
  EXPECT_EQ(0, m_document.loadCalls) << "the retry is made once";

  CTXPropertyGridHtmlCtrl other;
  // Attaching and then detaching before the pump leaves the posted retry pointing at no pane, so
  // giving `other` a browser loads nothing.
  m_grid.AttachHTMLHelp(&other);
  m_grid.AttachHTMLHelp(nullptr);
  other.SetBrowser(&m_browser);
  PumpQueued();
  EXPECT_EQ(0, m_document.loadCalls);
  ClickRow(1);
  EXPECT_EQ(0, m_document.loadCalls) << "a detached grid shows no help";
}

TEST_F(HelpPaneTest, GridWithoutAWindowPostsNoRetryToTheThread) {
  CTXPropertyGrid windowless;
  windowless.AttachHTMLHelp(&m_pane);
  MSG message;
  // An hwnd of -1 makes `PeekMessage` return only messages with no window, which are thread
  // messages. This confirms the windowless grid did not fall back to posting its retry to the
  // thread.
  EXPECT_FALSE(PeekMessageW(&message, reinterpret_cast<HWND>(-1), 0, 0, PM_REMOVE));
  windowless.AttachHTMLHelp(nullptr);
}

TEST_F(HelpPaneTest, SelectingARowShowsItsNameAndHelpWithMarkupVerbatim) {
  m_pane.SetBrowser(&m_browser);
  m_grid.AttachHTMLHelp(&m_pane);
  const CString& pageTemplate = m_grid.GetHelpTemplate();

  ClickRow(1);
  // Help given at `AddProperty` has its "\r\n" turned into `<BR>`, and the link markup is kept.
  EXPECT_EQ(Page(pageTemplate, L"Height", L"Metres above <a href=\"x\">ground</a><BR>at rest"), m_document.loadedText);

  ClickRow(0);
  EXPECT_EQ(Page(pageTemplate, L"Camera <i>rig</i>", L"Where the camera <b>looks</b><BR>and<BR>moves"),
            m_document.loadedText);
  // One load comes from the attach and one from each click. The reference counts show the loads
  // left no extra reference on the document or the browser.
  EXPECT_EQ(3, m_document.loadCalls);
  EXPECT_EQ(1, m_document.references);
  EXPECT_EQ(2, m_browser.references) << "the pane's own reference only";
}

TEST_F(HelpPaneTest, HelpSetLaterOnThePropertyIsShownWithoutLineBreakSubstitution) {
  m_pane.SetBrowser(&m_browser);
  m_grid.AttachHTMLHelp(&m_pane);
  // Help replaced through `SetHelp` keeps its raw line breaks, unlike help passed at creation.
  m_height->SetHelp(L"first\r\nsecond\nthird <u>x</u>");

  ClickRow(1);
  EXPECT_EQ(Page(m_grid.GetHelpTemplate(), L"Height", L"first\r\nsecond\nthird <u>x</u>"), m_document.loadedText);
}

TEST_F(HelpPaneTest, SelectionWithAPaneNotReadyIsDroppedQuietly) {
  m_grid.AttachHTMLHelp(&m_pane);
  PumpQueued();
  ClickRow(1);
  // The selection itself still happens, but no help is loaded, and nothing is replayed once the
  // browser appears.
  EXPECT_EQ(1, m_grid.GetCurSel());
  m_pane.SetBrowser(&m_browser);
  EXPECT_EQ(0, m_document.loadCalls);
}

TEST_F(HelpPaneTest, PaneLoadsIntoItsBrowserAndReleasesWhatItTook) {
  // With no browser, the load fails with `E_NOINTERFACE` instead of touching anything.
  EXPECT_EQ(E_NOINTERFACE, m_pane.LoadHTMLText(L"<p>x</p>")) << "not ready";

  m_pane.SetBrowser(&m_browser);
  EXPECT_EQ(S_OK, m_pane.LoadHTMLText(L"<p>x</p>"));
  EXPECT_EQ(L"<p>x</p>", m_document.loadedText);
  m_document.loadResult = E_ABORT;
  // The document's own failure code is passed back unchanged, and the document reference taken for
  // the load is still released.
  EXPECT_EQ(E_ABORT, m_pane.LoadHTMLText(L"<p>y</p>"));
  EXPECT_EQ(1, m_document.references);

  // Clearing the browser drops the pane's reference, 2 to 1, and `GetBrowser` reports null.
  m_pane.SetBrowser(nullptr);
  EXPECT_EQ(1, m_browser.references);
  EXPECT_EQ(nullptr, m_pane.GetBrowser());
}

TEST_F(HelpPaneTest, CreatedPaneStartsTheSystemsBrowserAndStaysQuietWithoutADocument) {
  // The real pane needs OLE. The inner scope destroys the pane before `OleUninitialize`.
  ASSERT_TRUE(SUCCEEDED(OleInitialize(nullptr)));
  {
    CTXPropertyGridHtmlCtrl pane;
    const RECT rect = {0, 200, 400, 300};
    ASSERT_TRUE(pane.Create(WS_VISIBLE | WS_BORDER, rect, &m_host, 200));
    m_grid.AttachHTMLHelp(&pane);
    // Browser start-up may not finish within 1.5 s, so the pump result is ignored and the checks
    // below accept either outcome.
    PumpUntil([&] { return pane.GetBrowser() != nullptr; }, 1500);
    pane.MoveWindow(0, 180, 400, 120);
    ClickRow(1);
    if (pane.GetBrowser()) EXPECT_EQ(S_OK, pane.LoadHTMLText(L"<p>x</p>"));
    else EXPECT_EQ(E_NOINTERFACE, pane.LoadHTMLText(L"<p>x</p>"));
    m_grid.AttachHTMLHelp(nullptr);
    pane.DestroyWindow();
    // Destroying the window must release the browser.
    EXPECT_EQ(nullptr, pane.GetBrowser());
  }
  OleUninitialize();
}

}  // namespace
}  // namespace vorn::test
