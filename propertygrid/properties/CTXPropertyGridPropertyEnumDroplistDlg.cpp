#include "CTXPropertyGridPropertyEnumDroplistDlg.h"

#include "../resources/EditorsResourceIds.h"
#include "TXEditorMessages.h"
#include "TXThreadHookRegistry.h"

#include <algorithm>

namespace {

const DWORD kEdgeExStyles = WS_EX_CLIENTEDGE | WS_EX_STATICEDGE | WS_EX_WINDOWEDGE; // 0x00020300

// The module that holds this code and its dialog templates.
HINSTANCE ThisModule()
{
    HMODULE module = nullptr;
    GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                       reinterpret_cast<LPCWSTR>(&ThisModule), &module);
    return module;
}

COLORREF Lighten(int amount, COLORREF colour)
{
    const auto channel = [amount](int c) { return c + MulDiv(255 - c, amount, 255); };
    return RGB(channel(GetRValue(colour)), channel(GetGValue(colour)), channel(GetBValue(colour)));
}

std::wstring ListItemText(HWND list, int index)
{
    const LRESULT length = SendMessageW(list, LB_GETTEXTLEN, index, 0);
    if (length == LB_ERR)
        return std::wstring();
    std::wstring itemText(static_cast<size_t>(length) + 1, L'\0');
    SendMessageW(list, LB_GETTEXT, index, reinterpret_cast<LPARAM>(&itemText[0]));
    itemText.resize(static_cast<size_t>(length));
    return itemText;
}

int Width(const RECT& r) { return r.right - r.left; }
int Height(const RECT& r) { return r.bottom - r.top; }

} // namespace

CTXPropertyGridPropertyEnumDroplistDlg::~CTXPropertyGridPropertyEnumDroplistDlg()
{
    DestroyWindowNow();
}

void CTXPropertyGridPropertyEnumDroplistDlg::DestroyWindowNow()
{
    if (m_hWnd)
        DestroyWindow(m_hWnd); // WM_DESTROY undoes everything Open did
    if (shadowHelper) {
        DestroyWindow(shadowHelper);
        shadowHelper = nullptr;
    }
}

bool CTXPropertyGridPropertyEnumDroplistDlg::Open(HWND ownerWindow, const std::vector<std::wstring>* choiceList,
                                                  const RECT& requestedRect, const wchar_t* currentText)
{
    DestroyWindowNow();
    owner = ownerWindow;
    choices = choiceList;
    requested = requestedRect;
    text = currentText ? currentText : L"";

    // The drop shadow is a class style: set it on the system dialog class through a hidden
    // dialog before the list (a dialog of the same class) is created, restore it on destruction.
    const HINSTANCE module = ThisModule();
    shadowHelper = CreateDialogParamW(module, MAKEINTRESOURCEW(IDD_TXPG_DROPLIST_SHADOW), owner, &HiddenDialogProc, 0);
    if (shadowHelper) {
        savedClassStyle = static_cast<DWORD>(GetClassLongPtrW(shadowHelper, GCL_STYLE));
        SetClassLongPtrW(shadowHelper, GCL_STYLE, savedClassStyle | CS_DROPSHADOW);
    }
    CreateDialogParamW(module, MAKEINTRESOURCEW(IDD_TXPG_DROPLIST), owner, &DialogProc, reinterpret_cast<LPARAM>(this));
    if (!m_hWnd) {
        DestroyWindowNow();
        return false;
    }
    return true;
}

void CTXPropertyGridPropertyEnumDroplistDlg::Close()
{
    state &= ~kOpen;
    if (!m_hWnd)
        return;
    ShowWindow(m_hWnd, SW_HIDE);
    if (owner)
        SendMessageW(owner, TXPG_DROPLIST_CLOSED, 0, 0);
    if (m_hWnd)
        PostMessageW(m_hWnd, TXPG_DROPLIST_DESTROY, 0, 0);
}

INT_PTR CALLBACK CTXPropertyGridPropertyEnumDroplistDlg::HiddenDialogProc(HWND, UINT message, WPARAM, LPARAM)
{
    return message == WM_INITDIALOG ? TRUE : FALSE;
}

