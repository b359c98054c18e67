#include "LinerLayerDlg.h"

#include "DataExchange.h"
#include "DrainageDlg.h"
#include "JustificationDlg.h"
#include "LanguageTable.h"
#include "OpenModel.h"
#include "Resources.h"

namespace {

const char* Text(int id) { return theLanguageTable.GetText(id); }

}  // namespace

BEGIN_MESSAGE_MAP(CLinerLayerDlg, CDialog)
    ON_BN_CLICKED(CLinerLayerDlg::IDC_DRAINAGE, &CLinerLayerDlg::OnDrainage)
    ON_BN_CLICKED(CLinerLayerDlg::IDC_SCALE, &CLinerLayerDlg::OnScale)
    ON_BN_CLICKED(CLinerLayerDlg::IDC_HELP, &CLinerLayerDlg::OnHelp)
    ON_WM_HELPINFO()
END_MESSAGE_MAP()

CLinerLayerDlg::CLinerLayerDlg(CPhase* phase, CWnd* pParent)
    : CDialog(IDD_LINER_LAYER, pParent),
      m_phase(phase),
      m_phaseCopy(*phase),
      m_rows(MakeDefectRows(1235, 1237, 1238, 1240, 1241, 1242, 1243)) {}

void CLinerLayerDlg::DoDataExchange(CDataExchange* pDX) {
    CDialog::DoDataExchange(pDX);
    DDX_Check(pDX, IDC_SCALE, m_scale);
    DDX_Text(pDX, IDC_GROWTH_START, m_growthStart);
    DDX_Text(pDX, IDC_DOUBLING_TIME, m_doublingTime);
    for (DefectRow& row : m_rows) row.Exchange(pDX);
}

BOOL CLinerLayerDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    // text ids: 212205, 212301-212310, 212400, 212500-212502, 212603-212605
    SetWindowText(Text(IsDouble() ? 212500 : 212400));
    SetDlgItemText(IDOK, Text(200001));
    SetDlgItemText(IDCANCEL, Text(200002));
    SetDlgItemText(IDC_HELP, Text(200003));
    const int texts[][2] = {
        {IDC_SCALE, 212302}, {1231, IsDouble() ? 212502 : 212301}, {1233, 212303}, {1234, 212304},
        {1106, 212305}, {1107, 212605}, {1108, 212307}, {1245, 212308}, {1246, 212309}, {1247, 212310},
        {1452, 212306}, {1450, 212603}, {1451, 212604}, {IDC_DRAINAGE, 212205},
    };
    for (const auto& [id, text] : texts) SetDlgItemText(id, Text(text));
    SetDlgItemText(1244, IsDouble() ? Text(212501) : "");

    const CLinerRecord& liner = m_phaseCopy.m_liner;
    m_scale = liner.m_liningOption != 0;
    m_growthStart = liner.m_defectGrowthStart;
    m_doublingTime = liner.m_defectDoublingTime;
    LoadDefectRows(m_rows, liner.m_geomembranes[0]);
    if (!IsDouble()) GetDlgItem(IDC_DRAINAGE)->EnableWindow(FALSE);
    UpdateData(FALSE);
    return TRUE;
}

void CLinerLayerDlg::OnScale() {
    if (!UpdateData(TRUE)) return;
    ScaleDefectRows(m_rows, m_scale != 0);
    UpdateData(FALSE);
}

void CLinerLayerDlg::OnOK() {
    if (!UpdateData(TRUE)) return;
    CLinerRecord& liner = m_phase->m_liner;
    liner.m_liningOption = m_scale;
    liner.m_defectGrowthStart = m_growthStart;
    liner.m_defectDoublingTime = m_doublingTime;
    // The drainage dialog asked its justification on this dialog's copy; those texts come
    // along before the rows' own request adds to them.
    m_phase->m_justifications = m_phaseCopy.m_justifications;
    const bool changed = StoreDefectRows(m_rows, liner.m_geomembranes[0]);
    if (changed)
        JustifyChangedGroups(OpenModel(), m_phase, 0,
                             IsDouble() ? JustificationGroups::kDoubleGeomembrane : JustificationGroups::kSingleGeomembrane);
    m_phase->m_linerDrainage = m_phaseCopy.m_linerDrainage;
    EndDialog(IDOK);
}

void CLinerLayerDlg::OnDrainage() {
    CLinerDrainageDlg dlg(&m_phaseCopy, nullptr);
    dlg.DoModal();
}

void CLinerLayerDlg::OnHelp() { WinHelp(HelpContext(), HELP_CONTEXT); }

BOOL CLinerLayerDlg::OnHelpInfo(HELPINFO* info) {
    if (info && info->iContextType == HELPINFO_WINDOW) WinHelp(HelpContext(), HELP_CONTEXT);
    return TRUE;
}
