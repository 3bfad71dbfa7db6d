/*
 * Exercises the file property's value editor inside a GridHost: its value text and tooltip, the
 * browse and execute buttons with their tooltips, filter and layout, and how Enter, browsing and
 * executing reach the bound CString and the host window. Shell calls are redirected through
 * TXReplaceShellCalls to ShellRecorder, so executing records the path instead of opening it.
 * Browsing runs a real open-file dialog, which OpenDialogDriver answers from a thread timer. Each
 * test installs the recorder in SetUp and restores the previous table in TearDown, and GridHost
 * builds the grid before any test body runs.
 */
#include "GridTestSupport.h"

#include "properties/CTXPropertyGridPropertyFile.h"
#include "properties/TXShellCalls.h"

#include <gtest/gtest.h>

#include <string>

using namespace editors_test;

namespace {

// Records what the execute button would hand to the shell; the shell "fails" with `result`.
struct ShellRecorder {
  // Every file name passed to Open, in call order; static because the table holds plain function
  // pointers, so SetUp empties it for each test.
  static std::vector<std::wstring> opened;
  static std::vector<UINT> beeps;
  // Value Open hands back to the editor; the tests show 42 brings no beep and 32 brings one
  // MB_ICONHAND beep.
  static INT_PTR result;
  static HINSTANCE Open(HWND, const wchar_t* file) {
    // A null file name is recorded as an empty string.
    opened.push_back(file ? file : L"");
    return reinterpret_cast<HINSTANCE>(result);
  }
  static BOOL Beep(UINT type) {
    beeps.push_back(type);
    return TRUE;
  }
};
std::vector<std::wstring> ShellRecorder::opened;
std::vector<UINT> ShellRecorder::beeps;
INT_PTR ShellRecorder::result = 42;

// Answers the open-file dialog once it shows: types `answer` as the file name and presses OK,
// or presses Cancel when `answer` is empty. Runs from a thread timer inside the dialog's loop.
struct OpenDialogDriver {
  // Empty means the dialog is cancelled.
  static std::wstring answer;
  // Set only by Tick once it has found the dialog, so a test can tell the dialog really showed and
  // was answered.
  static bool answered;
  static BOOL CALLBACK Find(HWND window, LPARAM found) {
    wchar_t cls[16] = {};
    ::GetClassNameW(window, cls, 16);
    // Matches a visible window of the standard dialog class on this thread; writing it through
    // `found` and returning FALSE ends the enumeration.
    if (::IsWindowVisible(window) && lstrcmpW(cls, L"#32770") == 0) {
      *reinterpret_cast<HWND*>(found) = window;
      return FALSE;
    }
    return TRUE;
  }
  // Runs from the thread's message loop at the period the test gives SetTimer, which includes the
  // dialog's modal loop.
  static void CALLBACK Tick(HWND, UINT, UINT_PTR id, DWORD) {
    HWND dialog = nullptr;
    ::EnumThreadWindows(::GetCurrentThreadId(), &Find, reinterpret_cast<LPARAM>(&dialog));
    // No dialog yet: the timer keeps running and the next tick tries again. Once one is found the
    // timer is killed before answering, so a dialog gets exactly one answer.
    if (!dialog) return;
    ::KillTimer(nullptr, id);
    answered = true;
    // An empty answer posts Cancel; posting rather than sending lets the dialog's own loop handle
    // it after Tick returns.
    if (answer.empty()) {
      ::PostMessageW(dialog, WM_COMMAND, IDCANCEL, 0);
      return;
    }
    const int fileNameBox = 0x47C;  // the explorer-style dialog's file name box
    ::SetDlgItemTextW(dialog, fileNameBox, answer.c_str());
    ::PostMessageW(dialog, WM_COMMAND, IDOK, 0);
  }
};
std::wstring OpenDialogDriver::answer;
bool OpenDialogDriver::answered = false;

class FileEditorTest : public testing::Test {
 protected:
  void SetUp() override {
    // The recorder's lists are static and outlive each test, so they are emptied and the result
    // reset to the value the editor treats as success.
    ShellRecorder::opened.clear();
    ShellRecorder::beeps.clear();
    ShellRecorder::result = 42;
    // Keeps the table that was active before, so TearDown can put it back.
    previous = TXReplaceShellCalls(&recorder);
  }
  void TearDown() override { TXReplaceShellCalls(previous); }