INT_PTR CALLBACK CTXPropertyGridPropertyEnumDroplistDlg::DialogProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_INITDIALOG) {
        auto* self = reinterpret_cast<CTXPropertyGridPropertyEnumDroplistDlg*>(lParam);
        SetWindowLongPtrW(hwnd, DWLP_USER, lParam);
        self->m_hWnd = hwnd;
        return self->OnInitDialog();
    }
    auto* self = reinterpret_cast<CTXPropertyGridPropertyEnumDroplistDlg*>(GetWindowLongPtrW(hwnd, DWLP_USER));
    if (!self)
        return FALSE;
    if (message == WM_NCDESTROY) {
        self->m_hWnd = nullptr;
        SetWindowLongPtrW(hwnd, DWLP_USER, 0);
        return FALSE;
    }
    return self->HandleMessage(message, wParam, lParam);
}

INT_PTR CTXPropertyGridPropertyEnumDroplistDlg::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    // Dialog procedures return results through DWLP_MSGRESULT.
    const auto result = [this](LRESULT value) {
        SetWindowLongPtrW(m_hWnd, DWLP_MSGRESULT, value);
        return TRUE;
    };
    switch (message) {
    case TXPG_DROPLIST_DONE:
        return result(OnChoiceDone(wParam));
    case TXPG_DROPEDIT_KEY:
        return result(OnEditKey(wParam, lParam));
    case TXPG_DROPEDIT_WHEEL:
    case WM_MOUSEWHEEL:
        return result(SendMessageW(list.GetSafeHwnd(), WM_MOUSEWHEEL, wParam, lParam));
    case TXPG_DROPLIST_DESTROY:
        DestroyWindow(m_hWnd);
        return TRUE;
    case WM_SIZE:
        Layout();
        return TRUE;
    case WM_SIZING:
        OnSizing(wParam, reinterpret_cast<RECT*>(lParam));
        return result(TRUE);
    case WM_NCPAINT:
        OnNcPaint();
        return result(0);
    case WM_SETCURSOR:
        if (LOWORD(lParam) == HTCAPTION) {
            SetCursor(LoadCursorW(nullptr, IDC_SIZEALL));
            return result(TRUE);
        }
        return FALSE;
    case WM_CTLCOLORLISTBOX:
    case WM_CTLCOLORSCROLLBAR:
    case WM_CTLCOLORSTATIC:
    case WM_CTLCOLORDLG:
        SetBkColor(reinterpret_cast<HDC>(wParam), GetSysColor(COLOR_WINDOW));
        return reinterpret_cast<INT_PTR>(GetSysColorBrush(COLOR_WINDOW));
    case WM_COMMAND:
        // Enter and Esc belong to the list box; OK and Cancel of the dialog manager do nothing.
        return LOWORD(wParam) == IDOK || LOWORD(wParam) == IDCANCEL;
    case WM_DESTROY:
        OnDestroy();
        return FALSE;
    default:
        return FALSE;
    }
}

