/*
 * Runs the system colour chooser on the library's own template through a hook procedure, and adds
 * an alpha edit, a custom palette control with a description per entry, buttons that load and save
 * palette files, and tooltips. DoModal marks one process-wide state record as open. The hook's
 * WM_INITDIALOG then records the dialog window there, loads the profile colours and descriptions,
 * creates the tooltip and installs a thread message hook. Later messages reach the instance only
 * when they are for that recorded window. Acceptance is seen through either the OK button or the
 * registered COLOROKSTRING message; it reads the edits once and writes the profile. WM_DESTROY,
 * and DoModal once the system dialog returns, remove the tooltip and the hook.
 */
#include "TXColorDialog.h"

#include "ColourResourceIds.h"
#include "grid/TXPropertyGridModule.h"
#include "PaletteFile.h"

#include <framework/App.h>

#include <colordlg.h>
#include <commctrl.h>
#include <dlgs.h>

#include <cwchar>
#include <string>

namespace {

// State of the one open colour dialog. The hook procedures have no other way to find it.
struct OpenColorDialogState {
  // Set by DoModal before the system dialog runs and cleared after it returns; a second DoModal
  // that finds it set returns -1.
  bool open = false;
  CTXColorDialog* dialog = nullptr;
  // Recorded at WM_INITDIALOG; the hook ignores messages for any other window, and the message
  // hook does nothing while this is null.
  HWND window = nullptr;
  // Created in OnInitDialog and destroyed in OnDestroy, as is the message hook below.
  HWND toolTip = nullptr;
  HHOOK messageHook = nullptr;
  // Zero until OnInitDialog registers COLOROKSTRING; the hook tests for zero first, so no message
  // can match it before then.
  UINT colorOkMessage = 0;
  // DoModal carries this over when it resets the rest of the record, because a registered message
  // id stays the same for the whole session.
  UINT setRgbMessage = 0;  // registered once, on first use
};
OpenColorDialogState g_open;

// Profile section that holds the descriptions, one key per palette entry.
const wchar_t kProfileSection[] = L"Custom Colors";
// Filter in the CFileDialog form: pairs of label and pattern separated by '|', ended by '||'.
const wchar_t kPaletteFilter[] = L"Custom Color Palettes (*.ccp)|*.ccp|All Files (*.*)|*.*||";
const DWORD kPaletteFileFlags = OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT | OFN_EXPLORER | OFN_ENABLESIZING;

// The library's own module, whose resources the dialog uses.
HINSTANCE OwnModule() { return TXPropertyGridModule(); }

// Key for entry index: "Description" followed by the palette's own key for that index, so each
// description key follows the naming of its colour's key.
std::wstring DescriptionProfileKey(int index) { return L"Description" + PaletteColorKey(index); }

// Reads at most maxChars characters, with the 64-character buffer and its terminator as the cap,
// and parses them as base 10; empty text or text that starts with no digit gives 0. For example,
// maxChars 3 with "1234" typed reads "123".
int ReadEditInteger(HWND dialog, int id, int maxChars) {
  wchar_t text[64] = L"";
  GetDlgItemTextW(dialog, id, text, maxChars + 1 < 64 ? maxChars + 1 : 64);
  return static_cast<int>(std::wcstol(text, nullptr, 10));
}

void WriteEditInteger(HWND dialog, int id, int value) {
  wchar_t text[16];
  // Sixteen characters hold any int in decimal, with its sign and the terminator.
  std::swprintf(text, 16, L"%d", value);
  SetDlgItemTextW(dialog, id, text);
}

// The description edit's text as one line (it wraps, but a stored description is one value
// of a profile or palette file), at most 255 characters.
CString ReadDescriptionEdit(HWND dialog) {
  wchar_t text[kPaletteDescriptionMaxLength + 1] = L"";
  GetDlgItemTextW(dialog, IDC_COLOR_DESCRIPTION, text, kPaletteDescriptionMaxLength + 1);
  // The whole buffer is scanned, but the zero fill after the text is left alone, so the string
  // still ends at its first terminator.
  for (wchar_t& c : text) {
    if (c == L'\r' || c == L'\n') c = L' ';
  }
  return CString(text);
}

// For example, 300 becomes 255 and -5 becomes 0.
int ClampByte(int value) { return value < 0 ? 0 : value > 255 ? 255 : value; }

void AddToolTipTool(HWND toolTip, HWND owner, HWND tool, const wchar_t* text) {
  TOOLINFOW info = {};
  info.cbSize = TTTOOLINFOW_V2_SIZE;  // understood by every common-controls version
  // With TTF_IDISHWND, uId is the tool's window handle, so the tip covers the whole control and no
  // rectangle has to be kept up to date.
  info.uFlags = TTF_IDISHWND;
  info.hwnd = owner;
  info.uId = reinterpret_cast<UINT_PTR>(tool);
  // The cast is only there because the TOOLINFOW field is not const.
  info.lpszText = const_cast<wchar_t*>(text);
  SendMessageW(toolTip, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&info));
}

}  // namespace

