/*
 * Implements the drop-down choice list as a pop-up dialog. Open destroys any earlier list, stores
 * the owner, the choices, the target rectangle and the current text, sets the drop-shadow class
 * style through a hidden helper dialog, and then creates the list. OnInitDialog turns it into an
 * owned pop-up, fills and sizes the list box, slides it into view and installs thread hooks that
 * close it on an outside click or an activation. Choices and closings go to the owner as
 * TXPG_DROPLIST_DONE and TXPG_DROPLIST_CLOSED. Close hides the window and posts its destruction,
 * and WM_DESTROY removes the hooks, restores the class style and frees the frame brush.
 */
#include "properties/CTXPropertyGridPropertyEnumDroplistDlg.h"

#include "EditorsResourceIds.h"
#include "grid/TXColorHelpers.h"
#include "grid/TXPropertyGridModule.h"
#include "properties/TXEditorMessages.h"
#include "properties/TXThreadHookRegistry.h"

#include <algorithm>

namespace {

const DWORD kEdgeExStyles = WS_EX_CLIENTEDGE | WS_EX_STATICEDGE | WS_EX_WINDOWEDGE;  // 0x00020300

int Width(const RECT& r) {
  return r.right - r.left;
}
int Height(const RECT& r) {
  return r.bottom - r.top;
}

}  // namespace

CHiddenDlg::CHiddenDlg() : CDialog(IDD_TXPG_DROPLIST_SHADOW) {}

CTXPropertyGridPropertyEnumDroplistDlg::CTXPropertyGridPropertyEnumDroplistDlg() : CDialog(IDD_TXPG_DROPLIST) {}

CTXPropertyGridPropertyEnumDroplistDlg::~CTXPropertyGridPropertyEnumDroplistDlg() {
  // Destroying the window here runs OnDestroy, which removes the hooks whose context is this
  // object before the object goes away.
  DestroyNow();
}

void CTXPropertyGridPropertyEnumDroplistDlg::DestroyNow() {
  if (m_hWnd) DestroyWindow();  // WM_DESTROY undoes everything Open did
  if (shadowHelper.GetSafeHwnd()) shadowHelper.DestroyWindow();
}

bool CTXPropertyGridPropertyEnumDroplistDlg::Open(HWND ownerWindow, const std::vector<std::wstring>* choiceList,
                                                  const RECT& requestedRect, const wchar_t* currentText) {
  // A second Open first tears down the previous list and its shadow helper.
  DestroyNow();
  owner = ownerWindow;
  choices = choiceList;
  requested = requestedRect;
  // A null currentText becomes empty text.
  text = currentText ? currentText : L"";

  CResourceSourceScope resources(TXPropertyGridModule());
  // The drop shadow is a class style: set it on the system dialog class through the hidden
  // dialog before the list (a dialog of the same class) is created; restored on destruction.
  if (shadowHelper.Create(IDD_TXPG_DROPLIST_SHADOW, owner)) {
    // The old class style is kept so that OnDestroy can put it back.
    savedClassStyle = ::GetClassLongPtrW(shadowHelper.GetSafeHwnd(), GCL_STYLE);
    ::SetClassLongPtrW(shadowHelper.GetSafeHwnd(), GCL_STYLE, savedClassStyle | CS_DROPSHADOW);
  }
  if (!Create(IDD_TXPG_DROPLIST, owner)) {
    DestroyNow();
    return false;
  }
  return true;
}

void CTXPropertyGridPropertyEnumDroplistDlg::Close() {
  // The flag is cleared first, so the hooks that fire while the window hides see the list as
  // closed and do not call Close again.
  state &= ~kOpen;
  if (!m_hWnd) return;
  ShowWindow(SW_HIDE);
  if (owner) ::SendMessageW(owner, TXPG_DROPLIST_CLOSED, 0, 0);
  // Destruction is posted rather than done here, because Close runs inside this window's own
  // message handling and inside hooks. m_hWnd is checked again after the owner has handled the
  // closed notification.
  if (m_hWnd) PostMessage(TXPG_DROPLIST_DESTROY);
}