BOOL CTXPropertyGridPropertyEnumDroplistDlg::OnInitDialog()
{
    // Leave the owner's window tree: a top-level pop-up in screen coordinates, owned by the
    // owner's top-level window so that it stays above it.
    const LONG_PTR style = GetWindowLongPtrW(m_hWnd, GWL_STYLE);
    SetWindowLongPtrW(m_hWnd, GWL_STYLE, (style & ~static_cast<LONG_PTR>(WS_CHILD)) | WS_POPUP);
    SetParent(m_hWnd, nullptr);
    if (owner)
        SetWindowLongPtrW(m_hWnd, GWLP_HWNDPARENT, reinterpret_cast<LONG_PTR>(GetAncestor(owner, GA_ROOT)));

    const LONG_PTR exStyle = GetWindowLongPtrW(m_hWnd, GWL_EXSTYLE);
    if (exStyle & kEdgeExStyles)
        SetWindowLongPtrW(m_hWnd, GWL_STYLE, GetWindowLongPtrW(m_hWnd, GWL_STYLE) | WS_BORDER);
    SetWindowLongPtrW(m_hWnd, GWL_EXSTYLE, exStyle & ~static_cast<LONG_PTR>(kEdgeExStyles));
    SetWindowPos(m_hWnd, nullptr, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);

    list.Attach(GetDlgItem(m_hWnd, IDC_TXPG_DROPLIST_LIST));
    // The dialog manager gives a bordered list box the sunken 2-pixel edge; the fitted height
    // below counts on the plain 1-pixel border, or the last row would be cut off.
    if (const HWND listBox = list.GetSafeHwnd()) {
        const LONG_PTR listExStyle = GetWindowLongPtrW(listBox, GWL_EXSTYLE);
        if (listExStyle & kEdgeExStyles) {
            SetWindowLongPtrW(listBox, GWL_EXSTYLE, listExStyle & ~static_cast<LONG_PTR>(kEdgeExStyles));
            SetWindowLongPtrW(listBox, GWL_STYLE, GetWindowLongPtrW(listBox, GWL_STYLE) | WS_BORDER);
            SetWindowPos(listBox, nullptr, 0, 0, 0, 0,
                         SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
        }
    }
    sizeGrip = GetDlgItem(m_hWnd, IDC_TXPG_DROPLIST_GRIP);
    for (HWND child : {sizeGrip, list.GetSafeHwnd()}) {
        if (child)
            SetWindowLongPtrW(child, GWL_STYLE, GetWindowLongPtrW(child, GWL_STYLE) | WS_CLIPSIBLINGS);
    }

    frameBrush = CreateSolidBrush(Lighten(200, GetSysColor(COLOR_HIGHLIGHT)));

    const HWND listBox = list.GetSafeHwnd();
    SendMessageW(listBox, LB_RESETCONTENT, 0, 0);
    if (!choices) {
        SendMessageW(listBox, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(L"[none]"));
    } else {
        for (const std::wstring& choice : *choices)
            SendMessageW(listBox, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(choice.c_str()));
    }

    ShowList();
    Layout();

    TXThreadHookRegistry::Instance().AddMouse(&CloseOnOutsideClick, this);
    TXThreadHookRegistry::Instance().AddCallWndProc(&CloseOnActivation, this);

    const LRESULT match = SendMessageW(listBox, LB_FINDSTRINGEXACT, static_cast<WPARAM>(-1),
                                       reinterpret_cast<LPARAM>(text.c_str()));
    SendMessageW(listBox, LB_SETCURSEL, match == LB_ERR ? static_cast<WPARAM>(-1) : static_cast<WPARAM>(match), 0);
    return FALSE; // the focus is already on the list box
}

void CTXPropertyGridPropertyEnumDroplistDlg::ShowList()
{
    if (IsWindowVisible(m_hWnd))
        return;
    const HWND listBox = list.GetSafeHwnd();
    int height = Height(requested) + 3;

    // The widest entry, measured in the status-bar font.
    int widest = 0;
    NONCLIENTMETRICSW metrics = {};
    metrics.cbSize = sizeof(metrics);
    SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof(metrics), &metrics, 0);
    const HFONT font = CreateFontIndirectW(&metrics.lfStatusFont);
    const HDC dc = GetDC(listBox);
    const HGDIOBJ previousFont = SelectObject(dc, font);
    const int count = static_cast<int>(SendMessageW(listBox, LB_GETCOUNT, 0, 0));
    for (int i = 0; i < count; ++i) {
        const std::wstring item = ListItemText(listBox, i);
        SIZE extent = {0, 0};
        GetTextExtentPoint32W(dc, item.c_str(), static_cast<int>(item.size()), &extent);
        widest = std::max(widest, static_cast<int>(extent.cx));
    }
    SelectObject(dc, previousFont);
    ReleaseDC(listBox, dc);
    DeleteObject(font);

    // A short list shrinks to its rows.
    RECT lastItem = {};
    if (count > 0 && SendMessageW(listBox, LB_GETITEMRECT, count - 1, reinterpret_cast<LPARAM>(&lastItem)) != LB_ERR &&
        height >= lastItem.bottom + 4)
        height = lastItem.bottom + 4;
    const int width = std::max(widest + GetSystemMetrics(SM_CXVSCROLL) + 6, static_cast<int>(Width(requested))) + 1;

    SetWindowPos(m_hWnd, HWND_TOPMOST, requested.left - 1, requested.top - 1, width, height, SWP_NOACTIVATE);
    if (!AnimateWindow(m_hWnd, kSlideMilliseconds, AW_SLIDE | AW_VER_POSITIVE | AW_ACTIVATE))
        ShowWindow(m_hWnd, SW_SHOW);
    InvalidateRect(listBox, nullptr, TRUE);
    SetFocus(listBox);
    state |= kOpen;
}

