/*
 * Shows one stored statistics record at a time, chosen by a contaminant, a quantity, a phase and a
 * time slice. OnInitDialog fills the labels and combo boxes, builds the menu and picks a starting
 * quantity; after that each selection changes a member or a combo box and ends in UpdateDisplay.
 * UpdateDisplay asks SelectedRecord for the record and turns it, or its absence, into the texts of
 * the controls. The menu's check marks are kept in step with m_contaminant and m_quantity by hand,
 * so the old item is unchecked before the member changes.
 */
#include "results/StatisticsDlg.h"

#include <algorithm>
#include <string>
#include <vector>

#include "base/TextFormat.h"
#include "language/LanguageTable.h"
#include "language/TextIds.h"
#include "model/LandfillModel.h"
#include "model/LinerType.h"
#include "model/PhaseIdentity.h"
#include "model/ResultSeries.h"
#include "platform/DataExchange.h"
#include "resources/Resources.h"
#include "results/InSentence.h"
#include "results/MenuMnemonics.h"
#include "results/PercentileRule.h"

namespace {

std::string TextOf(int id) { return theLanguageTable.Lookup(id); }

// The id must belong to a series, because the looked-up pointer is dereferenced without a test;
// BuildMenuBar passes ids that come from ItemsOf.
std::string ItemText(UINT id) {
    const ResultSeries& s = *StatisticsSeries(id);
    return s.m_statsItemPlace ? FormatText(TextOf(s.m_statsItemText), TextOf(s.m_statsItemPlace))
                              : TextOf(s.m_statsItemText);
}

bool IsHydraulic(UINT id) {
    return id >= CStatisticsDlg::ID_FIRST_HYDRAULICS && id <= CStatisticsDlg::ID_LAST_HYDRAULICS;
}
bool IsConcentration(UINT id) {
    return id >= CStatisticsDlg::ID_FIRST_CONCENTRATION && id <= CStatisticsDlg::ID_LAST_CONCENTRATION;
}
// Quantities kept per output time, which the slice chooses.
bool PerOutputTime(UINT id) {
    // An id without a series counts as not kept per output time, which leaves the slice box
    // disabled.
    const ResultSeries* series = StatisticsSeries(id);
    return series && series->PerOutputTime();
}

// The menu's items of the series of that kind, in the order of their ids.
std::vector<UINT> ItemsOf(SeriesKind kind) {
    std::vector<UINT> ids;
    for (const ResultSeries& s : AllResultSeries())
        if (s.m_kind == kind) ids.push_back(s.m_statisticsId);
    // The order also decides what front() is in BuildMenuBar, the item checked at the start when
    // the run carries no contaminants.
    std::sort(ids.begin(), ids.end());
    return ids;
}

// Liner types whose base concentration the run stores.
bool HasLinerBase(const CLandfillModel& model, size_t phase) { return HasMineralLayer(model.PhaseLinerType(phase)); }

// Rows of the percentile column from the top: 99 % down to 1 %, as indices of g_percentiles.
constexpr int kRowPercentile[7] = {6, 5, 4, 3, 2, 1, 0};
// The middle of the seven rows, where a deterministic run shows its own label instead of a
// percentile.
constexpr int kMedianRow = 3;
// In the order of the label controls. The first five also match the summary array in
// UpdateDisplay, and the sixth labels m_count.
constexpr int kSummaryTexts[6] = {kTextStatsMean,    kTextStatsStandardDeviation, kTextStatsVariance,
                                  kTextStatsMinimum, kTextStatsMaximum,           kTextStatsRealisations};

// Positions in the menu bar, not command ids: they have to follow the order in which BuildMenuBar
// appends the popups.
constexpr int kPopupContaminant = 0;
constexpr int kPopupConcentrations = 1;

}  // namespace

BEGIN_MESSAGE_MAP(CStatisticsDlg, CDialog)
    ON_COMMAND_RANGE(ID_FIRST_CONTAMINANT, ID_LAST_CONTAMINANT, &CStatisticsDlg::OnSelectContaminant)
    ON_COMMAND_RANGE(ID_FIRST_CONCENTRATION, ID_LAST_CONCENTRATION, &CStatisticsDlg::OnSelectConcentration)
    ON_COMMAND_RANGE(ID_FIRST_TIME_RESULT, ID_LAST_TIME_RESULT, &CStatisticsDlg::OnSelectTimeResult)
    ON_COMMAND_RANGE(ID_FIRST_HYDRAULICS, ID_LAST_HYDRAULICS, &CStatisticsDlg::OnSelectHydraulics)
    ON_CBN_SELCHANGE(IDC_PHASES, &CStatisticsDlg::OnPhaseChanged)
    ON_CBN_SELCHANGE(IDC_TIME_SLICES, &CStatisticsDlg::OnTimeSliceChanged)
    ON_BN_CLICKED(IDHELP, &CStatisticsDlg::OnHelp)
    ON_WM_HELPINFO()