BOOL CTXPropertyGridPropertyEnumDroplistDlg::OnInitDialog() {
  CDialog::OnInitDialog();
  DetachFromOwner();
  // Any 3-D edge is replaced by a plain border, which OnNcPaint then paints itself.
  if (GetExStyle() & kEdgeExStyles) ModifyStyle(0, WS_BORDER, SWP_FRAMECHANGED);
  ModifyStyleEx(kEdgeExStyles, 0, SWP_FRAMECHANGED);

  list.SubclassList(IDC_TXPG_DROPLIST_LIST, GetSafeHwnd());
  sizeGrip.SubclassDlgItem(IDC_TXPG_DROPLIST_GRIP, GetSafeHwnd());
  // The dialog manager gives a bordered list box the sunken 2-pixel edge; the fitted height
  // counts on the plain 1-pixel border, or the last row would be cut off.
  if (list.GetSafeHwnd() && (list.GetExStyle() & kEdgeExStyles)) {
    list.ModifyStyleEx(kEdgeExStyles, 0);
    list.ModifyStyle(0, WS_BORDER, SWP_FRAMECHANGED);
  }
  if (sizeGrip.GetSafeHwnd()) sizeGrip.ModifyStyle(0, WS_CLIPSIBLINGS);
  if (list.GetSafeHwnd()) list.ModifyStyle(0, WS_CLIPSIBLINGS);

  // The brush for the border band is a lightened highlight colour; OnDestroy frees it.
  frameBrush = ::CreateSolidBrush(LightenColor(200, ::GetSysColor(COLOR_HIGHLIGHT)));
  FillList();
  ShowList();
  Layout();

  // The hooks take this object as their context, and OnDestroy removes them with the same pairs.
  TXThreadHookRegistry::Instance().AddMouse(&CloseOnOutsideClick, this);
  TXThreadHookRegistry::Instance().AddCallWndProc(&CloseOnActivation, this);

  // Preselects the entry equal to the current text. With no exact match FindStringExact returns
  // LB_ERR, which leaves nothing selected.
  list.SetCurSel(list.FindStringExact(-1, text.c_str()));
  return FALSE;  // the focus is already on the list box
}

void CTXPropertyGridPropertyEnumDroplistDlg::DetachFromOwner() {
  // A top-level pop-up in screen coordinates, owned by the owner's top-level window so that it
  // stays above it (a child style would keep it from being activated).
  ModifyStyle(WS_CHILD, WS_POPUP);
  SetParent(nullptr);
  if (owner) ::SetWindowLongPtrW(m_hWnd, GWLP_HWNDPARENT, reinterpret_cast<LONG_PTR>(::GetAncestor(owner, GA_ROOT)));
}

void CTXPropertyGridPropertyEnumDroplistDlg::FillList() {
  list.ResetContent();
  if (!choices) {
    // A null choice list still shows one placeholder row.
    list.AddString(L"[none]");
    return;
  }
  for (const std::wstring& choice : *choices) list.AddString(choice.c_str());
}

std::wstring CTXPropertyGridPropertyEnumDroplistDlg::ItemText(int index) const {
  CString item;
  if (list.GetText(index, item) == LB_ERR) return std::wstring();
  // A failed GetText gives an empty string.
  return item.Str();
}

void CTXPropertyGridPropertyEnumDroplistDlg::ShowList() {
  // Sizing and sliding happen once; a list that is already visible keeps its size.
  if (IsWindowVisible()) return;
  int height = Height(requested) + 3;

  // The widest entry, measured in the status-bar font.
  int widest = 0;
  NONCLIENTMETRICSW metrics = {};
  metrics.cbSize = sizeof(metrics);
  ::SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof(metrics), &metrics, 0);
  const HFONT font = ::CreateFontIndirectW(&metrics.lfStatusFont);
  const HDC dc = list.GetDC();
  const HGDIOBJ previousFont = ::SelectObject(dc, font);
  const int count = list.GetCount();
  for (int i = 0; i < count; ++i) {
    const std::wstring item = ItemText(i);
    SIZE extent = {0, 0};
    ::GetTextExtentPoint32W(dc, item.c_str(), static_cast<int>(item.size()), &extent);
    widest = std::max(widest, static_cast<int>(extent.cx));
  }
  ::SelectObject(dc, previousFont);
  list.ReleaseDC(dc);
  ::DeleteObject(font);

  // A short list shrinks to its rows.
  RECT lastItem = {};
  // A short list shrinks to its last row's bottom plus 4. For example, with a 100-pixel request
  // the height starts at 103, and three 16-pixel rows bring it down to 52; a list whose last row
  // ends below 99 keeps 103.
  if (count > 0 && list.GetItemRect(count - 1, &lastItem) != LB_ERR && height >= lastItem.bottom + 4)
    height = lastItem.bottom + 4;
  // The width is the larger of the widest text plus the scroll bar plus 6 and the requested width,
  // plus 1. For example, text 120 wide and a 17-pixel scroll bar give 143 against a requested 101,
  // so the width is 144.
  const int width = std::max(widest + ::GetSystemMetrics(SM_CXVSCROLL) + 6, static_cast<int>(Width(requested))) + 1;

  // The window is placed one pixel up and left of the requested rectangle and made topmost without
  // activation; AnimateWindow then activates it.
  SetWindowPos(HWND_TOPMOST, requested.left - 1, requested.top - 1, width, height, SWP_NOACTIVATE);
  // If the slide animation fails, the window is shown without it.
  if (!::AnimateWindow(m_hWnd, kSlideMilliseconds, AW_SLIDE | AW_VER_POSITIVE | AW_ACTIVATE)) ShowWindow(SW_SHOW);
  list.Invalidate();
  list.SetFocus();
  state |= kOpen;
}

