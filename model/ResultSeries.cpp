/*
 * Holds one constant table of result series and resolves a row, together with a phase, contaminant
 * and output time, to the statistics stored in the model. Lookups by id, chart command, statistics
 * item or file place return references or pointers into that table, so a row's address identifies
 * it. From a row, Record passes through OverTime or Single, which pick the container by owner
 * first and kind second. Series and Table do the same choice on containers handed in by the
 * caller, and return a whole container instead of one record. An index outside its container gives
 * null in these record lookups, so callers test the pointer, not the range.
 */
#include "model/ResultSeries.h"

#include <algorithm>

#include "language/TextIds.h"
#include "model/LandfillModel.h"
#include "model/PhaseFileIds.h"
#include "model/PhaseIdentity.h"

namespace {

using K = SeriesKind;
using O = SeriesOwner;
using S = CStatisticsCommandIds;
using B = CPrintBoxIds;

// Built on first use, so that tables of other files built from it at start-up find it whole.
const std::vector<ResultSeries>& Rows() {
    // A row's position matters: SeriesOf uses the numeric value of a SeriesId as an index here, so
    // a new or moved row must match the enum. Designated initializers must also follow the order
    // in which the struct declares its members. A member left out takes its default from the
    // header: the maximum head gives no m_reportNumber and so has -1, the dilution gives no
    // m_reportSection and so has 0. m_filePlace has no default of its own and would become 0,
    // sorting the row to the front of the results file.
    static const std::vector<ResultSeries> rows = {
        {.m_id = SeriesId::MaxHead,
         .m_key = "max head",
         .m_owner = O::Phase,
         .m_kind = K::MaxHead,
         .m_spoolSlot = PhaseFileIds::kMaxHeadFile,
         .m_filePlace = 8,
         .m_nameText = kTextStatsMaximumLeachateHead,
         .m_axisText = kTextStatsMaximumLeachateHead,
         .m_chartCommand = ID_RESULT_MAX_HEAD,
         .m_statisticsId = S::ID_MAX_HEAD,
         .m_menuText = kTextMenuMaximumHead,
         .m_statsItemText = kTextStatsMaximumHead,
         .m_statsDescription = kTextStatsMaximumLeachateHead,
         .m_reportSection = kReportHead},
        {.m_id = SeriesId::HeadOnEbs,
         .m_key = "head",
         .m_owner = O::Phase,
         .m_kind = K::Hydraulic,
         .m_spoolSlot = PhaseFileIds::kHeadFile,
         .m_filePlace = 10,
         .m_nameText = kTextStatsLeachateHeadBarrier,
         .m_axisText = kTextStatsLeachateHeadBarrier,
         .m_chartCommand = ID_RESULT_HEAD_ON_EBS,
         .m_statisticsId = S::ID_HEAD_ON_EBS,
         .m_menuText = kTextMenuHeadEbs,
         .m_statsItemText = kTextStatsHeadEbs,
         .m_statsDescription = kTextStatsLeachateHeadBarrier,
         .m_reportSection = kReportHead,
         .m_reportNumber = 10,
         .m_reportPlace = 10,
         .m_reportHeading = kTextReportResultsLeachateHeadBarrier,
         .m_printBox = B::IDC_HEAD_ON_BARRIER,
         .m_printText = kTextPrintChoiceLeachateHeadBarrier},
        {.m_id = SeriesId::EbsLeakage,
         .m_key = "leakage",
         .m_owner = O::Phase,
         .m_kind = K::Hydraulic,
         .m_spoolSlot = PhaseFileIds::kLeakageFile,
         .m_filePlace = 11,
         .m_nameText = kTextStatsLeakageThroughBarrier,
         .m_axisText = kTextStatsLeakageThroughBarrier,
         .m_chartCommand = ID_RESULT_LEAKAGE_EBS,
         .m_statisticsId = S::ID_EBS_LEAKAGE,
         .m_menuText = kTextMenuLeakageThroughEbs,
         .m_statsItemText = kTextStatsLeakageThroughEbs,
         .m_statsDescription = kTextStatsLeakageThroughBarrier,
         .m_reportSection = kReportLeakage,
         .m_reportNumber = 12,
         .m_reportPlace = 12,
         .m_reportHeading = kTextReportResultsLeakageThroughBarrier,
         .m_printBox = B::IDC_LEAKAGE,
         .m_printText = kTextPrintChoiceLeakageThroughBarrier},
        {.m_id = SeriesId::Breakout,
         .m_key = "breakout",
         .m_owner = O::Phase,
         .m_kind = K::Hydraulic,
         .m_spoolSlot = PhaseFileIds::kBreakoutFile,
         .m_filePlace = 12,
         .m_nameText = kTextStatsBreakoutFlow,
         .m_axisText = kTextStatsBreakoutFlow,
         .m_chartCommand = ID_RESULT_BREAKOUT,
         .m_statisticsId = S::ID_BREAKOUT,
         .m_menuText = kTextMenuBreakout,
         .m_statsItemText = kTextStatsBreakout,
         .m_statsDescription = kTextStatsBreakoutFlow,
         .m_reportSection = kReportBreakout,
         .m_reportNumber = 11,
         .m_reportPlace = 11,
         .m_reportHeading = kTextReportResultsBreakoutFlow,
         .m_printBox = B::IDC_BREAKOUT,
         .m_printText = kTextPrintChoiceBreakoutFlow},
        {.m_id = SeriesId::TreatmentFlow,
         .m_key = "treatment",
         .m_owner = O::Phase,
         .m_kind = K::Hydraulic,
         .m_spoolSlot = PhaseFileIds::kTreatmentFile,
         .m_filePlace = 13,
         .m_nameText = kTextStatsFlowLeachateTreatment,
         .m_axisText = kTextStatsFlowLeachateTreatment,
         .m_chartCommand = ID_RESULT_TREATMENT_FLOW,
         .m_statisticsId = S::ID_TREATMENT_FLOW,
         .m_menuText = kTextMenuTreatmentFlow,
         .m_statsItemText = kTextStatsTreatmentFlow,
         .m_statsDescription = kTextStatsFlowLeachateTreatment,
         .m_reportSection = kReportTreatmentFlow,
         .m_reportNumber = 9,
         .m_reportPlace = 9,
         .m_reportHeading = kTextReportResultsFlowLeachateTreatment,
         .m_printBox = B::IDC_TREATMENT_FLOW,
         .m_printText = kTextPrintChoiceFlowLeachateTreatment},
        // The report has no section of its own for the dilution.
        {.m_id = SeriesId::Dilution,
         .m_key = "dilution",
         .m_owner = O::Phase,
         .m_kind = K::Hydraulic,
         .m_spoolSlot = PhaseFileIds::kDilutionFile,
         .m_filePlace = 9,
         .m_transportStage = true,
         .m_nameText = kTextStatsDilutionFactorAquifer,
         .m_axisText = kTextStatsDilutionFactorAquifer,
         .m_chartCommand = ID_RESULT_DILUTION,
         .m_statisticsId = S::ID_DILUTION,
         .m_menuText = kTextMenuDilution,
         .m_statsItemText = kTextStatsDilution,
         .m_statsDescription = kTextStatsDilutionFactorAquifer},
        {.m_id = SeriesId::AquiferFlow,
         .m_key = "aquifer flow",
         .m_owner = O::Phase,
         .m_kind = K::Hydraulic,
         .m_spoolSlot = PhaseFileIds::kAquiferFlowFile,
         .m_filePlace = 14,
         .m_transportStage = true,
         .m_nameText = kTextStatsAquiferFlowM3Year,
         .m_axisText = kTextStatsAquiferFlowM3Year,
         .m_chartCommand = ID_RESULT_LEAKAGE_FLOW,
         .m_statisticsId = S::ID_AQUIFER_FLOW,
         .m_menuText = kTextMenuLeakageFlow,
         .m_statsItemText = kTextStatsAquiferFlow,
         .m_statsDescription = kTextStatsAquiferFlowM3Year,
         .m_reportSection = kReportAquiferFlow,
         .m_reportNumber = 13,
         .m_reportPlace = 13,
         .m_reportHeading = kTextReportResultsAquiferFlow,
         .m_printBox = B::IDC_AQUIFER_FLOW,
         .m_printText = kTextPrintChoiceAquiferFlow},
        {.m_id = SeriesId::SourceConc,
         .m_key = "source",
         .m_owner = O::Phase,
         .m_kind = K::Concentration,
         .m_spoolSlot = PhaseFileIds::kSourceFile,
         .m_filePlace = 1,
         .m_nameText = kTextStatsConcentrationSource,
         .m_axisText = kTextChartConcentrationSource,
         .m_chartCommand = ID_RESULT_SOURCE,
         .m_statisticsId = S::ID_SOURCE,
         .m_menuText = kTextMenuSource,
         .m_statsItemText = kTextStatsSource,
         .m_statsDescription = kTextStatsConcentrationSource,
         .m_reportSection = kReportSource,
         .m_reportNumber = 2,
         .m_reportPlace = 2,
         .m_reportHeading = kTextReportResultsConcentrationSource,
         .m_printBox = B::IDC_SOURCE,
         .m_printText = kTextPrintChoiceConcentrationsSource},
        {.m_id = SeriesId::LinerBaseConc,
         .m_key = "liner base",
         .m_owner = O::Phase,
         .m_kind = K::Concentration,
         .m_spoolSlot = PhaseFileIds::kLinerBaseFile,
         .m_filePlace = 2,
         .m_nameText = kTextStatsConcentrationBaseLiner,
         .m_axisText = kTextChartConcentrationBaseLiner,
         .m_chartCommand = ID_RESULT_BASE_OF_LINER,
         .m_statisticsId = S::ID_LINER_BASE,
         .m_menuText = kTextMenuBaseLiner,
         .m_statsItemText = kTextStatsAt,
         .m_statsItemPlace = kTextStatsBaseLiner,
         .m_statsDescription = kTextStatsConcentrationBaseLiner,
         .m_reportSection = kReportLinerBase,
         .m_reportNumber = 3,
         .m_reportPlace = 3,
         .m_reportHeading = kTextReportResultsConcentrationLiner,
         .m_printBox = B::IDC_LINER_BASE,
         .m_printText = kTextPrintChoiceConcentrationsLiner},
        {.m_id = SeriesId::UnsatBaseConc,
         .m_key = "unsaturated base",
         .m_owner = O::Phase,
         .m_kind = K::Concentration,
         .m_spoolSlot = PhaseFileIds::kUnsatBaseFile,
         .m_filePlace = 3,
         .m_nameText = kTextStatsConcentrationBaseUnsaturated,
         .m_axisText = kTextChartConcentrationBaseUnsaturated,
         .m_chartCommand = ID_RESULT_BASE_OF_UNSATURATED_ZONE,
         .m_statisticsId = S::ID_UNSAT_BASE,
         .m_menuText = kTextMenuBaseUnsaturatedZone,
         .m_statsItemText = kTextStatsAt,
         .m_statsItemPlace = kTextStatsBaseUnsaturatedZone,
         .m_statsDescription = kTextStatsConcentrationBaseUnsaturated,
         .m_reportSection = kReportUnsatBase,
         .m_reportNumber = 4,
         .m_reportPlace = 4,
         .m_reportHeading = kTextReportResultsConcentrationUnsat,
         .m_printBox = B::IDC_UNSAT_BASE,
         .m_printText = kTextPrintChoiceConcentrationsUnsat},
        // Printed after the unsaturated zone's peak times, though numbered before them.
        {.m_id = SeriesId::VerticalBaseConc,
         .m_key = "vertical base",
         .m_owner = O::Phase,
         .m_kind = K::Concentration,
         .m_spoolSlot = PhaseFileIds::kVerticalBaseFile,
         .m_filePlace = 4,
         .m_verticalPathway = true,
         .m_nameText = kTextStatsConcentrationBaseVertical,
         .m_axisText = kTextChartConcentrationBaseVertical,
         .m_chartCommand = ID_RESULT_BASE_OF_VERTICAL,
         .m_statisticsId = S::ID_VERTICAL_BASE,
         .m_menuText = kTextMenuBaseVerticalPathway,
         .m_statsItemText = kTextStatsAt,
         .m_statsItemPlace = kTextStatsBaseVerticalPathway,
         .m_statsDescription = kTextStatsConcentrationBaseVertical,
         .m_reportSection = kReportVerticalBase,
         .m_reportNumber = 5,
         .m_reportPlace = 6,
         .m_reportHeading = kTextReportResultsConcentrationVertical,
         .m_printBox = B::IDC_VERTICAL_BASE,
         .m_printText = kTextPrintChoiceConcentrationsVertical},
        // A peak time's name is the place put into 226020.
        {.m_id = SeriesId::UnsatPeakTime,
         .m_key = "unsaturated peak time",
         .m_owner = O::Phase,
         .m_kind = K::PeakTime,
         .m_spoolSlot = PhaseFileIds::kUnsatBaseFile,
         .m_filePlace = 6,
         .m_nameText = kTextStatsBaseUnsaturatedZone,
         .m_chartCommand = ID_RESULT_TIME_UNSATURATED_ZONE,
         .m_statisticsId = S::ID_TIME_UNSAT,
         .m_menuText = kTextMenuUnsaturatedZone,
         .m_statsItemText = kTextStatsPeakTime,
         .m_statsItemPlace = kTextStatsBaseUnsaturatedZone,
         .m_statsDescription = kTextStatsTimePeakConcentration,
         .m_statsDescriptionPlace = kTextStatsBaseUnsaturatedZone,
         .m_reportSection = kReportUnsatPeakTime,
         .m_reportNumber = 6,
         .m_reportPlace = 5,
         .m_reportHeading = kTextReportResultsPeakTimeUnsat,
         .m_printBox = B::IDC_PEAK_TIMES_UNSAT,
         .m_printText = kTextPrintChoicePeakTimesUnsat},
        {.m_id = SeriesId::OwnPointConc,
         .m_key = "own point",
         .m_owner = O::PhasePoint,
         .m_kind = K::Concentration,
         .m_pointTable = &CPlanPoint::m_concStats,
         .m_spoolSlot = PhaseFileIds::kPlanPointFile,
         .m_filePlace = 5,
         .m_nameText = kTextStatsPhaseOwnPoint,
         .m_axisText = kTextChartConcentrationPhaseOwn,
         .m_chartCommand = ID_RESULT_COMPLIANCE_POINT,
         .m_statisticsId = S::ID_COMPLIANCE_POINT,
         .m_menuText = kTextMenuCompliancePoint,
         .m_statsItemText = kTextStatsAt,
         .m_statsItemPlace = kTextStatsPhaseOwnPoint,
         .m_statsDescription = kTextStatsConcentrationAt,
         .m_reportSection = kReportOwnPoint,
         .m_reportNumber = 7,
         .m_reportPlace = 7,
         .m_reportHeading = kTextReportResultsConcentrationOwnPoint,
         .m_printBox = B::IDC_PHASE_POINTS,
         .m_printText = kTextPrintChoiceConcentrationsOwnPoint},
        {.m_id = SeriesId::OwnPointPeakTime,
         .m_key = "own point peak time",
         .m_owner = O::PhasePoint,
         .m_kind = K::PeakTime,
         .m_pointSeries = &CPlanPoint::m_peakTimeStats,
         .m_spoolSlot = PhaseFileIds::kPlanPointFile,
         .m_filePlace = 7,
         .m_nameText = kTextStatsPhaseOwnPoint,
         .m_chartCommand = ID_RESULT_TIME_SATURATED_ZONE,
         .m_statisticsId = S::ID_TIME_COMPLIANCE_POINT,
         .m_menuText = kTextMenuSaturatedZone,
         .m_statsItemText = kTextStatsPeakTime,
         .m_statsItemPlace = kTextStatsPhaseOwnPoint,
         .m_statsDescription = kTextStatsTimePeakConcentration,
         .m_statsDescriptionPlace = kTextStatsPhaseOwnPoint,
         .m_reportSection = kReportPeakTimes,
         .m_reportNumber = 8,
         .m_reportPlace = 8,
         .m_reportHeading = kTextReportResultsPeakTimeOwnPoint},
        {.m_id = SeriesId::ReceptorConc,
         .m_key = "concentration",
         .m_owner = O::Receptor,
         .m_kind = K::Concentration,
         .m_pointTable = &CPlanPoint::m_concStats,
         .m_filePlace = 15,
         .m_nameText = kTextStatsConcentrationReceptor,
         .m_axisText = kTextChartConcentrationReceptorPoint,
         .m_chartCommand = ID_RESULT_COMPLIANCE_POINT,
         .m_statisticsId = S::ID_RECEPTOR,
         .m_menuText = kTextMenuCompliancePoint,
         .m_statsItemText = kTextStatsAt,
         .m_statsItemPlace = kTextStatsReceptor,
         .m_statsDescription = kTextStatsConcentrationReceptor,
         .m_reportSection = kReportReceptor,
         .m_reportNumber = 0,
         .m_reportPlace = 0,
         .m_reportHeading = kTextReportResultsConcentrationCompliance,
         .m_printBox = B::IDC_COMPLIANCE_POINT,
         .m_printText = kTextPrintChoiceConcentrationsCompliance},
        {.m_id = SeriesId::ReceptorPeakTime,
         .m_key = "peak time",
         .m_owner = O::Receptor,
         .m_kind = K::PeakTime,
         .m_pointSeries = &CPlanPoint::m_peakTimeStats,
         .m_filePlace = 16,
         .m_nameText = kTextStatsReceptor,
         .m_chartCommand = ID_RESULT_TIME_SATURATED_ZONE,
         .m_statisticsId = S::ID_TIME_RECEPTOR,
         .m_menuText = kTextMenuSaturatedZone,
         .m_statsItemText = kTextStatsPeakTime,
         .m_statsItemPlace = kTextStatsReceptor,
         .m_statsDescription = kTextStatsTimePeakConcentration,
         .m_statsDescriptionPlace = kTextStatsReceptor,
         .m_reportSection = kReportPeakTimes,
         .m_reportNumber = 1,
         .m_reportPlace = 1,
         .m_reportHeading = kTextReportResultsPeakTimeCompliance,
         .m_printBox = B::IDC_PEAK_TIMES_COMPLIANCE,
         .m_printText = kTextPrintChoicePeakTimesCompliance},
#ifdef KELMORA_PROBE_SERIES
        // A test build's series, found by its test in every place that shows a series. It takes
        // texts of the leakage, shares the leakage's chart command (its phase side) and print
        // box, and has the first free item of the statistics dialog's hydraulic hundred.
        {.m_id = SeriesId::Probe,
         .m_key = "probe",
         .m_owner = O::Phase,
         .m_kind = K::Hydraulic,
         .m_spoolSlot = PhaseFileIds::kProbeFile,
         .m_filePlace = 17,
         .m_nameText = kTextStatsLeakageThroughBarrier,
         .m_axisText = kTextStatsLeakageThroughBarrier,
         .m_chartCommand = ID_RESULT_LEAKAGE_EBS,
         .m_statisticsId = S::ID_BREAKOUT + 1,
         .m_menuText = kTextMenuLeakageThroughEbs,
         .m_statsItemText = kTextStatsLeakageThroughEbs,
         .m_statsDescription = kTextStatsLeakageThroughBarrier,
         .m_reportSection = kReportLeakage,
         .m_reportNumber = 14,
         .m_reportPlace = 14,
         .m_reportHeading = kTextReportResultsLeakageThroughBarrier},
#endif
    };
    // The vector is const and is built once, so its elements don't move. That is what lets the
    // lookups below hand out pointers to rows which callers may keep and compare.
    return rows;
}

// Turns an index into a pointer to the element, or null when it is out of range. It serves plan
// points, the contaminants of a table and the records of a series alike, which keeps the range
// rule in one place. With three elements, 2 gives the last one, while 3 and -1 give null, as does
// any index into an empty vector. The pointer goes stale once the vector is resized.
template <class T>
T* At(std::vector<T>& v, int i) {
    // The sign is tested before the cast to size_t, which would turn -1 into a huge index. The
    // size is cast to int so that both sides of the comparison are signed.
    return i >= 0 && i < static_cast<int>(v.size()) ? &v[static_cast<size_t>(i)] : nullptr;
}

// Must hold before PhaseStats or PhaseIdentity is called here, since both take the phase as a
// size_t and a negative number would not survive the cast.
bool HasPhase(const CLandfillModel& model, int phase) {
    return phase >= 0 && phase < static_cast<int>(model.PhaseListSize());
}

// Finds the plan point that holds the statistics of a series not kept in a phase. Callers deal
// with SeriesOwner::Phase before they come here, so what remains is the receptor or a phase's own
// point.
CPlanPoint* OwnerPoint(CLandfillModel& model, const ResultSeries& s, int phase) {
    // The receptor is the plan point at index 0. This test comes before the phase check, so a
    // receptor series resolves even when the caller passes -1 as the phase. With no plan points
    // the result is null.
    if (s.m_owner == SeriesOwner::Receptor) return At(model.m_planPoints, 0);
    if (!HasPhase(model, phase)) return nullptr;
    // The phase names its point by index into the same list. The index goes through At, so a phase
    // whose index is negative or past the end yields null rather than a wrong point.
    return At(model.m_planPoints, model.PhaseIdentity(static_cast<size_t>(phase)).m_planPointIndex);
}

}  // namespace

