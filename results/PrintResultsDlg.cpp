/*
 * Chooses the sections of the results report and stores them as a bit set in the model. The table
 * of boxes takes labels and bits from the result series, and that table, the controls and the
 * ticks share one index. Opening the dialog first finds out whether there are liner results, then
 * ticks and enables boxes by what the last run offers. OK rebuilds the bit set from the ticks and
 * closes the dialog only if a bit is set.
 */
#include "results/PrintResultsDlg.h"

#include "language/LanguageTable.h"
#include "language/TextIds.h"
#include "model/LandfillModel.h"
#include "model/LinerType.h"
#include "model/ResultSeries.h"
#include "platform/DataExchange.h"
#include "platform/MessageBox.h"
#include "resources/Resources.h"

namespace {

// The first series that names the box, or null; a box without one gets text 0 and bit 0 in the
// table.
const ResultSeries* SeriesOfBox(int id) {
    for (const ResultSeries& s : AllResultSeries())
        if (s.m_printBox == id) return &s;
    return nullptr;
}

}  // namespace

// The template's boxes, each with the label and report bit of the series that names it.
const std::array<CPrintResultsDlg::Box, CPrintResultsDlg::kBoxCount> CPrintResultsDlg::kBoxes = [] {
    // Filled during static initialisation, so AllResultSeries has to work that early.
    std::array<Box, kBoxCount> boxes{};
    for (size_t i = 0; i < boxes.size(); ++i) {
        const ResultSeries* s = SeriesOfBox(kBoxIds[i]);
        boxes[i] = {kBoxIds[i], s ? s->m_printText : 0, s ? s->m_reportSection : 0};
    }
    return boxes;
}();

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

// The order of the tests matters, as each return settles the kinds of run or series before it.
// After HeadOnly just MaxHead passes, after HydraulicsOnly also Hydraulic; other runs offer the
// rest, subject to the pathway and liner tests. m_hasLinerResults must be set before this is asked
// about LinerBaseConc.
bool CPrintResultsDlg::Available(const ResultSeries& s) const {
    const CLandfillModel& m = *m_model;
    // The head's box prints the largest head after Calculate Head.
    if (s.m_kind == SeriesKind::MaxHead) return true;
    if (m.m_runKind == RunKind::HeadOnly) return false;
    if (s.m_kind == SeriesKind::Hydraulic) return true;
    if (m.m_runKind == RunKind::HydraulicsOnly) return false;
    if (s.m_verticalPathway && !m.m_hasVerticalPathway) return false;
    if (s.m_id == SeriesId::LinerBaseConc) return m_hasLinerResults;
    return true;
}

bool CPrintResultsDlg::Choosable(int id) const {
    const int i = Index(id);
    if (i < 0) return false;
    const int bit = kBoxes[static_cast<size_t>(i)].bit;
    // One available series with the box's bit is enough, even if another series names the box. The
    // test for 0 keeps a box without a section from matching series that have none either.
    for (const ResultSeries& s : AllResultSeries())
        if (s.m_reportSection == bit && bit != 0 && Available(s)) return true;
    return false;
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

    // Has to be settled before the loop over the boxes, because Choosable reads it through
    // Available.
    m_hasLinerResults = false;
    if (CarriesContaminants(m.m_runKind)) {
        // The run stores base-of-liner results only for these liner types.
        for (size_t i = 0; i < m.PhaseListSize(); ++i) {
            if (HasMineralLayer(m.PhaseLinerType(i))) {
                m_hasLinerResults = true;
                break;
            }
        }
    }
    for (int i = 0; i < kBoxCount; ++i) {
        const Box& box = kBoxes[static_cast<size_t>(i)];
        const bool choosable = Choosable(box.id);
        // A stored section is ticked only if this run offers it: with stored bits 6 and only bit 2
        // choosable, the box of 2 is ticked and that of 4 stays blank.
        m_checks[static_cast<size_t>(i)] = choosable && (m.m_resultsReportSections & box.bit) ? 1 : 0;
        if (!choosable) m_boxes[static_cast<size_t>(i)].EnableWindow(FALSE);
    }
    UpdateData(FALSE);
    return TRUE;
}

void CPrintResultsDlg::SetAllChecks(bool checked) {
    // Reads the screen first, so that boxes that are not choosable keep their state when all ticks
    // are written back.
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
        const ResultSeries* s = SeriesOfBox(box.id);
        // The pathway and liner conditions are tested again on the series that names the box, so a
        // tick that fails them adds no bit.
        if (s && s->m_verticalPathway && !m.m_hasVerticalPathway) continue;
        if (s && s->m_id == SeriesId::LinerBaseConc && !m_hasLinerResults) continue;
        m.m_resultsReportSections |= box.bit;
    }
    if (m.m_resultsReportSections != 0) {
        CDialog::OnOK();
        return;
    }
    AfxMessageBox(theLanguageTable.GetText(kTextPrintChoiceChooseLeastResult), MB_OK);
}
