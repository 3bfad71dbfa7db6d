// Property sheets over the common-controls property sheet.
//
// CPropertySheet::DoModal runs the control modeless inside the framework's loop, so the
// pre-translate chain keeps working. The sheet window is bound to the sheet object from its
// first message: its map sees WM_INITDIALOG (OnInitDialog) and the button commands (IDOK,
// ID_APPLY_NOW, IDCANCEL) before the control. A handler that takes such a command can
// still ask for the control's own processing with PressButton, which goes to the control
// directly and synchronously and does not come back through the map.
#pragma once

#include "framework/Dialog.h"

#include <prsht.h>
#include <vector>

#ifndef ID_APPLY_NOW
#define ID_APPLY_NOW 0x3021
#endif

class CPropertySheet;

class FW_API CPropertyPage : public CDialog {
public:
    // Template `templateId` through the resource chain; `captionId` is a string resource
    // for the tab text (0: the template's caption).
    explicit CPropertyPage(UINT templateId, UINT captionId = 0);
    ~CPropertyPage() override;

    // The page block handed to the control. dwFlags may be changed before the sheet is
    // created (PSP_HASHELP shows the Help button while this page is active).
    PROPSHEETPAGEW m_psp{};

    // Enables (or, with FALSE, disables) the sheet's Apply button for this page.
    void SetModified(BOOL changed = TRUE);
    bool IsModified() const { return m_modified; }
    CPropertySheet* GetSheet() const;

    virtual BOOL OnSetActive();       // default: UpdateData(FALSE) after the first activation
    virtual BOOL OnKillActive();      // default: UpdateData(TRUE); FALSE keeps the page
    virtual BOOL OnApply();           // default: OnOK(), clears modified, TRUE
    virtual void OnReset();           // default: OnCancel()
    virtual BOOL OnQueryCancel();     // default: TRUE (allow)
    virtual void OnHelp();            // PSN_HELP; default: nothing
    void OnOK() override;             // default: nothing (no EndDialog in a page)
    void OnCancel() override;         // default: nothing

    // Pages leave dialog keys to the sheet.
    bool PreTranslateMessage(MSG* message) override;
    bool ProcessWindowMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) override;

    // Internal: fills m_psp for the control; false when the template is missing.
    bool PreparePage();
    static INT_PTR CALLBACK PageDialogProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

private:
    bool m_modified = false;
    bool m_firstActivation = true;
    CString m_caption;
};

class FW_API CPropertySheet : public CWnd {
public:
    explicit CPropertySheet(LPCWSTR caption = nullptr, CWnd* parent = nullptr, UINT selectPage = 0);
    explicit CPropertySheet(LPCWSTR caption, HWND parent, UINT selectPage = 0);
    ~CPropertySheet() override;

    // The header handed to the control. dwFlags may be changed before DoModal
    // (PSH_HASHELP adds a Help button). Pages and caption are filled in by DoModal.
    PROPSHEETHEADERW m_psh{};

    // Pages are not owned; they must outlive the sheet's window.
    void AddPage(CPropertyPage* page);
    void SetTitle(LPCWSTR caption);
    int GetPageCount() const { return static_cast<int>(m_pages.size()); }
    CPropertyPage* GetPage(int index) const;
    int GetPageIndex(const CPropertyPage* page) const;
    CPropertyPage* GetActivePage() const;   // while the window exists; else the start page
    int GetActiveIndex() const;
    bool SetActivePage(int index);
    HWND GetTabControl() const;             // null without a window

    // Modal run; IDOK or IDCANCEL, -1 when a page template is missing or creation fails.
    virtual INT_PTR DoModal();
    // The control's own processing of a button (PSBTN_*), done synchronously and bypassing
    // this object's map (so a handler of that button may call it). FALSE for unknown buttons.
    BOOL PressButton(int button);
    // Ends a modal run as if the given button (IDOK/IDCANCEL) had ended it.
    void EndDialog(int result);

    // Called for the sheet's WM_INITDIALOG; the default runs the control's own
    // initialisation (which creates the first page) and returns its result.
    virtual BOOL OnInitDialog();

    bool PreTranslateMessage(MSG* message) override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    std::vector<CPropertyPage*> m_pages;
    CString m_caption;
    HWND m_parentWindow = nullptr;
    UINT m_startPage = 0;
    void CheckEnded(int result);

    int m_pressingButton = 0;
    int m_endResult = 0;
    volatile bool m_ended = false;
    bool m_running = false;
};
