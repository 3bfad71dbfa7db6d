/*
 * Runs dialogs built from dialog templates, either modeless through Create or modal through
 * DoModal. DoModal also creates the window modelessly, disables the owner and runs FwRunModalLoop
 * on m_modalDone, which EndDialog or the window's destruction sets. The creation hook binds the
 * object from the window's first message, so WM_INITDIALOG already reaches OnInitDialog through
 * WindowProc. Data moves through UpdateData, which runs DoDataExchange with a fresh CDataExchange:
 * OnInitDialog loads the controls, and OnOK saves and validates them before ending. IDOK and
 * IDCANCEL commands are routed to OnOK and OnCancel.
 */
#include "framework/Dialog.h"

#include "framework/App.h"
#include "framework/Module.h"

#include "Internal.h"

namespace {

// Every message reaches the dialog object through its subclass procedure first; what it
// leaves to default processing arrives here and goes on to the system's dialog handling.
INT_PTR CALLBACK PassThroughDialogProc(HWND, UINT, WPARAM, LPARAM) { return FALSE; }

// The module that holds this code, found from the address of a function in it. The reference count
// is left unchanged, so nothing has to be freed.
HINSTANCE FrameworkModule() {
    HMODULE module = nullptr;
    GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                       reinterpret_cast<LPCWSTR>(&PassThroughDialogProc), &module);
    return module;
}

}  // namespace

CDialog::CDialog() = default;

CDialog::CDialog(UINT templateId, CWnd* parent) : m_templateId(templateId), m_parent(parent) {}

CDialog::~CDialog() = default;

bool CDialog::RegisterDialogClass(LPCWSTR className, HCURSOR cursor, HBRUSH background) {
    if (!className || !*className) return false;
    WNDCLASSEXW existing{};
    existing.cbSize = sizeof(existing);
    // A class of this name already in the framework module counts as success, so repeated calls
    // register it once.
    if (GetClassInfoExW(FrameworkModule(), className, &existing)) return true;
    WNDCLASSEXW dialogClass{};
    dialogClass.cbSize = sizeof(dialogClass);
    // The new class starts as a copy of the system dialog class, so its windows keep standard
    // dialog behaviour; only name, cursor, brush, module and style change.
    if (!GetClassInfoExW(nullptr, MAKEINTRESOURCEW(0x8002) /* the system dialog class */, &dialogClass)) return false;
    dialogClass.lpszClassName = className;
    dialogClass.hCursor = cursor;
    dialogClass.hbrBackground = background;
    dialogClass.hInstance = FrameworkModule();
    // Global, so templates from any module of the process can name it.
    dialogClass.style |= CS_GLOBALCLASS;
    return RegisterClassExW(&dialogClass) != 0;
}

void CDialog::SetDialogClass(LPCWSTR className) { m_dialogClass = className; }

bool CDialog::CreateFromTemplate(const DLGTEMPLATE* dialogTemplate, HINSTANCE module, HWND parent) {
    if (m_hWnd || !dialogTemplate) return false;
    std::vector<unsigned char> rewritten;
    if (!m_dialogClass.IsEmpty()) {
        // The rewritten copy lives until this function returns, past the
        // CreateDialogIndirectParamW call that reads it.
        rewritten = FwReplaceDialogClass(dialogTemplate, m_dialogClass);
        if (rewritten.empty()) return false;
        dialogTemplate = reinterpret_cast<const DLGTEMPLATE*>(rewritten.data());
    }
    HWND window;
    {
        // The hook lasts only for the create call, so it binds the dialog window and nothing
        // created afterwards.
        FwCreationHook hook(this);
        window = CreateDialogIndirectParamW(module, dialogTemplate, parent, PassThroughDialogProc, 0);
    }
    if (!window) return false;
    if (m_hWnd != window) {
        // Not bound from the first message (should not happen): bind now.
        if (m_hWnd || !BindAndSubclass(window)) {
            ::DestroyWindow(window);
            return false;
        }
    }
    m_createdHere = true;
    return true;
}

bool CDialog::Create(LPCWSTR templateName, HWND parent) {
    HINSTANCE module = nullptr;
    const DLGTEMPLATE* dialogTemplate = FwLoadDialogTemplate(templateName, &module);
    if (!dialogTemplate) return false;
    m_modal = false;
    return CreateFromTemplate(dialogTemplate, module, parent);
}

bool CDialog::Create(UINT templateId, HWND parent) {
    m_templateId = templateId;
    return Create(MAKEINTRESOURCEW(templateId), parent);
}

bool CDialog::Create(UINT templateId, CWnd* parent) {
    m_parent = parent;
    return Create(templateId, parent ? parent->m_hWnd : nullptr);
}

