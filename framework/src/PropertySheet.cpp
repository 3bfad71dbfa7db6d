/*
 * Wraps the common-controls property sheet. Each CPropertyPage is a CDialog whose template is
 * found through the resource chain and handed to the control in memory. PageDialogProc binds the
 * page object when the control creates the page window. Later notifications arrive as WM_NOTIFY in
 * ProcessWindowMessage, which maps them to the On... handlers and answers through DWLP_MSGRESULT.
 * CPropertySheet collects pages, creates the sheet modeless even for DoModal, binds itself through
 * the creation hook and runs FwRunModalLoop until m_ended is set. That happens by EndDialog, by
 * the sheet closing itself (detected in CheckEnded after commands) or by destruction.
 */
#include "framework/PropertySheet.h"

#include "framework/App.h"
#include "framework/Module.h"

#include "Internal.h"

namespace {

// A string resource through the resource chain.
CString LoadChainString(UINT id) {
    CString text;
    for (HINSTANCE module : FwModuleSearchOrder()) {
        const wchar_t* resource = nullptr;
        // With a buffer size of 0, LoadStringW returns a pointer to the resource's own text and
        // its length. That text is not zero-terminated, so exactly length characters are copied.
        int length = LoadStringW(module, id, reinterpret_cast<LPWSTR>(&resource), 0);
        if (length > 0 && resource) return CString(resource, length);
    }
    return text;
}

// A dialog procedure answers notifications through DWLP_MSGRESULT, not through its return value.
void SetDialogResult(HWND window, LRESULT result) { SetWindowLongPtrW(window, DWLP_MSGRESULT, result); }

}  // namespace

// ---- CPropertyPage ----
CPropertyPage::CPropertyPage(UINT templateId, UINT captionId) : CDialog(templateId) {
    m_psp.dwSize = sizeof(m_psp);
    // Loaded once at construction; an id found in no module leaves the caption empty, and the
    // template's own caption is used.
    if (captionId) m_caption = LoadChainString(captionId);
}

CPropertyPage::~CPropertyPage() = default;

bool CPropertyPage::PreparePage() {
    HINSTANCE module = nullptr;
    const DLGTEMPLATE* dialogTemplate = FwLoadDialogTemplate(MAKEINTRESOURCEW(m_templateId), &module);
    if (!dialogTemplate) return false;
    m_psp.dwSize = sizeof(m_psp);
    // The already loaded template is passed in memory, so it can come from any module of the chain
    // rather than from m_psp.hInstance by id.
    m_psp.dwFlags |= PSP_DLGINDIRECT;
    m_psp.hInstance = module;
    m_psp.pResource = dialogTemplate;
    m_psp.pfnDlgProc = &CPropertyPage::PageDialogProc;
    // PageDialogProc reads this back to find the page object.
    m_psp.lParam = reinterpret_cast<LPARAM>(this);
    if (!m_caption.IsEmpty()) {
        m_psp.dwFlags |= PSP_USETITLE;
        m_psp.pszTitle = m_caption;
    }
    // Reset for each run of the sheet, so the first OnSetActive again skips reloading.
    m_firstActivation = true;
    m_modified = false;
    return true;
}

INT_PTR CALLBACK CPropertyPage::PageDialogProc(HWND window, UINT message, WPARAM, LPARAM lParam) {
    // Only WM_INITDIALOG is handled here. Later messages reach the page through its subclass, and
    // FALSE leaves them to the system.
    if (message != WM_INITDIALOG) return FALSE;
    // The control creates the page window itself; bind it now and initialise.
    auto* block = reinterpret_cast<PROPSHEETPAGEW*>(lParam);
    auto* page = block ? reinterpret_cast<CPropertyPage*>(block->lParam) : nullptr;
    // If the page cannot be bound, TRUE still lets the system set focus, but OnInitDialog does not
    // run.
    if (!page || page->m_hWnd || !FwWindowAccess::Bind(page, window)) return TRUE;
    return page->OnInitDialog();
}

