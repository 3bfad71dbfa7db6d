/*
 * Moves values between a dialog's controls and variables, in the direction m_bSaveAndValidate
 * selects. Each DDX_ routine gets its control through PrepareCtrl, which records the id and fails
 * the exchange when the control is missing. Once the shared failed flag is set, every later
 * routine returns at once, so the first failure ends the exchange.
 */
#include "framework/Dialog.h"

#include <cerrno>
#include <climits>
#include <cwchar>

HWND CDataExchange::PrepareCtrl(int id) {
    // Recorded before the failed check. The DDX_ routines return before calling this once the
    // exchange has failed, so the id left behind belongs to the failing control.
    m_lastControl = id;
    if (m_failed) return nullptr;
    HWND control = m_pDlgWnd ? m_pDlgWnd->GetDlgItem(id) : nullptr;
    if (!control) m_failed = true;
    return control;
}

void CDataExchange::Fail() { m_failed = true; }

void DDX_Control(CDataExchange* dx, int id, CWnd& control) {
    if (!dx || dx->Failed()) return;
    HWND window = dx->PrepareCtrl(id);
    // Already bound to this very window: nothing to do. A CWnd bound to another window, or a
    // subclass that fails, fails the exchange.
    if (!window || control.m_hWnd == window) return;
    if (control.m_hWnd || !control.SubclassWindow(window)) dx->Fail();
}

void DDX_Check(CDataExchange* dx, int id, int& value) {
    if (!dx || dx->Failed()) return;
    HWND window = dx->PrepareCtrl(id);
    if (!window) return;
    if (dx->m_bSaveAndValidate) {
        value = static_cast<int>(SendMessageW(window, BM_GETCHECK, 0, 0));
    } else {
        // Values outside BST_UNCHECKED..BST_INDETERMINATE are shown as unchecked; for example, 5
        // sends BST_UNCHECKED.
        int state = (value >= BST_UNCHECKED && value <= BST_INDETERMINATE) ? value : BST_UNCHECKED;
        SendMessageW(window, BM_SETCHECK, static_cast<WPARAM>(state), 0);
    }
}

static CString WindowText(HWND window) {
    CString text;
    int length = GetWindowTextLengthW(window);
    if (length > 0) {
        // ReleaseBuffer cuts the text to the characters actually copied, or empties it when the
        // copy fails.
        int copied = GetWindowTextW(window, text.GetBuffer(length + 1), length + 1);
        text.ReleaseBuffer(copied > 0 ? copied : 0);
    }
    return text;
}

void DDX_Text(CDataExchange* dx, int id, CString& value) {
    if (!dx || dx->Failed()) return;
    HWND window = dx->PrepareCtrl(id);
    if (!window) return;
    if (dx->m_bSaveAndValidate) {
        value = WindowText(window);
    } else {
        SetWindowTextW(window, value);
    }
}

void DDX_Text(CDataExchange* dx, int id, int& value) {
    if (!dx || dx->Failed()) return;
    HWND window = dx->PrepareCtrl(id);
    if (!window) return;
    if (!dx->m_bSaveAndValidate) {
        CString text;
        text.Format(L"%d", value);
        SetWindowTextW(window, text);
        return;
    }
    CString text = WindowText(window);
    text.Trim();
    const wchar_t* begin = text.GetString();
    wchar_t* end = nullptr;
    errno = 0;
    long parsed = wcstol(begin, &end, 10);
    // " 42 " trims to "42" and passes, while "12a" leaves end on 'a' and fails. Empty or
    // out-of-range text also fails, and value keeps its old content.
    if (text.IsEmpty() || *end != 0 || errno == ERANGE || parsed < INT_MIN || parsed > INT_MAX) {
        dx->Fail();
        return;
    }
    value = static_cast<int>(parsed);
}

void DDV_MaxChars(CDataExchange* dx, const CString& value, int maxChars) {
    if (!dx || dx->Failed()) return;
    if (dx->m_bSaveAndValidate) {
        if (value.GetLength() > maxChars) dx->Fail();
        return;
    }
    HWND window = dx->m_pDlgWnd ? dx->m_pDlgWnd->GetDlgItem(dx->FailedControl()) : nullptr;
    if (window) SendMessageW(window, EM_LIMITTEXT, static_cast<WPARAM>(maxChars), 0);
}