const std::vector<ResultSeries>& AllResultSeries() { return Rows(); }

// A direct index, with no search: the id must have a row, and the row at that position must carry
// the same id. A row inserted out of step with the enum would shift the answers for the ids after
// it.
const ResultSeries& SeriesOf(SeriesId id) { return Rows()[static_cast<size_t>(id)]; }

// Returns pointers rather than copies, so the table keeps its SeriesId order, on which SeriesOf
// depends, while the caller gets the file's order in a vector of its own.
std::vector<const ResultSeries*> SeriesInFileOrder() {
    std::vector<const ResultSeries*> order;
    for (const ResultSeries& s : Rows()) order.push_back(&s);
    // Sorting by place moves the source concentration, at index 7 of the table with place 1, to
    // the front, and the maximum head, at index 0 with place 8, to index 7. Equal places would
    // keep their table order. Changing a m_filePlace changes where the series stands in this
    // order, and so the layout of the results file.
    std::stable_sort(order.begin(), order.end(),
                     [](const ResultSeries* a, const ResultSeries* b) { return a->m_filePlace < b->m_filePlace; });
    return order;
}

// A command may belong to one row or to several. The first match is taken whatever its owner, and
// later matches replace it only when they are on the side asked for. A command with a single row
// therefore gives that row for both values of receptor.
const ResultSeries* ChartSeries(unsigned command, bool receptor) {
    const ResultSeries* found = nullptr;
    for (const ResultSeries& s : Rows()) {
        if (s.m_chartCommand != command) continue;
        // For ID_RESULT_COMPLIANCE_POINT the own point's row comes first and is found. With
        // receptor true the receptor's row then passes this test and replaces it; with receptor
        // false it is skipped and the own point stays. PhasePoint and Phase both count as the side
        // that is not the receptor.
        if (found && (s.m_owner == SeriesOwner::Receptor) != receptor) continue;
        // The last row that passes wins. In a build with the probe series, the leakage command
        // gives the probe when receptor is false and the leakage itself when it is true, because
        // the probe stands later and is owned by a phase.
        found = &s;
    }
    return found;
}