// The base dialog gets only the 24 colour bits and the flags without the top bit, which keeps
// TXCC_ALPHAINIT out of the system flags. Alpha is taken from clrInit's top byte only when that
// flag is set; otherwise it is forced to 0xFF. For example, 0x80112233 gives 0xFF112233 without
// the flag and 0x80112233 with it.
CTXColorDialog::CTXColorDialog(uint32_t clrInit, DWORD dwFlags, CWnd* parent)
    : CColorDialog(clrInit & 0x00FFFFFFu, dwFlags & 0x7FFFFFFFu, parent),
      m_colorWithAlpha((dwFlags & TXCC_ALPHAINIT) ? clrInit : (clrInit | 0xFF000000u)) {
  m_cc.lpfnHook = HookProcedure;
  // With CC_ENABLETEMPLATE, CHOOSECOLOR reads the template's module from its HWND-typed hInstance
  // field, hence the cast.
  m_cc.hInstance = reinterpret_cast<HWND>(OwnModule());
  m_cc.lpTemplateName = MAKEINTRESOURCEW(IDD_TXCOLORDIALOG);
  // Carries this instance to the hook's WM_INITDIALOG, which is how the instance is found before
  // its window is recorded.
  m_cc.lCustData = reinterpret_cast<LPARAM>(this);
  m_cc.Flags |= CC_ENABLEHOOK | CC_ENABLETEMPLATE;
}

CTXColorDialog::~CTXColorDialog() {
  // The icons are loaded once in OnInitDialog and last as long as the object, across repeated
  // DoModal calls.
  if (m_loadIcon) DestroyIcon(m_loadIcon);
  if (m_saveIcon) DestroyIcon(m_saveIcon);
}

const CString& CTXColorDialog::GetDescription(int index) const {
  static const CString empty;
  // An index out of range returns a static empty string, so the caller always gets a valid
  // reference.
  return (index >= 0 && index < kPaletteEntryCount) ? m_descriptions[index] : empty;
}

HWND CTXColorDialog::GetOpenDialogWindow() { return g_open.window; }
HWND CTXColorDialog::GetOpenDialogToolTip() { return g_open.toolTip; }

// The state is filled in before the system dialog starts, so the hook can find this instance.
// OnDestroy runs again after the return, which does nothing when WM_DESTROY already ran, because
// it nulls its handles.
INT_PTR CTXColorDialog::DoModal() {
  if (g_open.open) return -1;
  g_open.open = true;
  g_open.dialog = this;
  // Reset for each run, so each run accepts at most once.
  m_accepted = false;
  const INT_PTR result = CColorDialog::DoModal();
  OnDestroy();  // in case the system dialog failed before its window existed
  const UINT setRgbMessage = g_open.setRgbMessage;
  g_open = OpenColorDialogState();
  g_open.setRgbMessage = setRgbMessage;
  return result;
}

// Without an application object nothing is read and TRUE is still returned. The shown description
// is refreshed only while this instance's window is the open one.
BOOL CTXColorDialog::LoadCustomColors() {
  CWinApp* app = FwGetApp();
  if (!app) return TRUE;
  m_palette.ReadProfileColors();
  for (int i = 0; i < kPaletteEntryCount; ++i) {
    m_descriptions[i] = app->GetProfileString(kProfileSection, DescriptionProfileKey(i).c_str(), L"");
  }
  if (g_open.window && g_open.dialog == this) ShowSelectedDescription(g_open.window);
  return TRUE;
}