void CTXPropertyGridPropertyEnumDroplistDlg::Layout()
{
    const HWND listBox = list.GetSafeHwnd();
    if (!listBox)
        return;
    RECT client;
    GetClientRect(m_hWnd, &client);
    MoveWindow(listBox, 0, 0, Width(client), Height(client), TRUE);
    // The list box keeps whole rows; the window follows its height.
    RECT listRect, windowRect;
    GetWindowRect(listBox, &listRect);
    GetWindowRect(m_hWnd, &windowRect);
    if (Height(windowRect) != Height(listRect) + 2)
        SetWindowPos(m_hWnd, nullptr, 0, 0, Width(windowRect), Height(listRect) + 2,
                     SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void CTXPropertyGridPropertyEnumDroplistDlg::OnNcPaint()
{
    if (!(GetWindowLongPtrW(m_hWnd, GWL_STYLE) & WS_BORDER))
        return;
    RECT window;
    GetWindowRect(m_hWnd, &window);
    RECT client;
    GetClientRect(m_hWnd, &client);
    MapWindowPoints(m_hWnd, nullptr, reinterpret_cast<POINT*>(&client), 2);
    OffsetRect(&client, -window.left, -window.top);
    OffsetRect(&window, -window.left, -window.top);

    const HDC dc = GetWindowDC(m_hWnd);
    ExcludeClipRect(dc, client.left, client.top, client.right, client.bottom);
    FillRect(dc, &window, frameBrush);
    FrameRect(dc, &window, GetSysColorBrush(COLOR_HIGHLIGHT));
    ReleaseDC(m_hWnd, dc);
}

void CTXPropertyGridPropertyEnumDroplistDlg::OnSizing(WPARAM edge, RECT* rect)
{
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

LRESULT CTXPropertyGridPropertyEnumDroplistDlg::OnChoiceDone(WPARAM how)
{
    const int selected = static_cast<int>(SendMessageW(list.GetSafeHwnd(), LB_GETCURSEL, 0, 0));
    if (how == 0 && selected != LB_ERR)
        text = ListItemText(list.GetSafeHwnd(), selected);
    const HWND notify = owner;
    Close();
    if (notify && (selected != LB_ERR || how != 0))
        SendMessageW(notify, TXPG_DROPLIST_DONE, how, 0);
    return 0;
}

LRESULT CTXPropertyGridPropertyEnumDroplistDlg::OnEditKey(WPARAM key, LPARAM lParam)
{
    const HWND listBox = list.GetSafeHwnd();
    const LRESULT selected = SendMessageW(listBox, LB_GETCURSEL, 0, 0);
    if (key == VK_RETURN && IsWindowVisible(listBox) && selected != LB_ERR) {
        text = ListItemText(listBox, static_cast<int>(selected));
        const HWND notify = owner;
        Close();
        if (notify)
            SendMessageW(notify, TXPG_DROPLIST_DONE, 0, 0);
        return 1;
    }
    return SendMessageW(listBox, WM_KEYDOWN, key, lParam);
}

void CTXPropertyGridPropertyEnumDroplistDlg::OnDestroy()
{
    TXThreadHookRegistry::Instance().RemoveMouse(&CloseOnOutsideClick, this);
    TXThreadHookRegistry::Instance().RemoveCallWndProc(&CloseOnActivation, this);
    if (shadowHelper) {
        SetClassLongPtrW(shadowHelper, GCL_STYLE, savedClassStyle);
        DestroyWindow(shadowHelper);
        shadowHelper = nullptr;
    }
    if (frameBrush) {
        DeleteObject(frameBrush);
        frameBrush = nullptr;
    }
    sizeGrip = nullptr;
    state = 0;
}

bool CTXPropertyGridPropertyEnumDroplistDlg::CloseOnOutsideClick(int, WPARAM message, LPARAM lParam, void* context)
{
    auto* self = static_cast<CTXPropertyGridPropertyEnumDroplistDlg*>(context);
    switch (message) {
    case WM_MOUSEMOVE:
    case WM_NCMOUSEMOVE:
    case WM_MOUSEWHEEL:
    case WM_MOUSEHWHEEL:
        return false;
    default:
        break;
    }
    const HWND target = reinterpret_cast<const MOUSEHOOKSTRUCT*>(lParam)->hwnd;
    if (self->IsOpen() && target != self->m_hWnd && !IsChild(self->m_hWnd, target))
        self->Close();
    return false;
}

bool CTXPropertyGridPropertyEnumDroplistDlg::CloseOnActivation(int, WPARAM, LPARAM lParam, void* context)
{
    auto* self = static_cast<CTXPropertyGridPropertyEnumDroplistDlg*>(context);
    // Hiding the list activates another window: a closed list does not close again.
    if (reinterpret_cast<const CWPSTRUCT*>(lParam)->message == WM_ACTIVATE && self->IsOpen())
        self->Close();
    return false;
}