// The first row with the id is returned, so ids have to be distinct for each row to be reachable.
// Unlike the chart commands, the own point and the receptor have separate ids here, and no second
// argument is needed to tell them apart.
const ResultSeries* StatisticsSeries(unsigned statisticsId) {
    for (const ResultSeries& s : Rows())
        if (s.m_statisticsId == statisticsId) return &s;
    // Reached for an id that no row carries; callers must be ready for null.
    return nullptr;
}

// Gives the whole container, so a caller can fill or resize it, where OverTime and Single look up
// what is already there. No model or phase index is involved: the caller picks the phase's
// statistics and the plan point, and must pass the ones that belong to this series.
StatsSeries* ResultSeries::Series(PerSeries<CSeriesStats>& phaseStats, CPlanPoint& point) const {
    // The maximum head is excluded because its one record is m_record and not a vector;
    // concentrations are excluded because they need two indexes and are reached through Table.
    if (m_kind != SeriesKind::Hydraulic && m_kind != SeriesKind::PeakTime) return nullptr;
    // The same m_series serves two meanings: its index is the output time for a hydraulic series
    // and the contaminant for a peak time. The point is not touched for a series owned by a phase.
    if (m_owner == SeriesOwner::Phase) return &phaseStats[m_id].m_series;
    // The row stores which member of CPlanPoint to use, not which point. The own point's and the
    // receptor's peak times both name m_peakTimeStats, so only the point passed in separates them.
    return m_pointSeries ? &(point.*m_pointSeries) : nullptr;
}