void CPropertyPage::SetModified(BOOL changed) {
    m_modified = changed != FALSE;
    HWND sheet = GetParent();
    // PSM_CHANGED enables the sheet's Apply button; PSM_UNCHANGED clears this page's changed
    // state.
    if (m_hWnd && sheet)
        ::SendMessageW(sheet, changed ? PSM_CHANGED : PSM_UNCHANGED, reinterpret_cast<WPARAM>(m_hWnd), 0);
}

CPropertySheet* CPropertyPage::GetSheet() const { return dynamic_cast<CPropertySheet*>(FromHandle(GetParent())); }

BOOL CPropertyPage::OnSetActive() {
    // The first activation follows OnInitDialog, which already loaded the controls.
    if (m_firstActivation) {
        m_firstActivation = false;
        return TRUE;
    }
    // Later activations reload the controls from the variables, which may have changed meanwhile.
    return UpdateData(FALSE);
}

// A failed save keeps the page active.
BOOL CPropertyPage::OnKillActive() { return UpdateData(TRUE); }

BOOL CPropertyPage::OnApply() {
    OnOK();
    // m_modified is cleared whatever OnOK did.
    m_modified = false;
    return TRUE;
}

void CPropertyPage::OnReset() { OnCancel(); }
BOOL CPropertyPage::OnQueryCancel() { return TRUE; }
void CPropertyPage::OnHelp() {}
void CPropertyPage::OnOK() {}
void CPropertyPage::OnCancel() {}

bool CPropertyPage::PreTranslateMessage(MSG*) { return false; }

bool CPropertyPage::ProcessWindowMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) {
    if (message == WM_NOTIFY && lParam) {
        const auto* header = reinterpret_cast<const NMHDR*>(lParam);
        bool handled = true;
        switch (header->code) {
        case PSN_SETACTIVE:
            // 0 accepts the activation, -1 refuses it.
            result = OnSetActive() ? 0 : -1;
            break;
        case PSN_KILLACTIVE:
            result = OnKillActive() ? FALSE : TRUE;   // TRUE keeps the page active
            break;
        case PSN_APPLY:
            result = OnApply() ? PSNRET_NOERROR : PSNRET_INVALID_NOCHANGEPAGE;
            break;
        case PSN_RESET:
            OnReset();
            result = 0;
            break;
        case PSN_QUERYCANCEL:
            // TRUE refuses the cancel.
            result = OnQueryCancel() ? FALSE : TRUE;
            break;
        case PSN_HELP:
            OnHelp();
            result = 0;
            break;
        default:
            handled = false;
            break;
        }
        if (handled) {
            // The control reads the answer from DWLP_MSGRESULT, so the result is stored there as
            // well.
            SetDialogResult(m_hWnd, result);
            return true;
        }
    }
    // Pages have no IDOK/IDCANCEL of their own: skip the dialog's handling of them.
    return CWnd::ProcessWindowMessage(message, wParam, lParam, result);
}

// ---- CPropertySheet ----
CPropertySheet::CPropertySheet(LPCWSTR caption, CWnd* parent, UINT selectPage)
    : CPropertySheet(caption, parent ? parent->m_hWnd : nullptr, selectPage) {}

CPropertySheet::CPropertySheet(LPCWSTR caption, HWND parent, UINT selectPage)
    : m_caption(caption), m_parentWindow(parent), m_startPage(selectPage) {
    m_psh.dwSize = sizeof(m_psh);
}

CPropertySheet::~CPropertySheet() = default;

void CPropertySheet::AddPage(CPropertyPage* page) {
    if (page) m_pages.push_back(page);
}

void CPropertySheet::SetTitle(LPCWSTR caption) {
    m_caption = caption;
    if (m_hWnd) SendMessage(PSM_SETTITLEW, 0, reinterpret_cast<LPARAM>(m_caption.GetString()));
}

