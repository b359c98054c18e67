#pragma once
// The base of the input dialogs: what they all share, so that each keeps only its own data
// exchange, rules and write-back.
//
//   class CEbsDlg : public CInputDialog, public CEbsIds {
//       DECLARE_MESSAGE_MAP()        // chains to CInputDialog's: BEGIN_MESSAGE_MAP(CEbsDlg, CInputDialog)
//       bool Apply() override;       // read, check, write back; false keeps the dialog open
//   };
//   CEbsDlg::CEbsDlg(CPhase* phase, bool wizardMode, CWnd* pParent)
//       : CInputDialog(IDD_EBS, pParent, kHelpContext, wizardMode) {
//       SetCaption(kTextLinerBarrierTitle);
//       SetLabels(kLabels);          // a static array of {control id, text id}
//   }
//
// Interface
// - CInputDialog(templateId, parent, helpContext, wizardPage = false)
// - OnInitDialog(): the caption (SetCaption), OK, Cancel and Help captioned, as a wizard page
//   Back and Next shown and enabled beside OK with its wizard caption and Next the default button,
//   the label table (SetLabels); then CDialog::OnInitDialog (UpdateData(FALSE)). A dialog sets
//   its members, calls it, then does what is its own.
// - virtual bool Apply(): reads, checks and writes back; false keeps the dialog open. The
//   default reads the controls (UpdateData(TRUE)), as CDialog's OK does.
// - virtual OnOK(), OnBack(), OnNext(): Apply(), then EndDialog with IDOK, kWizardBack or
//   kWizardNext (WizardResult.h).
// - OnHelp() (the IDHELP button) and OnHelpInfo() (F1): WinHelp(HelpContext(), HELP_CONTEXT);
//   virtual DWORD HelpContext() const gives the constructor's context unless a dialog's depends
//   on its state.
// - IsWizardPage(); static Text(textId) from the language table; ApplyLabels(table) sets a table
//   at once (for labels that depend on the dialog's state).
// - Message map: clicks of IDHELP, IDC_BACK and IDC_NEXT, and WM_HELP. A derived map that chains
//   to it needs none of these entries; the handlers reach the derived dialog through Apply()
//   and HelpContext().
// - Ids: CInputDialogIds (InputDialogIds.h) names the wizard buttons IDC_BACK and IDC_NEXT.
#include <span>

#include "platform/Dialog.h"
#include "platform/MessageMap.h"
#include "resources/InputDialogIds.h"

class CInputDialog : public CDialog, public CInputDialogIds {
    DECLARE_MESSAGE_MAP()
public:
    // A label of the template and the text it gets when the dialog opens.
    struct Label {
        int controlId;
        int textId;
    };

    CInputDialog(UINT nIDTemplate, CWnd* pParentWnd, DWORD helpContext, bool wizardPage = false);

    BOOL OnInitDialog() override;
    void OnOK() override;
    virtual void OnBack();
    virtual void OnNext();
    void OnHelp();
    BOOL OnHelpInfo(HELPINFO* info);

    virtual DWORD HelpContext() const { return m_helpContext; }
    bool IsWizardPage() const { return m_wizardPage; }

    static const char* Text(int textId);

protected:
    virtual bool Apply();

    // The caption's text id (0: the dialog sets its own caption).
    void SetCaption(int textId) { m_captionText = textId; }
    // The labels OnInitDialog sets; the table must outlive the dialog (a static array).
    void SetLabels(std::span<const Label> labels) { m_labels = labels; }
    void ApplyLabels(std::span<const Label> labels);

private:
    void SetUpButtons();
    void EndWith(int result);

    DWORD m_helpContext;
    bool m_wizardPage;
    int m_captionText = 0;
    std::span<const Label> m_labels;
};