// The counterpart of Series for concentrations. The outer index of the table is the contaminant
// and the inner one the output time, so an element of it is the series that OverTime returns.
StatsTable* ResultSeries::Table(PerSeries<CSeriesStats>& phaseStats, CPlanPoint& point) const {
    if (m_kind != SeriesKind::Concentration) return nullptr;
    // As in Series, phaseStats is indexed by this row's own id, so two series of one phase never
    // share a table.
    if (m_owner == SeriesOwner::Phase) return &phaseStats[m_id].m_table;
    return m_pointTable ? &(point.*m_pointTable) : nullptr;
}

// Gives the records of one contaminant along the output times. Null can mean that the kind has no
// output times, that the phase does not exist, or that the containers have no such contaminant;
// the caller can't tell these apart from the result. An existing but still empty series comes back
// as a pointer to an empty vector, not as null.
StatsSeries* ResultSeries::OverTime(CLandfillModel& model, int phase, int c) const {
    if (!PerOutputTime()) return nullptr;
    if (m_owner == SeriesOwner::Phase) {
        if (!HasPhase(model, phase)) return nullptr;
        CSeriesStats& stats = model.PhaseStats(static_cast<size_t>(phase))[m_id];
        // A hydraulic series has no contaminants, so c is ignored: the leakage gives the same
        // vector for c = 0 and c = 5. For the source concentration, c = 5 selects the sixth entry
        // of the table, or null when the table has five or fewer.
        return m_kind == SeriesKind::Hydraulic ? &stats.m_series : At(stats.m_table, c);
    }
    CPlanPoint* point = OwnerPoint(model, *this, phase);
    // Both the point and the row's member pointer must be set before the member is applied, since
    // applying a null member pointer is undefined. A row owned by a point that names no
    // m_pointTable gives null here.
    return point && m_pointTable ? At(point->*m_pointTable, c) : nullptr;
}

