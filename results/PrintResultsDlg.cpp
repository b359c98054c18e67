#include "results/PrintResultsDlg.h"

#include "language/LanguageTable.h"
#include "model/LandfillModel.h"
#include "model/ResultSeries.h"
#include "platform/DataExchange.h"
#include "platform/MessageBox.h"
#include "resources/Resources.h"

// text ids: 229001-229013
const std::array<CPrintResultsDlg::Box, CPrintResultsDlg::kBoxCount> CPrintResultsDlg::kBoxes = {{
    {IDC_SOURCE, 229001, kReportSource},
    {IDC_LINER_BASE, 229008, kReportLinerBase},
    {IDC_UNSAT_BASE, 229002, kReportUnsatBase},
    {IDC_VERTICAL_BASE, 229003, kReportVerticalBase},
    {IDC_PHASE_POINTS, 229004, kReportOwnPoint},
    {IDC_COMPLIANCE_POINT, 229005, kReportReceptor},
    {IDC_TREATMENT_FLOW, 229006, kReportTreatmentFlow},
    {IDC_HEAD_ON_BARRIER, 229011, kReportHead},
    {IDC_BREAKOUT, 229007, kReportBreakout},
    {IDC_LEAKAGE, 229012, kReportLeakage},
    {IDC_AQUIFER_FLOW, 229013, kReportAquiferFlow},
    {IDC_PEAK_TIMES_UNSAT, 229009, kReportUnsatPeakTime},
    {IDC_PEAK_TIMES_COMPLIANCE, 229010, kReportPeakTimes},
}};

BEGIN_MESSAGE_MAP(CPrintResultsDlg, CDialog)
    ON_BN_CLICKED(ID_SELECT_ALL, &CPrintResultsDlg::OnSelectAll)
    ON_BN_CLICKED(ID_CLEAR_ALL, &CPrintResultsDlg::OnClearAll)
END_MESSAGE_MAP()

CPrintResultsDlg::CPrintResultsDlg(CLandfillModel* model, CWnd* pParent)
    : CDialog(IDD_PRINT_RESULTS, pParent), m_model(model) {}

void CPrintResultsDlg::DoDataExchange(CDataExchange* pDX) {
    CDialog::DoDataExchange(pDX);
    for (int i = 0; i < kBoxCount; ++i)
        DDX_Control(pDX, kBoxes[static_cast<size_t>(i)].id, m_boxes[static_cast<size_t>(i)]);
    DDX_Control(pDX, ID_SELECT_ALL, m_selectAll);
    DDX_Control(pDX, ID_CLEAR_ALL, m_clearAll);
    DDX_Control(pDX, IDOK, m_ok);
    DDX_Control(pDX, IDCANCEL, m_cancel);
    for (int i = 0; i < kBoxCount; ++i)
        DDX_Check(pDX, kBoxes[static_cast<size_t>(i)].id, m_checks[static_cast<size_t>(i)]);
}

int CPrintResultsDlg::Index(int id) const {
    for (int i = 0; i < kBoxCount; ++i)
        if (kBoxes[static_cast<size_t>(i)].id == id) return i;
    return -1;
}

bool CPrintResultsDlg::Choosable(int id) const {
    const CLandfillModel& m = *m_model;
    if (id == IDC_HEAD_ON_BARRIER) return true;
    if (m.m_runKind == RunKind::HeadOnly) return false;
    if (id == IDC_TREATMENT_FLOW || id == IDC_BREAKOUT || id == IDC_LEAKAGE || id == IDC_AQUIFER_FLOW) return true;
    if (m.m_runKind == RunKind::HydraulicsOnly) return false;
    if (id == IDC_VERTICAL_BASE) return m.m_hasVerticalPathway;
    if (id == IDC_LINER_BASE) return m_hasLinerResults;
    return true;
}

BOOL CPrintResultsDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    const CLandfillModel& m = *m_model;
    SetWindowText(theLanguageTable.GetText(229000));
    for (int i = 0; i < kBoxCount; ++i)
        m_boxes[static_cast<size_t>(i)].SetWindowText(theLanguageTable.GetText(kBoxes[static_cast<size_t>(i)].text));
    m_selectAll.SetWindowText(theLanguageTable.GetText(229014));
    m_clearAll.SetWindowText(theLanguageTable.GetText(229015));
    m_ok.SetWindowText(theLanguageTable.GetText(229016));
    m_cancel.SetWindowText(theLanguageTable.GetText(200002));

    m_hasLinerResults = false;
    if (CarriesContaminants(m.m_runKind)) {
        // The run stores base-of-liner results only for these liner types.
        for (const CPhase& phase : m.m_phases) {
            if (HasMineralLayer(phase.m_liner.Type())) {
                m_hasLinerResults = true;
                break;
            }
        }
    }
    for (int i = 0; i < kBoxCount; ++i) {
        const Box& box = kBoxes[static_cast<size_t>(i)];
        const bool choosable = Choosable(box.id);
        m_checks[static_cast<size_t>(i)] = choosable && (m.m_resultsReportSections & box.bit) ? 1 : 0;
        if (!choosable) m_boxes[static_cast<size_t>(i)].EnableWindow(FALSE);
    }
    UpdateData(FALSE);
    return TRUE;
}

void CPrintResultsDlg::SetAllChecks(bool checked) {
    UpdateData(TRUE);
    for (int i = 0; i < kBoxCount; ++i)
        if (Choosable(kBoxes[static_cast<size_t>(i)].id)) m_checks[static_cast<size_t>(i)] = checked ? 1 : 0;
    UpdateData(FALSE);
}

void CPrintResultsDlg::OnOK() {
    CLandfillModel& m = *m_model;
    m.m_resultsReportSections = 0;
    UpdateData(TRUE);
    for (int i = 0; i < kBoxCount; ++i) {
        const Box& box = kBoxes[static_cast<size_t>(i)];
        if (!m_checks[static_cast<size_t>(i)]) continue;
        if (box.id == IDC_VERTICAL_BASE && !m.m_hasVerticalPathway) continue;
        if (box.id == IDC_LINER_BASE && !m_hasLinerResults) continue;
        m.m_resultsReportSections |= box.bit;
    }
    if (m.m_resultsReportSections != 0) {
        CDialog::OnOK();
        return;
    }
    AfxMessageBox(theLanguageTable.GetText(229017), MB_OK);
}