END_MESSAGE_MAP()

CStatisticsDlg::CStatisticsDlg(CLandfillModel* model, CWnd* pParent)
    : CDialog(IDD_STATISTICS, pParent), m_model(model) {}

CStatisticsDlg::~CStatisticsDlg() = default;

// Runs in both directions: UpdateData(TRUE) copies the controls into the members,
// UpdateData(FALSE) the members into the controls. Its first run also attaches the combo boxes and
// buttons to their members.
void CStatisticsDlg::DoDataExchange(CDataExchange* pDX) {
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_TIME_SLICES, m_timeSlices);
    DDX_Control(pDX, IDC_PHASES, m_phases);
    DDX_Control(pDX, IDOK, m_ok);
    DDX_Control(pDX, IDHELP, m_help);
    for (int r = 0; r < 7; ++r) DDX_Text(pDX, kPercentileValueIds[r], m_percentileTexts[static_cast<size_t>(r)]);
    // The last summary row is the count of realisations, a number.
    for (int i = 0; i < 5; ++i) DDX_Text(pDX, kSummaryValueIds[i], m_summaryTexts[static_cast<size_t>(i)]);
    DDX_Text(pDX, IDC_REALISATIONS, m_count);
    for (int r = 0; r < 7; ++r) DDX_Text(pDX, kPercentileLabelIds[r], m_percentileLabels[static_cast<size_t>(r)]);
    for (int i = 0; i < 6; ++i) DDX_Text(pDX, kSummaryLabelIds[i], m_summaryLabels[static_cast<size_t>(i)]);
    DDX_Text(pDX, IDC_TITLE, m_title);
    DDX_Text(pDX, IDC_TIME_SLICE_LABEL, m_sliceLabel);
}

bool CStatisticsDlg::Deterministic() const { return m_model->m_resultsRun.m_deterministic; }
int CStatisticsDlg::Realisations() const { return m_model->m_resultsRun.m_realisations; }

BOOL CStatisticsDlg::OnInitDialog() {
    // Comes first because it runs the first data exchange; before that the control members have no
    // window to fill.
    CDialog::OnInitDialog();
    const CLandfillModel& model = *m_model;
    SetWindowText(theLanguageTable.GetText(kTextStatsTitle));
    m_ok.SetWindowText(theLanguageTable.GetText(kTextButtonOk));
    m_help.SetWindowText(theLanguageTable.GetText(kTextButtonHelp));
    SetDlgItemText(IDC_PERCENTILE_GROUP, theLanguageTable.GetText(kTextStatsPercentiles));
    SetDlgItemText(IDC_SUMMARY_GROUP, theLanguageTable.GetText(kTextStatsSummary));
    m_sliceLabel = theLanguageTable.GetText(kTextStatsTimeSlice);
    for (int r = 0; r < 7; ++r) {
        // Only row 3 changes its label in a deterministic run. The other rows keep their
        // percentile, row 0 for instance taking index 6 of g_percentiles.
        const bool medianValue = r == kMedianRow && Deterministic();
        m_percentileLabels[static_cast<size_t>(r)] =
            medianValue ? TextOf(kTextStatsDeterministicValue)
                        : FormatText(TextOf(kTextStatsPercentile), g_percentiles[kRowPercentile[r]]);
    }
    for (int i = 0; i < 6; ++i) m_summaryLabels[static_cast<size_t>(i)] = TextOf(kSummaryTexts[i]);

    m_count = Realisations();

    for (size_t i = 0; i < model.PhaseListSize(); ++i) m_phases.AddString(model.PhaseIdentity(i).m_name.c_str());
    for (size_t i = 0; i < model.m_timeSlices.size(); ++i) {
        const int year = model.m_timeSlices[i];
        // The year 20000 gets a text of its own without an ordinal. Any other slice is numbered
        // from 1, so the third slice at year 300 is formatted with 3 and 300. SelectedRecord uses
        // the entry's position as an index into m_sliceIndices, so every slice needs its entry, in
        // this order.
        const std::string entry = year == 20000
                                      ? FormatText(TextOf(kTextStatsEndYear), year)
                                      : FormatText(TextOf(kTextStatsSliceYear), static_cast<int>(i) + 1, year);
        m_timeSlices.AddString(entry.c_str());
    }
    // Setting a selection from code sends no change notification, so the handlers don't run here
    // and the display is filled by the UpdateDisplay call at the end.
    m_phases.SetCurSel(0);
    m_timeSlices.SetCurSel(0);
    // The labels and the count have to reach the controls now: UpdateDisplay begins by reading the
    // controls back and would otherwise replace these members with the controls' old contents.
    UpdateData(FALSE);

    BuildMenuBar();
    SetMenu(&m_menu);

    // The quantity set here has to be the item that BuildMenuBar checked, because the next
    // selection removes the check mark of m_quantity and of no other item.
    if (model.m_runKind == RunKind::HeadOnly) {
        m_quantity = ID_MAX_HEAD;
        m_menu.EnableMenuItem(kPopupConcentrations, MF_BYPOSITION | MF_GRAYED);
    } else if (model.m_runKind == RunKind::HydraulicsOnly) {
        m_quantity = ID_HEAD_ON_EBS;
        m_menu.EnableMenuItem(kPopupConcentrations, MF_BYPOSITION | MF_GRAYED);
        // What the transport stage writes.
        for (const ResultSeries& s : AllResultSeries())
            if (s.m_transportStage) m_menu.EnableMenuItem(s.m_statisticsId, MF_BYCOMMAND | MF_GRAYED);
    } else {
        m_quantity = ID_SOURCE;
    }
    if (!model.m_hasVerticalPathway) m_menu.EnableMenuItem(ID_VERTICAL_BASE, MF_BYCOMMAND | MF_GRAYED);
    DrawMenuBar();

    UpdateDisplay();
    return TRUE;
}