// Shares the lookup with the overload above. The cast is what selects that overload; without it
// this function would call itself without end. Constness returns with the result type, so a caller
// with a const model can't write through the pointer.
const StatsSeries* ResultSeries::OverTime(const CLandfillModel& model, int phase, int c) const {
    return OverTime(const_cast<CLandfillModel&>(model), phase, c);
}

// Covers the kinds that OverTime refuses, so for a given series at most one of the two returns a
// pointer. The steps run in the same order: kind, owner, phase range, then the container.
CResultStats* ResultSeries::Single(CLandfillModel& model, int phase, int c) const {
    if (PerOutputTime()) return nullptr;
    if (m_owner == SeriesOwner::Phase) {
        if (!HasPhase(model, phase)) return nullptr;
        CSeriesStats& stats = model.PhaseStats(static_cast<size_t>(phase))[m_id];
        // The maximum head has one record per phase and ignores c. A peak time uses c as the index
        // into m_series, the vector which a hydraulic series indexes by output time.
        return m_kind == SeriesKind::MaxHead ? &stats.m_record : At(stats.m_series, c);
    }
    CPlanPoint* point = OwnerPoint(model, *this, phase);
    // Only rows with m_pointSeries set, the two peak times kept in plan points, can give a record
    // here.
    return point && m_pointSeries ? At(point->*m_pointSeries, c) : nullptr;
}

// Reads one record of a series of whatever kind, so that callers need not know how it is stored.
// For the receptor's concentration with c = 2 and t = 4 it takes plan point 0, entry 2 of
// m_concStats and record 4 of that, and phase plays no part.
const CResultStats* ResultSeries::Record(const CLandfillModel& model, int phase, int c, int t) const {
    // Single exists only for a non-const model, hence the cast; the record is handed out as const
    // again.
    auto& m = const_cast<CLandfillModel&>(model);
    // A series without output times ignores t, so a caller looping over times would get the same
    // record on each pass.
    if (!PerOutputTime()) return Single(m, phase, c);
    StatsSeries* series = OverTime(m, phase, c);
    // The contaminant was checked inside OverTime; the output time is checked here. A t beyond the
    // stored records gives null, as after a run that left the series empty.
    return series ? At(*series, t) : nullptr;
}