  // Looked up on the grid by the property's dialog name on every call instead of being stored.
  CTXPropertyGridPropertyFileValueDlg* Editor() {
    return dynamic_cast<CTXPropertyGridPropertyFileValueDlg*>(
        TXFindValueDialog(host.grid.GetSafeHwnd(), CTXPropertyGridPropertyFile::kDialogPropertyName));
  }
  // Delivers a BN_CLICKED notification from the execute button straight to the editor's window, as
  // the button itself would, then pumps so anything it posts is handled.
  void ClickExecute() {
    ::SendMessageW(Editor()->GetSafeHwnd(), WM_COMMAND, MAKEWPARAM(10003, BN_CLICKED),
                   reinterpret_cast<LPARAM>(Editor()->GetExecuteButton()));
    PumpPending();
  }

  // Must stay alive while installed; as a member it lives until after TearDown has restored
  // `previous`.
  const TXShellCalls recorder = {&ShellRecorder::Open, &ShellRecorder::Beep};
  const TXShellCalls* previous = nullptr;
  GridHost host;
  // Add binds this string's address, so editor commits show up here directly.
  CString path = L"C:\\Game\\Data\\Maps\\a.map";
};

TEST_F(FileEditorTest, TooltipAndValueTextGiveTheFullPath) {
  // The base path covers `path`, yet the checks below expect the full path: neither the value text
  // nor the tooltip is shortened by it.
  host.grid.SetBasePath(L"C:/Game/Data");
  ITXPropertyGridProperty* p = host.Add(eTXPropertyGridType_File, 4, nullptr, {&path});
  CString text;
  ASSERT_TRUE(p->GetValueAsString(0, text));
  EXPECT_EQ(text.Str(), path.Str());
  unsigned toolId = 10;
  text = L"";
  // The point lies outside the cell and the tooltip text is still given; toolId comes back
  // unchanged.
  EXPECT_TRUE(p->GetToolTipText(1, host.CellRect(p, 1), POINT{-100, -100}, toolId, text));
  EXPECT_EQ(text.Str(), path.Str());
  EXPECT_EQ(toolId, 10u);
}

TEST_F(FileEditorTest, EditorOffersBrowseAndExecuteWithTheDefaultFilter) {
  CString other = L"x";
  ITXPropertyGridProperty* p = host.Add(eTXPropertyGridType_File, 4, nullptr, {&path});
  // q carries its own filter in the options text; p passes null and gets the default filter.
  ITXPropertyGridProperty* q = host.Add(eTXPropertyGridType_File, 5, L"Maps (*.map)|*.map|", {&other});
  host.ClickCell(p, 1);
  ASSERT_TRUE(::IsWindowVisible(Editor()->GetSafeHwnd()));
  EXPECT_EQ(Editor()->GetFilter().Str(), L"All Files (*.*)|*.*|");
  EXPECT_EQ(Editor()->GetToolTip().GetToolCount(), 2);
  CString tip;
  Editor()->GetToolTip().GetText(tip, Editor()->GetBrowseButton());
  EXPECT_EQ(tip.Str(), L"Browse");
  Editor()->GetToolTip().GetText(tip, Editor()->GetExecuteButton());
  EXPECT_EQ(tip.Str(), L"Execute");

  // Buttons of (h - 2) pixels square at the right end, the execute button last.
  RECT client, browse, execute;
  ::GetClientRect(Editor()->GetSafeHwnd(), &client);
  ::GetWindowRect(Editor()->GetBrowseButton(), &browse);
  ::GetWindowRect(Editor()->GetExecuteButton(), &execute);
  ::MapWindowPoints(nullptr, Editor()->GetSafeHwnd(), reinterpret_cast<POINT*>(&browse), 2);
  ::MapWindowPoints(nullptr, Editor()->GetSafeHwnd(), reinterpret_cast<POINT*>(&execute), 2);
  // Worked example with a 150 by 20 client: execute starts at 131 and is 18 wide, ending at 149;
  // browse starts at 112 and ends at 130, right before execute, leaving one pixel at the right
  // edge.
  const int w = client.right, h = client.bottom;
  EXPECT_EQ(execute.left, w - h + 1);
  EXPECT_EQ(browse.left, w - 2 * h + 2);
  EXPECT_EQ(execute.right - execute.left, h - 2);

  // Activating another property's cell reuses the same editor and swaps in that property's filter.
  host.ClickCell(q, 1);
  EXPECT_EQ(Editor()->GetFilter().Str(), L"Maps (*.map)|*.map|");
}

TEST_F(FileEditorTest, ExecuteSendsTheTypedTextToTheGridsParentFirst) {
  // Bound to two value columns, so display column 2 edits the second binding.
  ITXPropertyGridProperty* p = host.Add(eTXPropertyGridType_File, 4, nullptr, {&path, &path});
  host.ClickCell(p, 2);
  ::SetWindowTextW(Editor()->GetEditWindow(), L"C:\\typed\\tool.exe");
  std::wstring received;
  // Copies the text the editor passes as lParam when the execute notification arrives.
  host.host.onMessage = [&](const RecordedMessage& m) {
    if (m.message == TXPG_PROPERTYEXECUTE) received = reinterpret_cast<const wchar_t*>(m.lParam);
  };
  // A nonzero answer from the host counts as handled, which keeps the shell call from happening.
  host.host.answer = 1;
  ClickExecute();
  EXPECT_EQ(received, L"C:\\typed\\tool.exe");
  ASSERT_EQ(host.host.Count(TXPG_PROPERTYEXECUTE), 1);
  // High word is the property id 4, low word the display column 2: (4 << 16) | 2 = 262146.
  EXPECT_EQ(host.host.messages.back().wParam, (4u << 16) | 2u) << "the active display column";
  EXPECT_TRUE(ShellRecorder::opened.empty()) << "a host that handled it keeps the shell out";
  EXPECT_EQ(path.Str(), L"C:\\Game\\Data\\Maps\\a.map") << "executing does not commit";
  EXPECT_TRUE(host.Changes().empty());
}

TEST_F(FileEditorTest, UnhandledExecuteOpensThroughTheShellAndBeepsOnFailure) {
  ITXPropertyGridProperty* p = host.Add(eTXPropertyGridType_File, 4, nullptr, {&path});
  host.ClickCell(p, 1);
  ::SetWindowTextW(Editor()->GetEditWindow(), L"readme.txt");
  // Without a host that handles the notification, the typed name goes to the shell unchanged.
  ClickExecute();
  EXPECT_EQ(ShellRecorder::opened, std::vector<std::wstring>{L"readme.txt"});
  EXPECT_TRUE(ShellRecorder::beeps.empty());

  // With 32 the editor treats the shell call as failed and beeps once with MB_ICONHAND.
  ShellRecorder::result = 32;
  ClickExecute();
  EXPECT_EQ(ShellRecorder::beeps, std::vector<UINT>{MB_ICONHAND});
}

TEST_F(FileEditorTest, BrowseCommitsTheChosenFileAndCancelChangesNothing) {
  wchar_t folder[MAX_PATH] = {};
  ::GetTempPathW(MAX_PATH, folder);
  // GetTempPathW returns the folder with a trailing backslash, so the name is appended directly;
  // the file is created so the chosen path names an existing file.
  const std::wstring chosen = std::wstring(folder) + L"vorn_browse_choice.map";
  const HANDLE file = ::CreateFileW(chosen.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
  ASSERT_NE(file, INVALID_HANDLE_VALUE);
  ::CloseHandle(file);

  ITXPropertyGridProperty* p = host.Add(eTXPropertyGridType_File, 4, L"Maps (*.map)|*.map|", {&path});
  host.ClickCell(p, 1);
  // The empty answer goes first, so the single change counted afterwards comes from the second,
  // accepted dialog.
  for (const std::wstring& answer : {std::wstring(), chosen}) {
    // The thread timer fires inside the dialog's modal loop, which the blocking send below enters
    // and leaves only once the dialog closes.
    OpenDialogDriver::answer = answer;
    OpenDialogDriver::answered = false;
    ::SetTimer(nullptr, 0, 50, &OpenDialogDriver::Tick);
    ::SendMessageW(Editor()->GetSafeHwnd(), WM_COMMAND, MAKEWPARAM(10002, BN_CLICKED),
                   reinterpret_cast<LPARAM>(Editor()->GetBrowseButton()));
    // Fails if the send returned without the dialog having been found and answered.
    EXPECT_TRUE(OpenDialogDriver::answered);
  }
  EXPECT_EQ(lstrcmpiW(path, chosen.c_str()), 0) << "stored at once";
  EXPECT_EQ(host.Changes().size(), 1u) << "the cancelled dialog changed nothing";
  EXPECT_TRUE(::IsWindowVisible(Editor()->GetSafeHwnd())) << "the editor stays open";
  ::DeleteFileW(chosen.c_str());
}

TEST_F(FileEditorTest, EnterCommitsTheTypedPath) {
  ITXPropertyGridProperty* p = host.Add(eTXPropertyGridType_File, 4, nullptr, {&path});
  host.ClickCell(p, 1);
  ::SetWindowTextW(Editor()->GetEditWindow(), L"C:\\other.txt");
  // Goes through the system input queue to the edit window that ClickCell focused; Enter commits,
  // notifies once and hides the editor.
  PressKey(VK_RETURN);
  EXPECT_EQ(path.Str(), L"C:\\other.txt");
  EXPECT_EQ(host.Changes().size(), 1u);
  EXPECT_FALSE(::IsWindowVisible(Editor()->GetSafeHwnd()));
}

}  // namespace