BOOL CTXColorDialog::SaveCustomColors() {
  CWinApp* app = FwGetApp();
  // Mirrors LoadCustomColors: with no application object, nothing is written.
  if (!app) return TRUE;
  m_palette.WriteProfileColors();
  for (int i = 0; i < kPaletteEntryCount; ++i) {
    app->WriteProfileString(kProfileSection, DescriptionProfileKey(i).c_str(), m_descriptions[i]);
  }
  return TRUE;
}

void CTXColorDialog::SavePaletteFile() {
  // Owned by the colour dialog window, so it is modal over that window; "ccp" is added when the
  // typed name has no extension.
  CFileDialog fileDialog(FALSE, L"ccp", nullptr, kPaletteFileFlags, kPaletteFilter, g_open.window);
  if (fileDialog.DoModal() == IDOK) SavePaletteFileTo(fileDialog.GetPathName());
}

void CTXColorDialog::LoadPaletteFile() {
  // A name that does not exist would load as an all-white palette over the current one.
  CFileDialog fileDialog(TRUE, L"ccp", nullptr, kPaletteFileFlags | OFN_FILEMUSTEXIST, kPaletteFilter,
                         g_open.window);
  if (fileDialog.DoModal() == IDOK) LoadPaletteFileFrom(fileDialog.GetPathName());
}

void CTXColorDialog::SavePaletteFileTo(const wchar_t* path) {
  // The palette writes its colours first; the descriptions are then added to the same path.
  m_palette.SaveColorsToFile(path);
  // Copied into std::wstring, the type the palette-file description writer takes.
  std::wstring descriptions[kPaletteEntryCount];
  for (int i = 0; i < kPaletteEntryCount; ++i) descriptions[i] = m_descriptions[i].Str();
  WritePaletteFileDescriptions(path, descriptions);
}

void CTXColorDialog::LoadPaletteFileFrom(const wchar_t* path) {
  // A null or missing path leaves colours and descriptions as they were. LoadPaletteFile already
  // requires an existing file, so this check matters for direct callers.
  if (!path || GetFileAttributesW(path) == INVALID_FILE_ATTRIBUTES) return;
  m_palette.LoadColorsFromFile(path);
  std::wstring descriptions[kPaletteEntryCount];
  ReadPaletteFileDescriptions(path, descriptions);
  // Every description is replaced by what was read for its entry.
  for (int i = 0; i < kPaletteEntryCount; ++i) m_descriptions[i] = descriptions[i].c_str();
  if (g_open.window) ShowSelectedDescription(g_open.window);
}

void CTXColorDialog::ShowSelectedDescription(HWND dialog) {
  // m_selectedIndex stays in range because the hook accepts WM_PALETTE_SELCHANGE only for valid
  // indices.
  SetDlgItemTextW(dialog, IDC_COLOR_DESCRIPTION, m_descriptions[m_selectedIndex]);
}

uint32_t CTXColorDialog::ReadEditedColor(HWND dialog, int maxChars) const {
  // The system dialog keeps red, green and blue in range; the alpha edit only takes digits
  // but up to 999, which is clamped here as it would be when the edit loses the focus.
  const uint32_t red = ClampByte(ReadEditInteger(dialog, COLOR_RED, maxChars));
  const uint32_t green = ClampByte(ReadEditInteger(dialog, COLOR_GREEN, maxChars));
  const uint32_t blue = ClampByte(ReadEditInteger(dialog, COLOR_BLUE, maxChars));
  const uint32_t alpha = ClampByte(ReadEditInteger(dialog, IDC_ALPHA, maxChars));
  // Packed as GetColorWithAlpha documents: red 255, green 128, blue 0 and alpha 64 give
  // 0x400080FF.
  return red | green << 8 | blue << 16 | alpha << 24;
}

