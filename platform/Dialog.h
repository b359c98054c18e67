#pragma once
// Modal dialogs built from a template (DialogTemplate.h) and run through the modal seam.
#include "platform/Wnd.h"

#include <Qt>

class QDialog;

// The frame of dialogs and message boxes: a title and a close box, nothing to minimise or maximise.
inline constexpr Qt::WindowFlags kDialogWindowFlags =
    Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint;

class CDialog;
// Shows a dialog for its modal run (the seam's handlers call it).
void ShowModalDialogWindow(CDialog& dialog);

class CDialog : public CWnd {
    DECLARE_MESSAGE_MAP()
public:
    explicit CDialog(UINT nIDTemplate, CWnd* pParentWnd = nullptr);
    ~CDialog() override;

    // IDOK, IDCANCEL or the code given to EndDialog; -1 when the dialog could not be made.
    virtual INT_PTR DoModal();
    void EndDialog(int nResult);
    virtual BOOL OnInitDialog();
    virtual void OnOK();
    virtual void OnCancel();
    BOOL OnHelpInfo(HELPINFO*) { return FALSE; }

    UINT GetTemplateId() const { return m_nIDTemplate; }
    bool IsEnded() const { return m_ended; }
    int GetModalResult() const { return m_nModalResult; }
    void NextDlgCtrl() const;
    void GotoDlgCtrl(CWnd* pWndCtrl);
    // The button that Enter presses when no push button has the focus (IDOK unless set).
    void SetDefID(UINT nID) { m_defId = nID; }
    DWORD GetDefID() const { return m_defId; }

    QWidget* ClientWidget() const override { return m_client; }
    bool HandleQtEvent(QEvent* event) override;

protected:
    UINT m_nIDTemplate;
    CWnd* m_pParentWnd;

private:
    friend class DialogWindow;
    void Build();
    void Destroy();
    QWidget* m_client = nullptr;
    int m_nModalResult = -1;
    bool m_ended = false;
    UINT m_defId = IDOK;
};
