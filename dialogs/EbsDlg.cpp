#include "EbsDlg.h"

#include "Bitmaps.h"
#include "CompositeLinerDlg.h"
#include "DataExchange.h"
#include "JustificationDlg.h"
#include "LanguageTable.h"
#include "LinerDlg.h"
#include "LinerLayerDlg.h"
#include "OpenModel.h"
#include "Resources.h"

namespace {

const char* Text(int id) { return theLanguageTable.GetText(id); }

// The legend's labels beside their swatches, from the top.
constexpr int kLegendLabels[5] = {1159, 1160, 1161, 1162, 1163};
// text ids: 212009-212013
constexpr int kLegendTexts[5] = {212009, 212010, 212011, 212012, 212013};
// text ids: 212001-212007
constexpr int kRadioTexts[CEbsDlg::kTypeCount] = {212001, 212002, 212003, 212004, 212005, 212006, 212007};

}  // namespace

void AssignBarrierInputs(CPhase& live, const CPhase& copy) {
    live.m_liner = copy.m_liner;
    live.m_linerDrainage = copy.m_linerDrainage;
    live.m_linerKd = copy.m_linerKd;
    live.m_linerKdFromOrganicCarbon = copy.m_linerKdFromOrganicCarbon;
    live.m_justifications = copy.m_justifications;
}

BEGIN_MESSAGE_MAP(CEbsDlg, CDialog)
    ON_BN_CLICKED(CEbsDlg::IDC_DETAILS, &CEbsDlg::OnDetails)
    ON_BN_CLICKED(CEbsDlg::IDC_BACK, &CEbsDlg::OnBack)
    ON_BN_CLICKED(CEbsDlg::IDC_NEXT, &CEbsDlg::OnNext)
    ON_BN_CLICKED(CEbsDlg::IDC_HELP, &CEbsDlg::OnHelp)
    ON_WM_HELPINFO()
END_MESSAGE_MAP()

CEbsDlg::CEbsDlg(CPhase* phase, bool wizardMode, CWnd* pParent)
    : CDialog(IDD_EBS, pParent), m_phase(phase), m_phaseCopy(*phase), m_wizardMode(wizardMode) {}

void CEbsDlg::DoDataExchange(CDataExchange* pDX) {
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDOK, m_ok);
    DDX_Control(pDX, IDCANCEL, m_cancel);
    DDX_Control(pDX, IDC_DETAILS, m_details);
    DDX_Control(pDX, IDC_BACK, m_back);
    DDX_Control(pDX, IDC_NEXT, m_next);
    DDX_Control(pDX, IDC_HELP, m_help);
    for (size_t i = 0; i < kPictures.size(); ++i) DDX_Control(pDX, kPictures[i], m_pictureButtons[i]);
    DDX_Radio(pDX, kRadios[0], m_linerTypeChoice);
    for (size_t i = 0; i < m_legendLabels.size(); ++i) DDX_Text(pDX, kLegendLabels[i], m_legendLabels[i]);
}

BOOL CEbsDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    SetWindowText(Text(212000));
    SetDlgItemText(IDOK, Text(m_wizardMode ? 200006 : 200001));
    SetDlgItemText(IDCANCEL, Text(200002));
    SetDlgItemText(IDC_HELP, Text(200003));
    SetDlgItemText(IDC_DETAILS, Text(212014));
    SetDlgItemText(IDC_LEGEND, Text(212008));
    for (size_t i = 0; i < m_legendLabels.size(); ++i) m_legendLabels[i] = Text(kLegendTexts[i]);
    for (size_t i = 0; i < kRadios.size(); ++i) SetDlgItemText(kRadios[i], Text(kRadioTexts[i]));
    UpdateData(FALSE);  // attaches the buttons
    if (m_wizardMode) {
        SetDlgItemText(IDC_BACK, Text(200004));
        SetDlgItemText(IDC_NEXT, Text(200005));
        for (CButton* b : {&m_back, &m_next}) {
            b->EnableWindow(TRUE);
            b->ShowWindow(SW_SHOW);
        }
        SetDefID(IDC_NEXT);  // Enter goes on to the next page
    }
    // The type is shown, not chosen here: the pictures and radios cannot be clicked.
    for (size_t i = 0; i < kPictures.size(); ++i) {
        if (m_bitmaps[i].LoadBitmap(kBitmaps[i])) m_pictureButtons[i].SetBitmap(BitmapHandle(m_bitmaps[i]));
        m_pictureButtons[i].EnableWindow(FALSE);
        GetDlgItem(kRadios[i])->EnableWindow(FALSE);
    }
    m_linerTypeChoice = m_phaseCopy.m_liner.m_linerType;
    UpdateData(FALSE);
    return TRUE;
}

void CEbsDlg::OnDetails() {
    if (!UpdateData(TRUE)) return;
    // No radio is ever unchecked by the user; a type the radios cannot show is kept.
    if (m_linerTypeChoice >= 0) m_phaseCopy.m_liner.m_linerType = m_linerTypeChoice;
    switch (m_phaseCopy.m_liner.m_linerType) {
    case 1:
    case 2: {
        CLinerDlg dlg(&m_phaseCopy, nullptr);
        dlg.DoModal();
        break;
    }
    case 3:
    case 6: {
        CCompositeLinerDlg dlg(&m_phaseCopy, nullptr);
        dlg.DoModal();
        break;
    }
    case 4:
    case 5: {
        CLinerLayerDlg dlg(&m_phaseCopy, nullptr);
        dlg.DoModal();
        break;
    }
    default: break;  // no barrier: nothing to detail
    }
}

bool CEbsDlg::Apply() {
    if (!UpdateData(TRUE)) return false;
    if (m_linerTypeChoice >= 0) m_phaseCopy.m_liner.m_linerType = m_linerTypeChoice;
    if (m_phaseCopy.m_liner.m_linerType != m_phase->m_liner.m_linerType)
        JustifyChangedGroups(OpenModel(), &m_phaseCopy, 0, JustificationGroups::kBarrierType);
    AssignBarrierInputs(*m_phase, m_phaseCopy);
    return true;
}

void CEbsDlg::OnOK() {
    if (Apply()) EndDialog(IDOK);
}

// Wizard pages end with 101 (back) and 102 (next).
void CEbsDlg::OnBack() {
    if (Apply()) EndDialog(101);
}

void CEbsDlg::OnNext() {
    if (Apply()) EndDialog(102);
}

void CEbsDlg::OnHelp() { WinHelp(kHelpContext, HELP_CONTEXT); }

BOOL CEbsDlg::OnHelpInfo(HELPINFO* info) {
    if (info && info->iContextType == HELPINFO_WINDOW) WinHelp(kHelpContext, HELP_CONTEXT);
    return TRUE;
}