// A return of 0 lets the system dialog handle every message in its default way as well.
// WM_INITDIALOG brings the CHOOSECOLORW whose lCustData holds the instance. Each later message is
// handled only when it is for the recorded window.
UINT_PTR CALLBACK CTXColorDialog::HookProcedure(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_INITDIALOG) {
    auto* chooser = reinterpret_cast<CHOOSECOLORW*>(lParam);
    auto* self = reinterpret_cast<CTXColorDialog*>(chooser->lCustData);
    if (self) self->OnInitDialog(dialog);
    return 0;
  }
  CTXColorDialog* self = g_open.dialog;
  if (!self || g_open.window != dialog) return 0;

  switch (message) {
    case WM_DESTROY:
      self->OnDestroy();
      return 0;
    case WM_COMMAND:
      self->OnCommand(dialog, LOWORD(wParam), HIWORD(wParam));
      return 0;
    case WM_CTLCOLOREDIT:
      // The description edit is drawn in tooltip colours. Returning the system brush makes the
      // dialog paint the edit's background with it, and a system colour brush is not freed.
      if (reinterpret_cast<HWND>(lParam) == GetDlgItem(dialog, IDC_COLOR_DESCRIPTION)) {
        HDC dc = reinterpret_cast<HDC>(wParam);
        SetBkColor(dc, GetSysColor(COLOR_INFOBK));
        SetTextColor(dc, GetSysColor(COLOR_INFOTEXT));
        return reinterpret_cast<UINT_PTR>(GetSysColorBrush(COLOR_INFOBK));
      }
      return 0;
    case WM_PALETTE_PICKCOLOR:
      self->OnPickColor(dialog, reinterpret_cast<const uint32_t*>(lParam));
      return 0;
    case WM_PALETTE_SELCHANGE:
      // wParam is unsigned, so this one comparison also rejects negative indices that arrive as
      // large values.
      if (wParam < static_cast<WPARAM>(kPaletteEntryCount)) {
        self->m_selectedIndex = static_cast<int>(wParam);
        self->ShowSelectedDescription(dialog);
      }
      return 0;
    case WM_PALETTE_CLEARCOLOR:
      // Clearing an entry drops its description; the edit is refreshed only when that entry is the
      // selected one.
      if (wParam < static_cast<WPARAM>(kPaletteEntryCount)) {
        self->m_descriptions[wParam].Empty();
        if (static_cast<int>(wParam) == self->m_selectedIndex) self->ShowSelectedDescription(dialog);
      }
      return 0;
    default:
      if (g_open.colorOkMessage && message == g_open.colorOkMessage) self->OnAccept(dialog);
      return 0;
  }
}