// Appends the popups in the fixed order contaminants, concentrations, hydraulics and, when the run
// carries contaminants, times. The positions used elsewhere for greying whole popups rest on the
// first two.
void CStatisticsDlg::BuildMenuBar() {
    const CLandfillModel& model = *m_model;
    const bool headOnly = model.m_runKind == RunKind::HeadOnly;
    const bool transport = CarriesContaminants(model.m_runKind);
    m_menu.CreateMenu();

    std::vector<MenuEntry> contaminants;
    // Stays -1 when no contaminant is included; the title then names none.
    m_contaminant = -1;
    // Commands from ID_FIRST_CONCENTRATION on choose quantities, so only the first hundred indices have an item.
    const int listed = std::min<int>(static_cast<int>(model.m_contaminants.size()), 100);
    for (int i = 0; i < listed; ++i) {
        const CContaminant& c = model.m_contaminants[static_cast<size_t>(i)];
        // A skipped contaminant leaves a gap in the ids. With indices 0 and 2 included, the items
        // are ID_FIRST_CONTAMINANT and ID_FIRST_CONTAMINANT + 2, so OnSelectContaminant gets the
        // model index back by subtraction.
        if (!c.m_included) continue;
        UINT flags = MF_STRING;
        if (m_contaminant < 0) {
            m_contaminant = i;
            flags |= MF_CHECKED;
        }
        contaminants.push_back({flags, ID_FIRST_CONTAMINANT + static_cast<UINT>(i), MenuTextOfName(c.m_name)});
    }
    AppendPopupWithMnemonics(m_menu, contaminants, theLanguageTable.GetText(kTextStatsContaminant));

    std::vector<MenuEntry> concentrations;
    for (UINT id : ItemsOf(SeriesKind::Concentration)) {
        UINT flags = MF_STRING;
        if (id == ID_SOURCE && transport) flags |= MF_CHECKED;
        // Phase 0 is tested because the phase box starts there; later changes go through
        // EnableLinerBaseItem.
        if (id == ID_LINER_BASE && (model.PhaseListSize() == 0 || !HasLinerBase(model, 0))) flags |= MF_GRAYED;
        concentrations.push_back({flags, id, ItemText(id)});
    }
    AppendPopupWithMnemonics(m_menu, concentrations, theLanguageTable.GetText(kTextStatsConcentrations));

    std::vector<MenuEntry> hydraulics;
    const std::vector<UINT> hydraulicItems = ItemsOf(headOnly ? SeriesKind::MaxHead : SeriesKind::Hydraulic);
    for (UINT id : hydraulicItems) {
        // Without transport no concentration is checked, so the mark goes to the first item of
        // this popup.
        const bool first = id == hydraulicItems.front() && !transport;
        hydraulics.push_back({MF_STRING | (first ? MF_CHECKED : 0u), id, ItemText(id)});
    }
    AppendPopupWithMnemonics(m_menu, hydraulics, theLanguageTable.GetText(kTextStatsHydraulics));

    if (transport) {
        std::vector<MenuEntry> times;
        for (UINT id : ItemsOf(SeriesKind::PeakTime)) times.push_back({MF_STRING, id, ItemText(id)});
        AppendPopupWithMnemonics(m_menu, times, theLanguageTable.GetText(kTextStatsTime));
    }
}

