#include "model/ResultSeries.h"

#include "language/TextIds.h"
#include "model/LandfillModel.h"
#include "model/Phase.h"

namespace {

using K = SeriesKind;
using O = SeriesOwner;

// Hydraulic and per-contaminant rows; the storage member the kind does not use stays null.
ResultSeries Hydraulic(SeriesId id, const char* key, StatsSeries CPhase::*series, int slot, bool transport, int name,
                       unsigned chart, unsigned statistics, int section, int menu) {
    return {id,   key,       O::Phase, K::Hydraulic, nullptr, series, nullptr,    nullptr, nullptr,
            slot, transport, false,    name,         name,    chart,  statistics, section, menu};
}

ResultSeries Concentration(SeriesId id, const char* key, StatsTable CPhase::*table, int slot, bool vertical, int name,
                           int axis, unsigned chart, unsigned statistics, int section, int menu) {
    return {id,   key,  O::Phase, K::Concentration, nullptr, nullptr, table, nullptr, nullptr, slot, false, vertical,
            name, axis, chart,    statistics,       section, menu};
}

const std::vector<ResultSeries> kSeries = {
    {SeriesId::MaxHead, "max head", O::Phase, K::MaxHead, &CPhase::m_maxHeadStats, nullptr, nullptr, nullptr, nullptr,
     CPhase::kMaxHeadFile, false, false, kTextStatsMaximumLeachateHead, kTextStatsMaximumLeachateHead, 32806, 1405,
     kReportHead, kTextMenuMaximumHead},
    Hydraulic(SeriesId::HeadOnEbs, "head", &CPhase::m_headOnEbsStats, CPhase::kHeadFile, false,
              kTextStatsLeachateHeadBarrier, 32802, 1401, kReportHead, kTextMenuHeadEbs),
    Hydraulic(SeriesId::EbsLeakage, "leakage", &CPhase::m_ebsLeakageStats, CPhase::kLeakageFile, false,
              kTextStatsLeakageThroughBarrier, 32803, 1402, kReportLeakage, kTextMenuLeakageThroughEbs),
    Hydraulic(SeriesId::Breakout, "breakout", &CPhase::m_breakoutStats, CPhase::kBreakoutFile, false,
              kTextStatsBreakoutFlow, 32808, 1407, kReportBreakout, kTextMenuBreakout),
    Hydraulic(SeriesId::TreatmentFlow, "treatment", &CPhase::m_treatmentFlowStats, CPhase::kTreatmentFile, false,
              kTextStatsFlowLeachateTreatment, 32807, 1406, kReportTreatmentFlow, kTextMenuTreatmentFlow),
    // The report has no section of its own for the dilution.
    Hydraulic(SeriesId::Dilution, "dilution", &CPhase::m_dilutionStats, CPhase::kDilutionFile, true,
              kTextStatsDilutionFactorAquifer, 32804, 1403, 0, kTextMenuDilution),
    Hydraulic(SeriesId::AquiferFlow, "aquifer flow", &CPhase::m_aquiferFlowStats, CPhase::kAquiferFlowFile, true,
              kTextStatsAquiferFlowM3Year, 32805, 1404, kReportAquiferFlow, kTextMenuLeakageFlow),
    Concentration(SeriesId::SourceConc, "source", &CPhase::m_sourceConcStats, CPhase::kSourceFile, false,
                  kTextStatsConcentrationSource, kTextChartConcentrationSource, 32794, 1201, kReportSource,
                  kTextMenuSource),
    Concentration(SeriesId::LinerBaseConc, "liner base", &CPhase::m_linerBaseConcStats, CPhase::kLinerBaseFile, false,
                  kTextStatsConcentrationBaseLiner, kTextChartConcentrationBaseLiner, 32798, 1202, kReportLinerBase,
                  kTextMenuBaseLiner),
    Concentration(SeriesId::UnsatBaseConc, "unsaturated base", &CPhase::m_unsatBaseConcStats, CPhase::kUnsatBaseFile,
                  false, kTextStatsConcentrationBaseUnsaturated, kTextChartConcentrationBaseUnsaturated, 32795, 1203,
                  kReportUnsatBase, kTextMenuBaseUnsaturatedZone),
    Concentration(SeriesId::VerticalBaseConc, "vertical base", &CPhase::m_verticalBaseConcStats,
                  CPhase::kVerticalBaseFile, true, kTextStatsConcentrationBaseVertical,
                  kTextChartConcentrationBaseVertical, 32796, 1204, kReportVerticalBase, kTextMenuBaseVerticalPathway),
    // A peak time's name is the place put into 226020.
    {SeriesId::UnsatPeakTime, "unsaturated peak time", O::Phase, K::PeakTime, nullptr, &CPhase::m_unsatPeakTimeStats,
     nullptr, nullptr, nullptr, CPhase::kUnsatBaseFile, false, false, kTextStatsBaseUnsaturatedZone, 0, 32799, 1301,
     kReportUnsatPeakTime, kTextMenuUnsaturatedZone},
    {SeriesId::OwnPointConc, "own point", O::PhasePoint, K::Concentration, nullptr, nullptr, nullptr, nullptr,
     &CPlanPoint::m_concStats, CPhase::kPlanPointFile, false, false, kTextStatsPhaseOwnPoint,
     kTextChartConcentrationPhaseOwn, 32797, 1205, kReportOwnPoint, kTextMenuCompliancePoint},
    {SeriesId::OwnPointPeakTime, "own point peak time", O::PhasePoint, K::PeakTime, nullptr, nullptr, nullptr,
     &CPlanPoint::m_peakTimeStats, nullptr, CPhase::kPlanPointFile, false, false, kTextStatsPhaseOwnPoint, 0, 32835,
     1302, kReportPeakTimes, kTextMenuSaturatedZone},
    {SeriesId::ReceptorConc, "concentration", O::Receptor, K::Concentration, nullptr, nullptr, nullptr, nullptr,
     &CPlanPoint::m_concStats, -1, false, false, kTextStatsConcentrationReceptor, kTextChartConcentrationReceptorPoint,
     32797, 1206, kReportReceptor, kTextMenuCompliancePoint},
    {SeriesId::ReceptorPeakTime, "peak time", O::Receptor, K::PeakTime, nullptr, nullptr, nullptr,
     &CPlanPoint::m_peakTimeStats, nullptr, -1, false, false, kTextStatsReceptor, 0, 32835, 1304, kReportPeakTimes,
     kTextMenuSaturatedZone},
};

template <class T>
T* At(std::vector<T>& v, int i) {
    return i >= 0 && i < static_cast<int>(v.size()) ? &v[static_cast<size_t>(i)] : nullptr;
}

CPhase* PhaseAt(CLandfillModel& model, int phase) { return At(model.m_phases, phase); }

CPlanPoint* OwnerPoint(CLandfillModel& model, const ResultSeries& s, int phase) {
    if (s.m_owner == SeriesOwner::Receptor) return At(model.m_planPoints, 0);
    const CPhase* p = PhaseAt(model, phase);
    return p ? At(model.m_planPoints, p->m_planPointIndex) : nullptr;
}

}  // namespace