void CTXPropertyGridPropertyEnumDroplistDlg::Layout() {
  if (!list.GetSafeHwnd()) return;
  RECT client;
  GetClientRect(&client);
  // The list box fills the client area.
  list.MoveWindow(0, 0, Width(client), Height(client));
  // The list box keeps whole rows; the window follows its height.
  RECT listRect, windowRect;
  list.GetWindowRect(&listRect);
  GetWindowRect(&windowRect);
  // The +2 covers the 1-pixel border on each side; for example, a list box trimmed to 96 makes the
  // window 98 tall.
  if (Height(windowRect) != Height(listRect) + 2)
    SetWindowPos(nullptr, 0, 0, Width(windowRect), Height(listRect) + 2, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void CTXPropertyGridPropertyEnumDroplistDlg::OnNcPaint() {
  if (!(GetStyle() & WS_BORDER)) return;
  RECT window;
  GetWindowRect(&window);
  RECT client;
  GetClientRect(&client);
  ClientToScreen(&client);
  ::OffsetRect(&client, -window.left, -window.top);
  ::OffsetRect(&window, -window.left, -window.top);

  const HDC dc = ::GetWindowDC(m_hWnd);
  ::ExcludeClipRect(dc, client.left, client.top, client.right, client.bottom);
  ::FillRect(dc, &window, frameBrush);
  ::FrameRect(dc, &window, ::GetSysColorBrush(COLOR_HIGHLIGHT));
  ::ReleaseDC(m_hWnd, dc);
}

void CTXPropertyGridPropertyEnumDroplistDlg::OnSizing(WPARAM edge, RECT* rect) {
  // The opposite edge stays fixed. Dragging the left edge narrower than kMinTrackWidth sets left
  // to right - kMinTrackWidth, and any other edge sets right instead; the height works the same
  // way.
  if (Width(*rect) < kMinTrackWidth) {
    if (edge == WMSZ_LEFT || edge == WMSZ_TOPLEFT || edge == WMSZ_BOTTOMLEFT)
      rect->left = rect->right - kMinTrackWidth;
    else
      rect->right = rect->left + kMinTrackWidth;
  }
  if (Height(*rect) < kMinTrackHeight) {
    if (edge == WMSZ_TOP || edge == WMSZ_TOPLEFT || edge == WMSZ_TOPRIGHT)
      rect->top = rect->bottom - kMinTrackHeight;
    else
      rect->bottom = rect->top + kMinTrackHeight;
  }
}

LRESULT CTXPropertyGridPropertyEnumDroplistDlg::OnChoiceDone(WPARAM how) {
  const int selected = list.GetCurSel();
  // A how of 0 takes the selected entry's text; any other value leaves text as it was.
  if (how == 0 && selected != LB_ERR) text = ItemText(selected);
  const HWND notify = owner;
  // Close first notifies the owner with TXPG_DROPLIST_CLOSED, so the owner gets the done message
  // after that notification.
  Close();
  // An accept with nothing selected sends no done message, while a cancel always sends one.
  if (notify && (selected != LB_ERR || how != 0)) ::SendMessageW(notify, TXPG_DROPLIST_DONE, how, 0);
  return 0;
}

LRESULT CTXPropertyGridPropertyEnumDroplistDlg::OnEditKey(WPARAM key, LPARAM lParam) {
  const int selected = list.GetCurSel();
  // Enter on a visible list with a selection accepts it and returns 1. Every other key forwarded
  // from the edit goes to the list box as WM_KEYDOWN, so the edit's keys move the list's
  // selection.
  if (key == VK_RETURN && list.IsWindowVisible() && selected != LB_ERR) {
    text = ItemText(selected);
    const HWND notify = owner;
    Close();
    if (notify) ::SendMessageW(notify, TXPG_DROPLIST_DONE, 0, 0);
    return 1;
  }
  return list.SendMessage(WM_KEYDOWN, key, lParam);
}

void CTXPropertyGridPropertyEnumDroplistDlg::OnDestroy() {
  TXThreadHookRegistry::Instance().RemoveMouse(&CloseOnOutsideClick, this);
  TXThreadHookRegistry::Instance().RemoveCallWndProc(&CloseOnActivation, this);
  if (shadowHelper.GetSafeHwnd()) {
    ::SetClassLongPtrW(shadowHelper.GetSafeHwnd(), GCL_STYLE, savedClassStyle);
    shadowHelper.DestroyWindow();
  }
  if (frameBrush) {
    ::DeleteObject(frameBrush);
    frameBrush = nullptr;
  }
  // Clearing state marks the list as closed for a later Open.
  state = 0;
}

LRESULT CTXPropertyGridPropertyEnumDroplistDlg::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case TXPG_DROPLIST_DONE:
      return OnChoiceDone(wParam);
    case TXPG_DROPEDIT_KEY:
      return OnEditKey(wParam, lParam);
    case TXPG_DROPEDIT_WHEEL:
    case WM_MOUSEWHEEL:
      // Wheel turns reach the list box whether they arrive here or are forwarded by the editor.
      return list.SendMessage(WM_MOUSEWHEEL, wParam, lParam);
    case TXPG_DROPLIST_DESTROY:
      // The destruction posted by Close arrives here.
      DestroyWindow();
      return 0;
    case WM_SIZING:
      OnSizing(wParam, reinterpret_cast<RECT*>(lParam));
      return TRUE;
    case WM_NCPAINT:
      OnNcPaint();
      return 0;
    case WM_SETCURSOR:
      if (LOWORD(lParam) == HTCAPTION) {
        ::SetCursor(::LoadCursorW(nullptr, IDC_SIZEALL));
        return TRUE;
      }
      break;
    case WM_CTLCOLORLISTBOX:
    case WM_CTLCOLORSCROLLBAR:
    case WM_CTLCOLORSTATIC:
    case WM_CTLCOLORDLG:
      // Child controls are painted on the window colour.
      ::SetBkColor(reinterpret_cast<HDC>(wParam), ::GetSysColor(COLOR_WINDOW));
      return reinterpret_cast<LRESULT>(::GetSysColorBrush(COLOR_WINDOW));
    case WM_DESTROY:
      OnDestroy();
      break;
    default:
      break;
  }
  // For WM_DESTROY the base runs after OnDestroy, and Layout follows the base's handling of
  // WM_SIZE.
  const LRESULT result = CDialog::WindowProc(message, wParam, lParam);
  if (message == WM_SIZE) Layout();
  return result;
}