INT_PTR CDialog::DoModal() {
    if (m_hWnd) return -1;
    HINSTANCE module = nullptr;
    const DLGTEMPLATE* dialogTemplate = FwLoadDialogTemplate(MAKEINTRESOURCEW(m_templateId), &module);
    if (!dialogTemplate) return -1;

    // The owner is the parent's top-level window, else the active window, else the application's
    // main window unless that is this dialog. A handle that is no longer a window is dropped.
    HWND owner = m_parent ? GetAncestor(m_parent->m_hWnd, GA_ROOT) : GetActiveWindow();
    if (!owner) {
        CWinApp* app = FwGetApp();
        if (app && app->m_pMainWnd && app->m_pMainWnd != this) owner = app->m_pMainWnd->m_hWnd;
    }
    if (owner && !::IsWindow(owner)) owner = nullptr;

    m_modal = true;
    m_modalDone = false;
    m_modalResult = -1;
    if (!CreateFromTemplate(dialogTemplate, module, owner)) {
        m_modal = false;
        return -1;
    }
    // Only an owner this call disabled is enabled again afterwards.
    bool disabledOwner = owner && ::IsWindowEnabled(owner);
    if (disabledOwner) ::EnableWindow(owner, FALSE);
    // OnInitDialog may already have called EndDialog; such a dialog is never shown.
    if (!m_modalDone && m_hWnd) ::ShowWindow(m_hWnd, SW_SHOWNORMAL);

    // If FwRunModalLoop returns false before EndDialog ran, the result becomes IDCANCEL; otherwise
    // it is the value EndDialog stored.
    if (!FwRunModalLoop(m_modalDone) && !m_modalDone) m_modalResult = IDCANCEL;

    // Give activation back to the owner before the dialog disappears.
    if (disabledOwner) ::EnableWindow(owner, TRUE);
    if (owner && m_hWnd && GetActiveWindow() == m_hWnd) SetActiveWindow(owner);
    if (m_hWnd) DestroyWindow();
    m_modal = false;
    return m_modalResult;
}

void CDialog::EndDialog(int result) {
    // Modal: this only records the result, and DoModal destroys the window once the loop returns.
    // Modeless dialogs are hidden here, not destroyed.
    if (m_modal) {
        m_modalResult = result;
        m_modalDone = true;
        // Wake the modal loop in case no other message is pending.
        if (m_hWnd) ::PostMessageW(m_hWnd, WM_NULL, 0, 0);
    } else if (m_hWnd) {
        ::ShowWindow(m_hWnd, SW_HIDE);
    }
}

BOOL CDialog::OnInitDialog() {
    UpdateData(FALSE);
    return TRUE;
}

void CDialog::OnOK() {
    // A validation failure keeps the dialog open; UpdateData has already moved focus to the
    // rejected control.
    if (!UpdateData(TRUE)) return;
    EndDialog(IDOK);
}

void CDialog::OnCancel() { EndDialog(IDCANCEL); }

void CDialog::DoDataExchange(CDataExchange*) {}

void CDialog::OnDataExchangeFailed(int controlId) {
    MessageBeep(MB_ICONEXCLAMATION);
    HWND control = GetDlgItem(controlId);
    if (!control) return;
    GotoDlgCtrl(control);
    wchar_t className[16] = {};
    GetClassNameW(control, className, 16);
    // Edit controls get their whole text selected, ready to be retyped.
    if (lstrcmpiW(className, L"Edit") == 0) ::SendMessageW(control, EM_SETSEL, 0, -1);
}

BOOL CDialog::UpdateData(BOOL saveAndValidate) {
    if (!m_hWnd) return FALSE;
    CDataExchange exchange(this, saveAndValidate != FALSE);
    DoDataExchange(&exchange);
    if (exchange.Failed()) {
        // Only a failed save is reported to the user; a failed load just returns FALSE.
        if (saveAndValidate) OnDataExchangeFailed(exchange.FailedControl());
        return FALSE;
    }
    return TRUE;
}

void CDialog::NextDlgCtrl() const {
    if (m_hWnd) ::SendMessageW(m_hWnd, WM_NEXTDLGCTL, 0, FALSE);
}
void CDialog::PrevDlgCtrl() const {
    if (m_hWnd) ::SendMessageW(m_hWnd, WM_NEXTDLGCTL, 1, FALSE);
}
void CDialog::GotoDlgCtrl(HWND control) {
    if (m_hWnd && control) ::SendMessageW(m_hWnd, WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(control), TRUE);
}
void CDialog::CheckDlgButton(int id, UINT state) {
    if (m_hWnd) ::CheckDlgButton(m_hWnd, id, state);
}
UINT CDialog::IsDlgButtonChecked(int id) const { return m_hWnd ? ::IsDlgButtonChecked(m_hWnd, id) : 0; }

bool CDialog::PreTranslateMessage(MSG* message) {
    if (!m_hWnd || !message) return false;
    // Keyboard messages only: Tab, arrows, mnemonics, Enter (IDOK) and Escape (IDCANCEL).
    if (message->message < WM_KEYFIRST || message->message > WM_KEYLAST) return false;
    return ::IsDialogMessageW(m_hWnd, message) != FALSE;
}

bool CDialog::ProcessWindowMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) {
    // Menu and accelerator commands carry lParam 0, and button clicks carry BN_CLICKED. Other
    // notifications from controls with these ids pass on unhandled.
    if (message == WM_COMMAND && (lParam == 0 || HIWORD(wParam) == BN_CLICKED)) {
        if (LOWORD(wParam) == IDOK) {
            OnOK();
            result = 0;
            return true;
        }
        if (LOWORD(wParam) == IDCANCEL) {
            OnCancel();
            result = 0;
            return true;
        }
    }
    return CWnd::ProcessWindowMessage(message, wParam, lParam, result);
}

LRESULT CDialog::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    // The system's dialog handling receives OnInitDialog's value; TRUE lets it set the default
    // focus.
    if (message == WM_INITDIALOG) return OnInitDialog();
    if (message == WM_NCDESTROY && m_modal && !m_modalDone) {
        // Destroyed from outside while running modally: end the loop.
        m_modalResult = IDCANCEL;
        m_modalDone = true;
    }
    return CWnd::WindowProc(message, wParam, lParam);
}
