#include "LinerDlg.h"

#include "DataExchange.h"
#include "DrainageDlg.h"
#include "JustificationDlg.h"
#include "LandfillModel.h"
#include "LanguageTable.h"
#include "OpenModel.h"
#include "Resources.h"
#include "RetardationDlg.h"

namespace {

namespace G = JustificationGroups;

const char* Text(int id) { return theLanguageTable.GetText(id); }

}  // namespace

BEGIN_MESSAGE_MAP(CLinerDlg, CDialog)
    ON_BN_CLICKED(CLinerDlg::IDC_DRAINAGE, &CLinerDlg::OnDrainage)
    ON_BN_CLICKED(CLinerDlg::IDC_HELP, &CLinerDlg::OnHelp)
    ON_BN_CLICKED(CLinerDlg::IDC_RETARDATION, &CLinerDlg::OnRetardation)
    ON_WM_HELPINFO()
END_MESSAGE_MAP()

CLinerDlg::CLinerDlg(CPhase* phase, CWnd* pParent)
    : CDialog(IDD_LINER, pParent), m_phase(phase), m_phaseCopy(*phase) {}

void CLinerDlg::DoDataExchange(CDataExchange* pDX) {
    CDialog::DoDataExchange(pDX);
    std::array<CPathwayLayer, 2>& layers = m_phaseCopy.m_liner.m_mineralLayers;
    DDX_Distribution(pDX, IDC_THICKNESS, m_thicknessBox, &layers[0].m_thickness);
    // A single layer's second box stays empty: it is bound to nothing.
    DDX_Distribution(pDX, IDC_SECOND_THICKNESS, m_secondThicknessBox, SingleLayer() ? nullptr : &layers[1].m_thickness);
    DDX_Distribution(pDX, IDC_POROSITY, m_porosityBox, &layers[0].m_porosity);
    DDX_Distribution(pDX, IDC_CONDUCTIVITY, m_conductivityBox, &layers[0].m_hydraulicConductivity);
    DDX_Distribution(pDX, IDC_DISPERSIVITY, m_dispersivityBox, &layers[0].m_dispersivity);
}

BOOL CLinerDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    const bool single = SingleLayer();
    // text ids: 212100-212102, 212104-212106, 212200-212205, 212311, 214007, 215004, 202003
    const int type = LinerType();
    CString title = Text(type == 3 || type == 6 ? 212311 : single ? 212100 : 212200);
    // The mineral layer's title is the caption of the button that opens it, without its "...".
    while (title.GetLength() > 0 && title.GetAt(title.GetLength() - 1) == '.') title = title.Left(title.GetLength() - 1);
    SetWindowText(title);
    const int texts[][2] = {
        {1180, single ? 212101 : 212201}, {1225, single ? 212102 : 212202}, {1226, 212203}, {1197, 214007},
        {1183, 212104}, {1185, single ? 212105 : 212204}, {1446, 215004}, {1284, 212106},
        {IDC_DRAINAGE, 212205}, {IDC_RETARDATION, 202003}, {IDOK, 200001}, {IDCANCEL, 200002}, {IDC_HELP, 200003},
    };
    for (const auto& [id, text] : texts) SetDlgItemText(id, Text(text));
    if (single) {
        GetDlgItem(1226)->EnableWindow(FALSE);
        GetDlgItem(IDC_SECOND_THICKNESS)->EnableWindow(FALSE);
    }
    GetDlgItem(IDC_DRAINAGE)->EnableWindow(type == 2);
    GetDlgItem(IDC_RETARDATION)->EnableWindow(!OpenModel().m_linerNoSorption);
    UpdateData(FALSE);
    return TRUE;
}

std::uint32_t CLinerDlg::ChangedGroups(const CLinerRecord& before, const CLinerRecord& after) {
    const int type = after.m_linerType;
    if (type != 1 && type != 2) return 0;
    const CPathwayLayer& a = before.m_mineralLayers[0];
    const CPathwayLayer& b = after.m_mineralLayers[0];
    std::uint32_t mask = 0;
    if (a.m_thickness != b.m_thickness || a.m_porosity != b.m_porosity ||
        (type == 2 && before.m_mineralLayers[1].m_thickness != after.m_mineralLayers[1].m_thickness))
        mask |= type == 1 ? G::kMineralHydraulics : G::kDoubleMineralUpper;
    if (a.m_hydraulicConductivity != b.m_hydraulicConductivity || a.m_dispersivity != b.m_dispersivity)
        mask |= type == 1 ? G::kMineralTransport : G::kDoubleMineralLower;
    return mask;
}

void CLinerDlg::OnOK() {
    if (!UpdateData(TRUE)) return;
    const std::uint32_t mask = ChangedGroups(m_phase->m_liner, m_phaseCopy.m_liner);
    *m_phase = m_phaseCopy;
    JustifyChangedGroups(OpenModel(), m_phase, 0, mask);
    EndDialog(IDOK);
}

void CLinerDlg::OnDrainage() {
    CLinerDrainageDlg dlg(&m_phaseCopy, nullptr);
    dlg.DoModal();
}

void CLinerDlg::OnRetardation() {
    CRetardationDlg dlg(&OpenModel(), &m_phaseCopy, CRetardationDlg::kLiner, nullptr);
    dlg.DoModal();
}

void CLinerDlg::OnHelp() { WinHelp(HelpContext(), HELP_CONTEXT); }

BOOL CLinerDlg::OnHelpInfo(HELPINFO* info) {
    if (info && info->iContextType == HELPINFO_WINDOW) WinHelp(HelpContext(), HELP_CONTEXT);
    return TRUE;
}