bool CTXPropertyGridPropertyEnumDroplistDlg::CloseOnOutsideClick(int, WPARAM message, LPARAM lParam, void* context) {
  auto* self = static_cast<CTXPropertyGridPropertyEnumDroplistDlg*>(context);
  switch (message) {
    // Mouse moves and wheel turns never close the list; any other mouse message aimed outside the
    // list and its children does.
    case WM_MOUSEMOVE:
    case WM_NCMOUSEMOVE:
    case WM_MOUSEWHEEL:
    case WM_MOUSEHWHEEL:
      return false;
    default:
      break;
  }
  const HWND target = reinterpret_cast<const MOUSEHOOKSTRUCT*>(lParam)->hwnd;
  if (self->IsOpen() && target != self->m_hWnd && !::IsChild(self->m_hWnd, target)) self->Close();
  return false;
}

bool CTXPropertyGridPropertyEnumDroplistDlg::CloseOnActivation(int, WPARAM, LPARAM lParam, void* context) {
  auto* self = static_cast<CTXPropertyGridPropertyEnumDroplistDlg*>(context);
  // Hiding the list activates another window: a closed list does not close again.
  if (reinterpret_cast<const CWPSTRUCT*>(lParam)->message == WM_ACTIVATE && self->IsOpen()) self->Close();
  return false;
}