void CStatisticsDlg::OnSelectContaminant(UINT id) {
    // An id below the range turns negative here and is refused by the next test, as is an index
    // beyond the contaminants.
    const int index = static_cast<int>(id - ID_FIRST_CONTAMINANT);
    if (index < 0 || index >= static_cast<int>(m_model->m_contaminants.size())) return;
    // Needs the old index, so it has to run before m_contaminant is replaced.
    if (m_contaminant >= 0)
        m_menu.CheckMenuItem(ID_FIRST_CONTAMINANT + static_cast<UINT>(m_contaminant), MF_BYCOMMAND | MF_UNCHECKED);
    m_contaminant = index;
    m_menu.CheckMenuItem(id, MF_BYCOMMAND | MF_CHECKED);
    UpdateDisplay();
}

void CStatisticsDlg::OnSelectConcentration(UINT id) { SelectQuantity(id); }
void CStatisticsDlg::OnSelectTimeResult(UINT id) { SelectQuantity(id); }
void CStatisticsDlg::OnSelectHydraulics(UINT id) { SelectQuantity(id); }

// Concentrations, times and hydraulics form one choice spread over several popups. Check marks are
// set by command id, so the old mark goes even when it sits in another popup than the new one. An
// id without a series changes nothing.
void CStatisticsDlg::SelectQuantity(UINT id) {
    if (!StatisticsSeries(id)) return;
    UncheckQuantity();
    m_quantity = id;
    m_menu.CheckMenuItem(id, MF_BYCOMMAND | MF_CHECKED);
    UpdateDisplay();
}

void CStatisticsDlg::UncheckQuantity() { m_menu.CheckMenuItem(m_quantity, MF_BYCOMMAND | MF_UNCHECKED); }

// Greys the item but leaves m_quantity alone. If the liner base is on display when a phase without
// a mineral layer is picked, it stays selected and SelectedRecord returns null, which shows as
// missing values.
void CStatisticsDlg::EnableLinerBaseItem(int phase) {
    const bool enable = phase >= 0 && phase < static_cast<int>(m_model->PhaseListSize()) &&
                        HasLinerBase(*m_model, static_cast<size_t>(phase));
    m_menu.EnableMenuItem(ID_LINER_BASE, MF_BYCOMMAND | (enable ? MF_ENABLED : MF_GRAYED));
}

void CStatisticsDlg::OnPhaseChanged() {
    UpdateData(TRUE);
    EnableLinerBaseItem(m_phases.GetCurSel());
    UpdateDisplay();
}

void CStatisticsDlg::OnHelp() { WinHelp(kHelpContext, HELP_CONTEXT); }

BOOL CStatisticsDlg::OnHelpInfo(HELPINFO* info) {
    // Help requests from a menu are swallowed; those from a window open the dialog's topic.
    if (info && info->iContextType == HELPINFO_WINDOW) WinHelp(kHelpContext, HELP_CONTEXT);
    return TRUE;
}

const CResultStats* CStatisticsDlg::SelectedRecord() const {
    const CLandfillModel& model = *m_model;
    const int c = m_contaminant;
    // Stays -1 when no slice is selected or the slice has no stored index. That rules out only the
    // quantities kept per output time.
    int t = -1;
    const int slice = m_timeSlices.GetCurSel();
    if (slice >= 0 && slice < static_cast<int>(model.m_sliceIndices.size()))
        t = model.m_sliceIndices[static_cast<size_t>(slice)];
    if (PerOutputTime(m_quantity) && t < 0) return nullptr;

    const ResultSeries* series = StatisticsSeries(m_quantity);
    if (!series) return nullptr;
    // Receptor results don't depend on the phase, so they are fetched with phase 0 before the
    // phase selection is tested.
    if (series->m_owner == SeriesOwner::Receptor) return series->Record(model, 0, c, t);
    const int p = m_phases.GetCurSel();
    if (p < 0 || p >= static_cast<int>(model.PhaseListSize())) return nullptr;
    // Other liner types keep no base-of-liner result worth showing (their item is greyed).
    if (series->m_id == SeriesId::LinerBaseConc && !HasLinerBase(model, static_cast<size_t>(p))) return nullptr;
    if (series->m_verticalPathway && !model.m_hasVerticalPathway) return nullptr;
    return series->Record(model, p, c, t);
}