// The window and the instance are recorded first, because LoadCustomColors refreshes the edit only
// when this window is the open one.
void CTXColorDialog::OnInitDialog(HWND dialog) {
  g_open.dialog = this;
  g_open.window = dialog;
  LoadCustomColors();
  m_palette.AttachToControl(IDC_CUSTOM_PALETTE, dialog);

  g_open.toolTip = CreateWindowExW(0, TOOLTIPS_CLASSW, nullptr, WS_POPUP | TTS_ALWAYSTIP, CW_USEDEFAULT,
                                   CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, dialog, nullptr,
                                   OwnModule(), nullptr);

  if (HWND description = GetDlgItem(dialog, IDC_COLOR_DESCRIPTION)) {
    RECT rect;
    GetWindowRect(description, &rect);
    MapWindowPoints(nullptr, dialog, reinterpret_cast<POINT*>(&rect), 2);
    // The edit is moved to x 9 and made 195 wide in client pixels, keeping its top and its height.
    // Mapping the rectangle's two corners from screen to client coordinates supplies those values.
    MoveWindow(description, 9, rect.top, 195, rect.bottom - rect.top, TRUE);
  }

  if (g_open.toolTip) {
    AddToolTipTool(g_open.toolTip, dialog, GetDlgItem(dialog, IDC_LOAD_PALETTE), L"Load Custom Colors");
    AddToolTipTool(g_open.toolTip, dialog, GetDlgItem(dialog, IDC_SAVE_PALETTE), L"Save Custom Colors");
  }

  // A thread message hook sees messages that the modal dialog's own loop takes, before the dialog
  // manager does; it feeds arrow keys to the palette and mouse events to the tooltip.
  g_open.messageHook = SetWindowsHookExW(WH_GETMESSAGE, GetMessageHook, nullptr, GetCurrentThreadId());

  // Centre on the parent (the desktop when there is none); size and z-order stay.
  HWND parent = GetParent(dialog);
  RECT parentRect, dialogRect;
  GetWindowRect(parent ? parent : GetDesktopWindow(), &parentRect);
  GetWindowRect(dialog, &dialogRect);
  const int width = dialogRect.right - dialogRect.left, height = dialogRect.bottom - dialogRect.top;
  // For example, a parent 1000 wide at left 100 and a dialog 400 wide give x = 100 + (1000 - 400)
  // / 2 = 400.
  SetWindowPos(dialog, nullptr, parentRect.left + (parentRect.right - parentRect.left - width) / 2,
               parentRect.top + (parentRect.bottom - parentRect.top - height) / 2, 0, 0,
               SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);

  g_open.colorOkMessage = RegisterWindowMessageW(COLOROKSTRINGW);

  // Loaded only while not yet loaded, so a later DoModal reuses them; the destructor frees them.
  if (!m_loadIcon) {
    m_loadIcon = static_cast<HICON>(LoadImageW(OwnModule(), MAKEINTRESOURCEW(IDI_LOAD_PALETTE), IMAGE_ICON, 16, 16, 0));
  }
  if (!m_saveIcon) {
    m_saveIcon = static_cast<HICON>(LoadImageW(OwnModule(), MAKEINTRESOURCEW(IDI_SAVE_PALETTE), IMAGE_ICON, 16, 16, 0));
  }
  SendDlgItemMessageW(dialog, IDC_LOAD_PALETTE, BM_SETIMAGE, IMAGE_ICON, reinterpret_cast<LPARAM>(m_loadIcon));
  SendDlgItemMessageW(dialog, IDC_SAVE_PALETTE, BM_SETIMAGE, IMAGE_ICON, reinterpret_cast<LPARAM>(m_saveIcon));

  ShowSelectedDescription(dialog);
  // What is typed beyond the stored length would be cut without notice.
  SendDlgItemMessageW(dialog, IDC_COLOR_DESCRIPTION, EM_LIMITTEXT, kPaletteDescriptionMaxLength, 0);
  // The alpha edit starts from m_colorWithAlpha's top byte, which is 255 unless TXCC_ALPHAINIT
  // supplied another value.
  WriteEditInteger(dialog, IDC_ALPHA, static_cast<int>(m_colorWithAlpha >> 24));
  // Three digits allow 0 to 999; values above 255 are clamped when the edit loses the focus or
  // when the colour is read.
  SendDlgItemMessageW(dialog, IDC_ALPHA, EM_LIMITTEXT, 3, 0);
}

// Runs from WM_DESTROY and again after DoModal; because the handles are nulled, the second call
// does nothing.
void CTXColorDialog::OnDestroy() {
  if (g_open.toolTip) DestroyWindow(g_open.toolTip);
  if (g_open.messageHook) UnhookWindowsHookEx(g_open.messageHook);
  g_open.toolTip = nullptr;
  g_open.messageHook = nullptr;
}

void CTXColorDialog::OnCommand(HWND dialog, WORD id, WORD code) {
  switch (id) {
    case IDOK:
      // Some systems tell only the owner window, not the hook, that the user accepted; the
      // OK button itself is seen here on every system.
      if (code == BN_CLICKED) OnAccept(dialog);
      break;
    case COLOR_ADD:
      // The palette's selected entry takes the typed colour, alpha included.
      if (code == BN_CLICKED) m_palette.SetSelectedColor(ReadEditedColor(dialog, 63));
      break;
    case IDC_ALPHA:
      if (code == EN_KILLFOCUS) {
        const int alpha = ReadEditInteger(dialog, IDC_ALPHA, 31);
        // Only an out-of-range value is rewritten, so a valid entry keeps the text as typed; for
        // example, 300 becomes 255.
        if (alpha != ClampByte(alpha)) WriteEditInteger(dialog, IDC_ALPHA, ClampByte(alpha));
      }
      break;
    case IDC_LOAD_PALETTE:
      if (code == BN_CLICKED) LoadPaletteFile();
      break;
    case IDC_SAVE_PALETTE:
      if (code == BN_CLICKED) SavePaletteFile();
      break;
    case IDC_COLOR_DESCRIPTION:
      // The edited text is stored under whichever entry is selected when the focus leaves.
      if (code == EN_KILLFOCUS) m_descriptions[m_selectedIndex] = ReadDescriptionEdit(dialog);
      break;
    default:
      break;
  }
}

