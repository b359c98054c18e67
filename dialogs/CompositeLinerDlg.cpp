#include "CompositeLinerDlg.h"

#include "DataExchange.h"
#include "DrainageDlg.h"
#include "JustificationDlg.h"
#include "LanguageTable.h"
#include "LinerDlg.h"
#include "OpenModel.h"
#include "Resources.h"

namespace {

namespace G = JustificationGroups;

const char* Text(int id) { return theLanguageTable.GetText(id); }

// Every control of the lower geomembrane's group, greyed for a single composite liner.
const int kLowerGroup[] = {1275, 1276, 1286, 1287, 1288, 1289, 1290, 1291, 1292, 1293,
                           1277, 1279, 1280, 1282, 1283, 1284, 1285};

bool MineralLayerChanged(const CLinerRecord& before, const CLinerRecord& after, bool both) {
    const CPathwayLayer& a = before.m_mineralLayers[0];
    const CPathwayLayer& b = after.m_mineralLayers[0];
    return a.m_thickness != b.m_thickness || a.m_hydraulicConductivity != b.m_hydraulicConductivity ||
           a.m_porosity != b.m_porosity || a.m_dispersivity != b.m_dispersivity ||
           (both && before.m_mineralLayers[1].m_thickness != after.m_mineralLayers[1].m_thickness);
}

bool PopulationsDiffer(const CGeomembrane& a, const CGeomembrane& b) { return a.m_populations != b.m_populations; }

}  // namespace

BEGIN_MESSAGE_MAP(CCompositeLinerDlg, CDialog)
    ON_BN_CLICKED(CCompositeLinerDlg::IDC_DRAINAGE, &CCompositeLinerDlg::OnDrainage)
    ON_BN_CLICKED(CCompositeLinerDlg::IDC_SCALE, &CCompositeLinerDlg::OnScale)
    ON_BN_CLICKED(CCompositeLinerDlg::IDC_HELP, &CCompositeLinerDlg::OnHelp)
    ON_BN_CLICKED(CCompositeLinerDlg::IDC_MINERAL, &CCompositeLinerDlg::OnMineralLayer)
    ON_WM_HELPINFO()
END_MESSAGE_MAP()

CCompositeLinerDlg::CCompositeLinerDlg(CPhase* phase, CWnd* pParent)
    : CDialog(IDD_COMPOSITE_LINER, pParent),
      m_phase(phase),
      m_phaseCopy(*phase),
      m_upper(MakeDefectRows(1258, 1260, 1261, 1263, 1264, 1265, 1266)),
      m_lower(MakeDefectRows(1277, 1279, 1280, 1282, 1283, 1284, 1285)) {}

void CCompositeLinerDlg::DoDataExchange(CDataExchange* pDX) {
    CDialog::DoDataExchange(pDX);
    DDX_Check(pDX, IDC_SCALE, m_scale);
    DDX_Text(pDX, IDC_GROWTH_START, m_growthStart);
    DDX_Text(pDX, IDC_DOUBLING_TIME, m_doublingTime);
    for (DefectRow& row : m_upper) row.Exchange(pDX);
    for (DefectRow& row : m_lower) row.Exchange(pDX);
}

BOOL CCompositeLinerDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    // text ids: 212301-212311, 212600-212605
    SetWindowText(Text(IsDouble() ? 212600 : 212300));
    SetDlgItemText(IDOK, Text(200001));
    SetDlgItemText(IDCANCEL, Text(200002));
    SetDlgItemText(IDC_HELP, Text(200003));
    const int texts[][2] = {
        {IDC_SCALE, 212302}, {1251, 212601}, {1275, 212602}, {1252, 212301}, {1276, 212301},
        {1267, 212303}, {1286, 212303}, {1268, 212304}, {1287, 212304}, {1269, 212305}, {1288, 212305},
        {1270, 212605}, {1289, 212605}, {1271, 212307}, {1290, 212307}, {1272, 212308}, {1291, 212308},
        {1273, 212309}, {1292, 212309}, {1274, 212310}, {1293, 212310}, {1452, 212306}, {1450, 212603},
        {1451, 212604}, {IDC_MINERAL, 212311}, {IDC_DRAINAGE, 212205},
    };
    for (const auto& [id, text] : texts) SetDlgItemText(id, Text(text));

    const CLinerRecord& liner = m_phaseCopy.m_liner;
    m_scale = liner.m_liningOption != 0;
    m_growthStart = liner.m_defectGrowthStart;
    m_doublingTime = liner.m_defectDoublingTime;
    LoadDefectRows(m_upper, liner.m_geomembranes[0]);
    if (IsDouble()) {
        LoadDefectRows(m_lower, liner.m_geomembranes[1]);
    } else {
        for (int id : kLowerGroup) GetDlgItem(id)->EnableWindow(FALSE);
        GetDlgItem(IDC_DRAINAGE)->EnableWindow(FALSE);
    }
    UpdateData(FALSE);
    return TRUE;
}

void CCompositeLinerDlg::OnScale() {
    if (!UpdateData(TRUE)) return;
    ScaleDefectRows(m_upper, m_scale != 0);
    ScaleDefectRows(m_lower, m_scale != 0);
    UpdateData(FALSE);
}

void CCompositeLinerDlg::OnOK() {
    if (!UpdateData(TRUE)) return;
    CLinerRecord& liner = m_phaseCopy.m_liner;
    const CLinerRecord& given = m_phase->m_liner;
    liner.m_liningOption = m_scale;
    liner.m_defectGrowthStart = m_growthStart;
    liner.m_defectDoublingTime = m_doublingTime;
    StoreDefectRows(m_upper, liner.m_geomembranes[0]);
    bool geomembrane = PopulationsDiffer(given.m_geomembranes[0], liner.m_geomembranes[0]) ||
                       given.m_defectGrowthStart != liner.m_defectGrowthStart ||
                       given.m_defectDoublingTime != liner.m_defectDoublingTime;
    if (IsDouble()) {
        StoreDefectRows(m_lower, liner.m_geomembranes[1]);
        geomembrane = geomembrane || PopulationsDiffer(given.m_geomembranes[1], liner.m_geomembranes[1]);
    }
    const bool mineral = MineralLayerChanged(given, liner, IsDouble());
    std::uint32_t mask = 0;
    if (geomembrane) mask |= IsDouble() ? G::kDoubleCompositeUpper : G::kCompositeGeomembrane;
    if (mineral) mask |= IsDouble() ? G::kDoubleCompositeLower : G::kCompositeMineral;
    *m_phase = m_phaseCopy;
    JustifyChangedGroups(OpenModel(), m_phase, 0, mask);
    EndDialog(IDOK);
}

void CCompositeLinerDlg::OnMineralLayer() {
    CLinerDlg dlg(&m_phaseCopy, nullptr);
    dlg.DoModal();
}

void CCompositeLinerDlg::OnDrainage() {
    CLinerDrainageDlg dlg(&m_phaseCopy, nullptr);
    dlg.DoModal();
}

void CCompositeLinerDlg::OnHelp() { WinHelp(HelpContext(), HELP_CONTEXT); }

BOOL CCompositeLinerDlg::OnHelpInfo(HELPINFO* info) {
    if (info && info->iContextType == HELPINFO_WINDOW) WinHelp(HelpContext(), HELP_CONTEXT);
    return TRUE;
}
