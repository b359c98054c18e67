/*
 * Runs the shared life of an input dialog: it captions the controls from the language table on
 * opening and sends OK, Back and Next through one exit. That exit calls the virtual Apply, so a
 * derived dialog's refusal stops all three alike, and the result code tells the caller which
 * button was used.
 */
#include "dialogs/InputDialog.h"

#include "dialogs/WizardResult.h"
#include "language/LanguageTable.h"
#include "language/TextIds.h"

BEGIN_MESSAGE_MAP(CInputDialog, CDialog)
    ON_BN_CLICKED(CInputDialog::IDC_BACK, &CInputDialog::OnBack)
    ON_BN_CLICKED(CInputDialog::IDC_NEXT, &CInputDialog::OnNext)
    ON_BN_CLICKED(IDHELP, &CInputDialog::OnHelp)
    ON_WM_HELPINFO()
END_MESSAGE_MAP()

CInputDialog::CInputDialog(UINT nIDTemplate, CWnd* pParentWnd, DWORD helpContext, bool wizardPage)
    : CDialog(nIDTemplate, pParentWnd), m_helpContext(helpContext), m_wizardPage(wizardPage) {}

const char* CInputDialog::Text(int textId) { return theLanguageTable.GetText(textId); }

BOOL CInputDialog::OnInitDialog() {
    if (m_captionText) SetWindowText(Text(m_captionText));
    SetUpButtons();
    // Labels with fixed texts are set before the base call; a derived dialog that needs others can
    // call ApplyLabels afterwards and override them.
    ApplyLabels(m_labels);
    return CDialog::OnInitDialog();
}

void CInputDialog::SetUpButtons() {
    SetDlgItemText(IDOK, Text(m_wizardPage ? kTextButtonWizardOk : kTextButtonOk));
    SetDlgItemText(IDCANCEL, Text(kTextButtonCancel));
    SetDlgItemText(IDHELP, Text(kTextButtonHelp));
    if (!m_wizardPage) return;  // Back and Next stay hidden as the template has them
    const Label pages[] = {{IDC_BACK, kTextButtonBack}, {IDC_NEXT, kTextButtonNext}};
    for (const auto& [id, text] : pages) {
        CWnd* button = GetDlgItem(id);
        // A template without this button is accepted and the other one is still set up.
        if (!button) continue;
        button->SetWindowText(Text(text));
        button->EnableWindow(TRUE);
        button->ShowWindow(SW_SHOW);
    }
    // Enter goes on to the next page; only OK itself ends the wizard.
    if (GetDlgItem(IDC_NEXT)) SetDefID(IDC_NEXT);
}

void CInputDialog::ApplyLabels(std::span<const Label> labels) {
    for (const auto& [id, text] : labels) SetDlgItemText(id, Text(text));
}

bool CInputDialog::Apply() { return UpdateData(TRUE) != FALSE; }

void CInputDialog::EndWith(int result) {
    if (Apply()) EndDialog(result);
}

void CInputDialog::OnOK() { EndWith(IDOK); }
void CInputDialog::OnBack() { EndWith(kWizardBack); }
void CInputDialog::OnNext() { EndWith(kWizardNext); }

void CInputDialog::OnHelp() { WinHelp(HelpContext(), HELP_CONTEXT); }

BOOL CInputDialog::OnHelpInfo(HELPINFO* info) {
    // Help asked for on a menu item opens nothing here, yet TRUE still reports the message as
    // handled.
    if (info && info->iContextType == HELPINFO_WINDOW) WinHelp(HelpContext(), HELP_CONTEXT);
    return TRUE;
}