void CTXColorDialog::OnPickColor(HWND dialog, const uint32_t* color) {
  // Registered on first use and then kept across dialogs by DoModal; SETRGBSTRING sets the system
  // dialog's current colour to a 24-bit value.
  if (!g_open.setRgbMessage) g_open.setRgbMessage = RegisterWindowMessageW(SETRGBSTRINGW);
  if (!color) return;
  const uint32_t rgb = *color & 0x00FFFFFFu;
  SendMessageW(dialog, g_open.setRgbMessage, 0, rgb);
  // Where the system dialog ignores that message, its red, green and blue edits still drive
  // it: each edit it sees change updates its current colour.
  const int parts[3] = {COLOR_RED, COLOR_GREEN, COLOR_BLUE};
  for (int i = 0; i < 3; ++i) {
    // Entry i takes byte i: red from bits 0-7, green from 8-15 and blue from 16-23.
    const int wanted = static_cast<int>((rgb >> (8 * i)) & 0xFF);
    // Only an edit whose value differs is rewritten.
    if (ReadEditInteger(dialog, parts[i], 30) != wanted) WriteEditInteger(dialog, parts[i], wanted);
  }
  WriteEditInteger(dialog, IDC_ALPHA, static_cast<int>(*color >> 24));
}

void CTXColorDialog::OnAccept(HWND dialog) {
  // The OK click and COLOROKSTRING can both arrive for one acceptance; m_accepted makes the second
  // one do nothing.
  if (m_accepted) return;
  m_accepted = true;
  // Enter in the description edit accepts without the edit losing the focus first.
  m_descriptions[m_selectedIndex] = ReadDescriptionEdit(dialog);
  m_colorWithAlpha = ReadEditedColor(dialog, 30);
  // The profile is written on every acceptance, with the descriptions just read.
  SaveCustomColors();
}

LRESULT CALLBACK CTXColorDialog::GetMessageHook(int code, WPARAM wParam, LPARAM lParam) {
  // Only messages taken off the queue: a peek that leaves one there would relay it twice.
  if (code == HC_ACTION && wParam == PM_REMOVE && g_open.window) {
    const MSG* message = reinterpret_cast<const MSG*>(lParam);
    // Only messages for the dialog's child controls are considered.
    if (message->hwnd && IsChild(g_open.window, message->hwnd)) {
      HWND palette = GetDlgItem(g_open.window, IDC_CUSTOM_PALETTE);
      // The arrow keys form the range VK_LEFT to VK_DOWN. The message is still dispatched as usual
      // after it has been sent to the palette.
      if (message->message == WM_KEYDOWN && message->wParam >= VK_LEFT && message->wParam <= VK_DOWN &&
          palette && GetFocus() == palette) {
        // The dialog manager would turn arrows into focus moves; the palette needs them.
        SendMessageW(palette, WM_KEYDOWN, message->wParam, message->lParam);
      }
      switch (message->message) {
        case WM_MOUSEMOVE:
        case WM_LBUTTONDOWN:
        case WM_LBUTTONUP:
        case WM_RBUTTONDOWN:
        case WM_RBUTTONUP:
          if (g_open.toolTip) {
            // Copied because the hook's message is const, while TTM_RELAYEVENT takes a pointer to
            // a writable MSG.
            MSG copy = *message;
            SendMessageW(g_open.toolTip, TTM_RELAYEVENT, 0, reinterpret_cast<LPARAM>(&copy));
          }
          break;
        default:
          break;
      }
    }
  }
  // Every message, handled or not, goes on down the hook chain.
  return CallNextHookEx(nullptr, code, wParam, lParam);
}