CPropertyPage* CPropertySheet::GetPage(int index) const {
    if (index < 0 || index >= GetPageCount()) return nullptr;
    return m_pages[static_cast<size_t>(index)];
}

int CPropertySheet::GetPageIndex(const CPropertyPage* page) const {
    for (size_t i = 0; i < m_pages.size(); ++i) {
        if (m_pages[i] == page) return static_cast<int>(i);
    }
    return -1;
}

CPropertyPage* CPropertySheet::GetActivePage() const {
    // Before the sheet exists, the active page is the one it will start on.
    if (!m_hWnd) return GetPage(static_cast<int>(m_startPage));
    auto page = reinterpret_cast<HWND>(SendMessage(PSM_GETCURRENTPAGEHWND));
    // The current page window maps back to its object, or to null if no page object is bound to
    // it.
    return dynamic_cast<CPropertyPage*>(FromHandle(page));
}

int CPropertySheet::GetActiveIndex() const {
    if (!m_hWnd) return static_cast<int>(m_startPage);
    return GetPageIndex(GetActivePage());
}

bool CPropertySheet::SetActivePage(int index) {
    if (index < 0 || index >= GetPageCount()) return false;
    if (!m_hWnd) {
        // Before creation only the start page changes; DoModal applies it.
        m_startPage = static_cast<UINT>(index);
        return true;
    }
    return SendMessage(PSM_SETCURSEL, static_cast<WPARAM>(index), 0) != 0;
}

HWND CPropertySheet::GetTabControl() const { return reinterpret_cast<HWND>(SendMessage(PSM_GETTABCONTROL)); }

BOOL CPropertySheet::PressButton(int button) {
    if (!m_hWnd) return FALSE;
    int id;
    switch (button) {
    // Each PSBTN_ code maps to the command id of its button; unknown codes return FALSE.
    case PSBTN_APPLYNOW: id = ID_APPLY_NOW; break;
    case PSBTN_OK: id = IDOK; break;
    case PSBTN_CANCEL: id = IDCANCEL; break;
    case PSBTN_HELP: id = IDHELP; break;
    case PSBTN_BACK: id = 0x3023; break;
    case PSBTN_NEXT: id = 0x3024; break;
    case PSBTN_FINISH: id = 0x3025; break;
    default: return FALSE;
    }
    // The button's command goes straight to the control's own procedure, synchronously:
    // the control does its processing now and this object's map never sees the command
    // (the control's PSM_PRESSBUTTON may post a click that would come back through it).
    ++m_pressingButton;
    DefWindowProc(WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), reinterpret_cast<LPARAM>(GetDlgItem(id)));
    --m_pressingButton;
    // OK and Finish count as IDOK and any other button as IDCANCEL. CheckEnded ends the run only
    // if the sheet has closed itself.
    if (m_running) CheckEnded(id == IDOK || id == 0x3025 ? IDOK : IDCANCEL);
    return TRUE;
}

void CPropertySheet::EndDialog(int result) {
    // Ends the run once, and only while DoModal runs; WM_NULL wakes the loop.
    if (!m_running || m_ended) return;
    m_ended = true;
    m_endResult = result;
    PostMessage(WM_NULL);
}

void CPropertySheet::CheckEnded(int result) {
    // A modeless sheet that closed itself (OK or Cancel accepted) has no current page.
    if (m_ended || !m_hWnd || SendMessage(PSM_GETCURRENTPAGEHWND) != 0) return;
    m_ended = true;
    m_endResult = result;
    PostMessage(WM_NULL);
}

BOOL CPropertySheet::OnInitDialog() { return static_cast<BOOL>(Default()); }