const std::vector<ResultSeries>& AllResultSeries() { return kSeries; }

const ResultSeries& SeriesOf(SeriesId id) { return kSeries[static_cast<size_t>(id)]; }

const ResultSeries* ChartSeries(unsigned command, bool receptor) {
    const ResultSeries* found = nullptr;
    for (const ResultSeries& s : kSeries) {
        if (s.m_chartCommand != command) continue;
        if (found && (s.m_owner == SeriesOwner::Receptor) != receptor) continue;
        found = &s;
    }
    return found;
}

const ResultSeries* StatisticsSeries(unsigned statisticsId) {
    for (const ResultSeries& s : kSeries)
        if (s.m_statisticsId == statisticsId) return &s;
    return nullptr;
}

StatsSeries* ResultSeries::OverTime(CLandfillModel& model, int phase, int c) const {
    if (m_owner == SeriesOwner::Phase) {
        CPhase* p = PhaseAt(model, phase);
        if (!p) return nullptr;
        if (m_series && m_kind == SeriesKind::Hydraulic) return &(p->*m_series);
        return m_table ? At(p->*m_table, c) : nullptr;
    }
    CPlanPoint* point = OwnerPoint(model, *this, phase);
    return point && m_pointTable ? At(point->*m_pointTable, c) : nullptr;
}

const StatsSeries* ResultSeries::OverTime(const CLandfillModel& model, int phase, int c) const {
    return OverTime(const_cast<CLandfillModel&>(model), phase, c);
}

CResultStats* ResultSeries::Single(CLandfillModel& model, int phase, int c) const {
    if (m_owner == SeriesOwner::Phase) {
        CPhase* p = PhaseAt(model, phase);
        if (!p) return nullptr;
        if (m_record) return &(p->*m_record);
        return m_series && m_kind == SeriesKind::PeakTime ? At(p->*m_series, c) : nullptr;
    }
    CPlanPoint* point = OwnerPoint(model, *this, phase);
    return point && m_pointSeries ? At(point->*m_pointSeries, c) : nullptr;
}

const CResultStats* ResultSeries::Record(const CLandfillModel& model, int phase, int c, int t) const {
    auto& m = const_cast<CLandfillModel&>(model);
    if (!PerOutputTime()) return Single(m, phase, c);
    StatsSeries* series = OverTime(m, phase, c);
    return series ? At(*series, t) : nullptr;
}
