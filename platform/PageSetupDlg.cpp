/*
 * Lets the user choose paper and orientation on a copy of the current page set-up. RunPageSetup
 * hands the copy to the dialog, OnInitDialog turns it into a list index and a radio index,
 * DoDataExchange moves these to and from the controls, and OnOK turns them back. The current
 * set-up is assigned only once DoModal has returned IDOK, so Cancel leaves it as it was.
 */
#include "platform/PageSetupDlg.h"

#include "language/LanguageTable.h"
#include "language/TextIds.h"
#include "platform/DataExchange.h"
#include "platform/DialogTemplate.h"
#include "platform/WinApp.h"

namespace {

// WS_GROUP on the portrait button starts the radio group that DDX_Radio counts from: portrait is
// 0, landscape 1.
const DialogTemplateRegistration g_template{
    DialogTemplate{CPageSetupDlg::IDD,
                   "",
                   180,
                   92,
                   0,
                   {
                       dlg::Static(CPageSetupDlg::IDC_PAPER_LABEL, "", 7, 9, 50, 8),
                       dlg::Combo(CPageSetupDlg::IDC_PAPER, 60, 7, 52, 80),
                       dlg::Group(CPageSetupDlg::IDC_ORIENTATION, "", 7, 27, 105, 50),
                       dlg::Radio(CPageSetupDlg::IDC_PORTRAIT, "", 14, 40, 90, 10, WS_GROUP | WS_TABSTOP),
                       dlg::Radio(CPageSetupDlg::IDC_LANDSCAPE, "", 14, 56, 90, 10),
                       dlg::Button(IDOK, "", 120, 7, 53, 14, WS_TABSTOP | BS_DEFPUSHBUTTON),
                       dlg::Button(IDCANCEL, "", 120, 25, 53, 14),
                   }}};

}  // namespace

CPageSetupDlg::CPageSetupDlg(const PageSetup& setup, CWnd* pParent) : CDialog(IDD, pParent), m_setup(setup) {}

BOOL CPageSetupDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    SetWindowText(theLanguageTable.GetText(kTextPageSetupTitle));
    SetDlgItemText(IDC_PAPER_LABEL, theLanguageTable.GetText(kTextPageSetupPaperSize));
    SetDlgItemText(IDC_ORIENTATION, theLanguageTable.GetText(kTextPageSetupOrientation));
    SetDlgItemText(IDC_PORTRAIT, theLanguageTable.GetText(kTextPageSetupPortrait));
    SetDlgItemText(IDC_LANDSCAPE, theLanguageTable.GetText(kTextPageSetupLandscape));
    SetDlgItemText(IDOK, theLanguageTable.GetText(kTextButtonOk));
    SetDlgItemText(IDCANCEL, theLanguageTable.GetText(kTextButtonCancel));
    // In the order of PaperSize.
    for (int id : {kTextPageSetupA4, kTextPageSetupA3, kTextPageSetupLetter, kTextPageSetupLegal})
        m_paper.AddString(theLanguageTable.GetText(id));
    // The list was filled in enum order, so the enum value is the index: A3 gives 1. The strings
    // have to be in the list before UpdateData selects one.
    m_paperIndex = static_cast<int>(m_setup.paper);
    m_orientation = m_setup.landscape ? 1 : 0;
    UpdateData(FALSE);
    return TRUE;
}

void CPageSetupDlg::DoDataExchange(CDataExchange* pDX) {
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_PAPER, m_paper);
    DDX_CBIndex(pDX, IDC_PAPER, m_paperIndex);
    DDX_Radio(pDX, IDC_PORTRAIT, m_orientation);
}

void CPageSetupDlg::OnOK() {
    if (!UpdateData(TRUE)) return;
    // With nothing selected the index is negative; the paper then keeps its earlier value instead
    // of taking one outside the enum.
    if (m_paperIndex >= 0 && m_paperIndex <= static_cast<int>(PaperSize::Legal))
        m_setup.paper = static_cast<PaperSize>(m_paperIndex);
    m_setup.landscape = m_orientation == 1;
    EndDialog(IDOK);
}

bool RunPageSetup(CWnd* pParent) {
    CPageSetupDlg dlg(CurrentPageSetup(), pParent);
    if (dlg.DoModal() != IDOK) return false;
    CurrentPageSetup() = dlg.m_setup;
    return true;
}