INT_PTR CPropertySheet::DoModal() {
    // Every page has to prepare; one missing template aborts the whole sheet with -1.
    if (m_hWnd || m_pages.empty()) return -1;
    std::vector<PROPSHEETPAGEW> blocks;
    for (CPropertyPage* page : m_pages) {
        if (!page->PreparePage()) return -1;
        // The block is copied after PreparePage, so it carries this run's template, procedure and
        // lParam.
        blocks.push_back(page->m_psp);
    }
    HWND owner = m_parentWindow ? GetAncestor(m_parentWindow, GA_ROOT) : nullptr;
    if (!owner) {
        CWinApp* app = FwGetApp();
        if (app && app->m_pMainWnd && app->m_pMainWnd != this && app->m_pMainWnd->m_hWnd)
            owner = app->m_pMainWnd->m_hWnd;
    }

    PROPSHEETHEADERW header = m_psh;
    header.dwSize = sizeof(header);
    // PSH_MODELESS makes PropertySheetW return the window at once, so this object runs its own
    // loop with its own pre-translation and end logic.
    header.dwFlags |= PSH_PROPSHEETPAGE | PSH_MODELESS;
    header.hwndParent = owner;
    header.hInstance = FwGetResourceHandle();
    header.pszCaption = m_caption;
    header.nPages = static_cast<UINT>(blocks.size());
    // A start page past the list falls back to 0; for example, 5 with 3 pages opens page 0.
    header.nStartPage = m_startPage < blocks.size() ? m_startPage : 0;
    header.ppsp = blocks.data();

    m_ended = false;
    m_endResult = IDCANCEL;
    m_running = true;
    HWND sheet;
    {
        FwCreationHook hook(this);
        sheet = reinterpret_cast<HWND>(PropertySheetW(&header));
    }
    // Modeless creation returns the sheet window; a null handle, -1 or a handle that is no longer
    // a window means failure.
    if (!sheet || sheet == reinterpret_cast<HWND>(-1) || !::IsWindow(sheet)) {
        m_running = false;
        return -1;
    }
    if (m_hWnd != sheet && (m_hWnd || !BindAndSubclass(sheet))) {
        ::DestroyWindow(sheet);
        m_running = false;
        return -1;
    }
    m_createdHere = true;

    // As in CDialog::DoModal, only an owner this call disabled is enabled again.
    bool disabledOwner = owner && ::IsWindowEnabled(owner);
    if (disabledOwner) ::EnableWindow(owner, FALSE);
    if (!FwRunModalLoop(m_ended) && !m_ended) m_endResult = IDCANCEL;
    if (disabledOwner) ::EnableWindow(owner, TRUE);
    if (owner && m_hWnd && GetActiveWindow() == m_hWnd) SetActiveWindow(owner);
    if (m_hWnd) DestroyWindow();
    m_running = false;
    return m_endResult;
}

bool CPropertySheet::PreTranslateMessage(MSG* message) {
    if (!m_hWnd || !message) return false;
    if (message->message < WM_KEYFIRST || message->message > WM_KEYLAST) return false;
    // A modeless sheet needs PSM_ISDIALOGMESSAGE for Tab, Enter and Escape across its own buttons
    // and the current page.
    return SendMessage(PSM_ISDIALOGMESSAGE, 0, reinterpret_cast<LPARAM>(message)) != 0;
}

LRESULT CPropertySheet::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_INITDIALOG) return OnInitDialog();
    // While PressButton runs, button commands belong to the control alone.
    if (message == WM_COMMAND && m_pressingButton > 0) return DefWindowProc(message, wParam, lParam);
    LRESULT result = CWnd::WindowProc(message, wParam, lParam);
    // After default handling of any command, checks whether the sheet closed itself. IDOK counts
    // as OK and any other command id as Cancel.
    if (message == WM_COMMAND && m_running && m_hWnd) CheckEnded(LOWORD(wParam) == IDOK ? IDOK : IDCANCEL);
    // Destroyed while running: end the loop with IDCANCEL.
    if (message == WM_NCDESTROY && m_running && !m_ended) {
        m_ended = true;
        m_endResult = IDCANCEL;
    }
    return result;
}
