// CDialog: modal and modeless dialogs from templates found through the resource chain,
// with dialog data exchange.
//
// Data exchange: a dialog overrides DoDataExchange with one DDX_* call per control/member
// pair; UpdateData(FALSE) moves members into controls (done by OnInitDialog), and
// UpdateData(TRUE) moves control contents into members and validates. A DDX function that
// cannot convert or find its control calls Fail(): the remaining calls are skipped,
// UpdateData returns FALSE and OnDataExchangeFailed(controlId) is told (by default it beeps
// and focuses the control). Nothing throws.
#pragma once

#include "framework/Wnd.h"

class CDialog;

class FW_API CDataExchange {
public:
    CDataExchange(CWnd* dialog, bool saveAndValidate)
        : m_bSaveAndValidate(saveAndValidate), m_pDlgWnd(dialog) {}

    const bool m_bSaveAndValidate;   // true: controls -> members
    CWnd* const m_pDlgWnd;

    // The control `id` of the dialog (remembered for a later Fail); null when missing,
    // which also fails the exchange.
    HWND PrepareCtrl(int id);
    // Refuses the exchange at the last prepared control.
    void Fail();
    bool Failed() const { return m_failed; }
    int FailedControl() const { return m_lastControl; }

private:
    bool m_failed = false;
    int m_lastControl = 0;
};

// Binds `control` to the dialog's control `id` (subclassed once; later calls do nothing).
FW_API void DDX_Control(CDataExchange* dx, int id, CWnd& control);
// Check box state (BST_UNCHECKED/CHECKED/INDETERMINATE) <-> int.
FW_API void DDX_Check(CDataExchange* dx, int id, int& value);
// Window text <-> string.
FW_API void DDX_Text(CDataExchange* dx, int id, CString& value);
// Window text <-> int: saving fails on text that is not a whole decimal number.
FW_API void DDX_Text(CDataExchange* dx, int id, int& value);
// Saving fails when the text is longer than `maxChars`; loading limits the edit.
FW_API void DDV_MaxChars(CDataExchange* dx, const CString& value, int maxChars);

class FW_API CDialog : public CWnd {
public:
    CDialog();
    explicit CDialog(UINT templateId, CWnd* parent = nullptr);
    ~CDialog() override;

    // Registers a window class for dialogs: the system dialog class with `cursor` (may be
    // null: no class cursor) and `background` brush. Registering the same name again
    // succeeds without change. The class is process-global.
    static bool RegisterDialogClass(LPCWSTR className, HCURSOR cursor, HBRUSH background);
    // Dialogs of this object are created with that class instead of the template's.
    void SetDialogClass(LPCWSTR className);

    // Modeless: creates the window from template `templateId` (chain search). False when
    // the template is missing or creation fails. The window is shown only if the template
    // says WS_VISIBLE.
    bool Create(UINT templateId, CWnd* parent = nullptr);
    bool Create(UINT templateId, HWND parent);
    bool Create(LPCWSTR templateName, HWND parent);

    // Modal: runs the dialog in the framework's loop (owner disabled meanwhile) and returns
    // the value given to EndDialog; -1 when the template is missing or creation fails.
    virtual INT_PTR DoModal();
    bool IsModal() const { return m_modal; }
    // Modal: ends the loop with `result`. Modeless: hides the window.
    void EndDialog(int result);

    virtual BOOL OnInitDialog();                  // default: UpdateData(FALSE), TRUE
    virtual void OnOK();                          // default: UpdateData(TRUE), EndDialog(IDOK)
    virtual void OnCancel();                      // default: EndDialog(IDCANCEL)
    virtual void DoDataExchange(CDataExchange* dx);
    virtual void OnDataExchangeFailed(int controlId);
    BOOL UpdateData(BOOL saveAndValidate = TRUE);

    void NextDlgCtrl() const;
    void PrevDlgCtrl() const;
    void GotoDlgCtrl(HWND control);
    void CheckDlgButton(int id, UINT state);
    UINT IsDlgButtonChecked(int id) const;

    // Modeless dialogs translate dialog keys here (Enter = IDOK, Escape = IDCANCEL, Tab).
    bool PreTranslateMessage(MSG* message) override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    // IDOK and IDCANCEL commands call OnOK and OnCancel.
    bool ProcessWindowMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) override;

protected:
    UINT m_templateId = 0;
    CWnd* m_parent = nullptr;

    // Creates the window from a template in memory. `module` resolves the template's
    // icons and classes.
    bool CreateFromTemplate(const DLGTEMPLATE* dialogTemplate, HINSTANCE module, HWND parent);

private:
    CString m_dialogClass;
    bool m_modal = false;
    volatile bool m_modalDone = false;
    int m_modalResult = -1;
};