// Every selection ends here. It needs the menu and the combo boxes in place, and it rebuilds the
// title and all values from the current selection.
void CStatisticsDlg::UpdateDisplay() {
    UpdateData(TRUE);
    const CLandfillModel& model = *m_model;
    const UINT q = m_quantity;

    // The phase can't matter with a single phase, nor for the ids from ID_RECEPTOR to the last
    // concentration.
    m_phases.EnableWindow(!(model.PhaseListSize() == 1 || (q >= ID_RECEPTOR && q <= ID_LAST_CONCENTRATION)));
    m_menu.EnableMenuItem(kPopupContaminant, MF_BYPOSITION | (IsHydraulic(q) ? MF_GRAYED : MF_ENABLED));
    // A change to an item of the bar itself shows only once the bar is redrawn.
    DrawMenuBar();
    m_timeSlices.EnableWindow(PerOutputTime(q));

    const ResultSeries* quantity = StatisticsSeries(q);
    std::string title = TextOf(kTextStatsOf);
    if (quantity) {
        if (q == ID_COMPLIANCE_POINT) {
            // The compliance point is named after the plan point of the selected phase; the name
            // stays empty when the phase or its point index is out of range.
            const int p = m_phases.GetCurSel();
            std::string pointName;
            if (p >= 0 && p < static_cast<int>(model.PhaseListSize())) {
                const int point = model.PhaseIdentity(static_cast<size_t>(p)).m_planPointIndex;
                if (point >= 0 && point < static_cast<int>(model.m_planPoints.size()))
                    pointName = model.m_planPoints[static_cast<size_t>(point)].m_name;
            }
            title += InSentence(FormatText(TextOf(quantity->m_statsDescription), pointName));
        } else if (quantity->m_statsDescriptionPlace) {
            title +=
                InSentence(FormatText(TextOf(quantity->m_statsDescription), TextOf(quantity->m_statsDescriptionPlace)));
        } else {
            title += InSentence(TextOf(quantity->m_statsDescription));
        }
    }
    // A concentration names its unit beside the contaminant, as the results report does.
    if (!IsHydraulic(q) && m_contaminant >= 0 && m_contaminant < static_cast<int>(model.m_contaminants.size()))
        title += FormatText(IsConcentration(q) ? TextOf(kTextStatsUnit) : std::string(" (%s)"),
                            model.m_contaminants[static_cast<size_t>(m_contaminant)].m_name);
    if (Deterministic())
        title += TextOf(kTextStatsDeterministicRun);
    else if (Realisations() == 1)
        title += TextOf(kTextStatsRealisation);
    else
        title += FormatText(TextOf(kTextStatsFromRealisations), Realisations());
    m_title = title.c_str();

    const CResultStats* record = SelectedRecord();
    const bool deterministic = Deterministic();
    for (int r = 0; r < 7; ++r) {
        // The temporary string lives until the end of the statement, long enough for the CString
        // to copy its text.
        m_percentileTexts[static_cast<size_t>(r)] =
            record ? PercentileDisplayText(*record, kRowPercentile[r], deterministic, Realisations()).c_str()
                   : kNoValueText;
    }
    // The zeros only fill the array when there is no record; the loop below then shows
    // kNoValueText instead.
    const double summary[5] = {record ? record->GetMean() : 0, record ? record->GetSD() : 0,
                               record ? record->GetVariance() : 0, record ? record->GetMin() : 0,
                               record ? record->GetMax() : 0};
    // A deterministic run shows no summary values even when it has a record. Otherwise six
    // significant digits are kept: 1234567 becomes 1.23457E+06.
    for (int i = 0; i < 5; ++i) {
        m_summaryTexts[static_cast<size_t>(i)] =
            record && !deterministic ? FormatText("%.6G", summary[i]).c_str() : kNoValueText;
    }
    UpdateData(FALSE);
}
