#include "results/PrintResultsDlg.h"

#include "language/LanguageTable.h"
#include "language/TextIds.h"
#include "model/LandfillModel.h"
#include "model/Phase.h"
#include "model/ResultSeries.h"
#include "platform/DataExchange.h"
#include "platform/MessageBox.h"
#include "resources/Resources.h"

const std::array<CPrintResultsDlg::Box, CPrintResultsDlg::kBoxCount> CPrintResultsDlg::kBoxes = {{
    {IDC_SOURCE, kTextPrintChoiceConcentrationsSource, kReportSource},
    {IDC_LINER_BASE, kTextPrintChoiceConcentrationsLiner, kReportLinerBase},
    {IDC_UNSAT_BASE, kTextPrintChoiceConcentrationsUnsat, kReportUnsatBase},
    {IDC_VERTICAL_BASE, kTextPrintChoiceConcentrationsVertical, kReportVerticalBase},
    {IDC_PHASE_POINTS, kTextPrintChoiceConcentrationsOwnPoint, kReportOwnPoint},
    {IDC_COMPLIANCE_POINT, kTextPrintChoiceConcentrationsCompliance, kReportReceptor},
    {IDC_TREATMENT_FLOW, kTextPrintChoiceFlowLeachateTreatment, kReportTreatmentFlow},
    {IDC_HEAD_ON_BARRIER, kTextPrintChoiceLeachateHeadBarrier, kReportHead},
    {IDC_BREAKOUT, kTextPrintChoiceBreakoutFlow, kReportBreakout},
    {IDC_LEAKAGE, kTextPrintChoiceLeakageThroughBarrier, kReportLeakage},
    {IDC_AQUIFER_FLOW, kTextPrintChoiceAquiferFlow, kReportAquiferFlow},
    {IDC_PEAK_TIMES_UNSAT, kTextPrintChoicePeakTimesUnsat, kReportUnsatPeakTime},
    {IDC_PEAK_TIMES_COMPLIANCE, kTextPrintChoicePeakTimesCompliance, kReportPeakTimes},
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
    SetWindowText(theLanguageTable.GetText(kTextPrintChoiceTitle));
    for (int i = 0; i < kBoxCount; ++i)
        m_boxes[static_cast<size_t>(i)].SetWindowText(theLanguageTable.GetText(kBoxes[static_cast<size_t>(i)].text));
    m_selectAll.SetWindowText(theLanguageTable.GetText(kTextPrintChoiceSelectAll));
    m_clearAll.SetWindowText(theLanguageTable.GetText(kTextPrintChoiceClearAll));
    m_ok.SetWindowText(theLanguageTable.GetText(kTextPrintChoicePrint));
    m_cancel.SetWindowText(theLanguageTable.GetText(kTextButtonCancel));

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
    AfxMessageBox(theLanguageTable.GetText(kTextPrintChoiceChooseLeastResult), MB_OK);
}
