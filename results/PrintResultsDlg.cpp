#include "PrintResultsDlg.h"

#include "DataExchange.h"
#include "LandfillModel.h"
#include "LanguageTable.h"
#include "MessageBox.h"
#include "Resources.h"

// text ids: 229001-229013
const std::array<CPrintResultsDlg::Box, CPrintResultsDlg::kBoxCount> CPrintResultsDlg::kBoxes = {{
    {1414, 229001, 0x1},
    {1419, 229008, 0x20},
    {1415, 229002, 0x2},
    {1416, 229003, 0x1000},
    {1417, 229004, 0x800},
    {1418, 229005, 0x4},
    {1125, 229006, 0x8},
    {1123, 229011, 0x100},
    {1124, 229007, 0x10},
    {1425, 229012, 0x200},
    {1426, 229013, 0x400},
    {1427, 229009, 0x40},
    {1428, 229010, 0x80},
}};

BEGIN_MESSAGE_MAP(CPrintResultsDlg, CDialog)
    ON_BN_CLICKED(CPrintResultsDlg::ID_SELECT_ALL, &CPrintResultsDlg::OnSelectAll)
    ON_BN_CLICKED(CPrintResultsDlg::ID_CLEAR_ALL, &CPrintResultsDlg::OnClearAll)
END_MESSAGE_MAP()

CPrintResultsDlg::CPrintResultsDlg(CLandfillModel* model, CWnd* pParent)
    : CDialog(IDD_PRINT_RESULTS, pParent), m_model(model) {}

void CPrintResultsDlg::DoDataExchange(CDataExchange* pDX) {
    CDialog::DoDataExchange(pDX);
    for (int i = 0; i < kBoxCount; ++i) DDX_Control(pDX, kBoxes[static_cast<size_t>(i)].id, m_boxes[static_cast<size_t>(i)]);
    DDX_Control(pDX, ID_SELECT_ALL, m_selectAll);
    DDX_Control(pDX, ID_CLEAR_ALL, m_clearAll);
    DDX_Control(pDX, IDOK, m_ok);
    DDX_Control(pDX, IDCANCEL, m_cancel);
    for (int i = 0; i < kBoxCount; ++i) DDX_Check(pDX, kBoxes[static_cast<size_t>(i)].id, m_checks[static_cast<size_t>(i)]);
}

int CPrintResultsDlg::Index(int id) const {
    for (int i = 0; i < kBoxCount; ++i)
        if (kBoxes[static_cast<size_t>(i)].id == id) return i;
    return -1;
}

bool CPrintResultsDlg::Choosable(int id) const {
    const CLandfillModel& m = *m_model;
    if (id == 1123) return true;
    if (m.m_calcHeadOnly) return false;
    if (id == 1125 || id == 1124 || id == 1425 || id == 1426) return true;
    if (m.m_calcHydraulicsOnly) return false;
    if (id == 1416) return m.m_hasVerticalPathway;
    if (id == 1419) return m_hasLinerResults;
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
    if (!m.m_calcHeadOnly && !m.m_calcHydraulicsOnly) {
        // The run stores base-of-liner results only for these liner types.
        for (const CPhase& phase : m.m_phases) {
            const int type = phase.m_liner.m_linerType;
            if (type == 1 || type == 2 || type == 3 || type == 6) {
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
        if (box.id == 1416 && !m.m_hasVerticalPathway) continue;
        if (box.id == 1419 && !m_hasLinerResults) continue;
        m.m_resultsReportSections |= box.bit;
    }
    if (m.m_resultsReportSections != 0) {
        CDialog::OnOK();
        return;
    }
    AfxMessageBox(theLanguageTable.GetText(229017), MB_OK);
}
