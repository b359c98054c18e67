/*
 * Combines the aquifer's Darcy flux with phase leakage, first to find how far leakage is diluted
 * below a phase, later to turn mass at a compliance point into concentration. AquiferDarcyFlux
 * feeds both calculations. AquiferDilution leaves its depth in the phase state and its series in
 * the tables. CompliancePointScale reads the same leakage series and divides the summed mass in
 * place, so it must run once, after the summing.
 */
#include "engine/AquiferFlow.h"

#include <algorithm>

#include "base/Units.h"
#include "engine/EngineMath.h"
#include "engine/RunContext.h"
#include "engine/RunWarnings.h"
#include "engine/WaterBalance.h"
#include "model/LandfillModel.h"
#include "model/Phase.h"

namespace {

// Dilution reported where no leakage reaches the aquifer.
constexpr double kNoDilution = 20000;

}  // namespace

double AquiferDarcyFlux(const CAquiferRecord& aquifer) {
    if (aquifer.m_useDarcyFlux) return aquifer.m_darcyFlux.Value();
    return aquifer.m_hydraulicGradient.Value() * aquifer.m_hydraulicConductivity.Value();
}

void AquiferDilution(CRunContext& run, const CPhase& phase, CPhaseRun& state, CPhaseTables& tables,
                     const CAquiferRecord& aquifer, double length, bool store) {
    const size_t r = static_cast<size_t>(run.Workspace().m_realisation);
    const size_t n = run.m_outputTimes.size();
    const bool path = length > 0;
    // A call that only sets the mixing depth leaves the depth of an earlier one without a path.
    if (!path && !store) return;
    const double w = phase.m_aquiferPathWidth.Value();
    double depth = 0;
    // The calculated depth grows with the path but stops at the aquifer's thickness: 0.1 over 200
    // m gives 20 m, cut to 5 m in a 5 m aquifer. A given depth is not cut.
    if (path && aquifer.m_calculateMixingZone)
        depth = std::min(aquifer.m_relativeVerticalDispersivity.Value() * length, aquifer.m_thickness.Value());
    else if (path)
        depth = aquifer.m_mixingZoneThickness.Value();
    state.m_mixingDepth = depth;

    const double section = w * depth;
    const double q = AquiferDarcyFlux(aquifer);
    const double porosity = aquifer.m_porosity.Value();
    const double flow = q * section;  // m3/s
    for (size_t i = 0; i < n; ++i) {
        const double leakage =
            path ? tables.m_values.Over(SeriesId::EbsLeakage)[i] / kSecondsPerDay / 1000 : 0;  // m3/s
        double extra = 0;
        // Runs without store too, so the warning can come from a call that writes no tables. With
        // no flow, any leakage counts as large.
        if (leakage > 0 && !(leakage < 0.1 * flow)) {
            extra = SafeQuotient(leakage, section);
            run.m_runWarnings[kWarnAquiferFlow] = true;
        }
        if (!store) continue;
        // Velocity is kept per realisation; the two series below have one value per output time,
        // which the next write replaces.
        tables.m_aquiferFluxTable[i][r] = SafeQuotient(extra + q, porosity);
        tables.m_values.Over(SeriesId::AquiferFlow)[i] = (extra + q) * section * kSecondsPerYear;
        const double share = SafeQuotient(leakage, leakage + flow);
        // Leakage 1 against flow 9 is a share of 0.1, so a dilution of 10. The constant is no
        // upper limit: a tiny share can give more.
        tables.m_values.Over(SeriesId::Dilution)[i] = share > 0 ? 1 / share : kNoDilution;
    }
}

double OverallWidth(const CLandfillModel& model) {
    if (model.m_phases.empty()) return 0;
    if (model.m_phases.size() == 1) return model.m_phases.front().m_aquiferPathWidth.Value();
    double low = 0, high = 0;
    bool first = true;
    for (const CPhase& phase : model.m_phases) {
        const double half = phase.m_aquiferPathWidth.Value() / 2;
        const double a = phase.m_y - half, b = phase.m_y + half;
        low = first ? a : std::min(low, a);
        high = first ? b : std::max(high, b);
        first = false;
    }
    // Gaps between strips count: strips 0 to 10 and 30 to 40 give 40.
    return high - low;
}

void CompliancePointScale(CRunContext& run, const CLandfillModel& model, int c, double area) {
    const std::vector<int>& times = run.m_outputTimes;
    if (model.m_planPoints.empty()) return;
    const double aquiferLitresPerYear = AquiferDarcyFlux(model.m_aquifer) * area * kSecondsPerYear * 1000;
    if (run.m_pointConc.empty()) return;
    std::vector<double>& series = run.m_pointConc.front()[static_cast<size_t>(c)];
    // The point the receptor pathway ran to; a phase at or downstream of it sends nothing there.
    const bool plume = PlumeRunning(model.m_plumeState);
    const double x = plume ? run.Workspace().m_plumePoint[0] : model.m_planPoints.front().m_x;
    for (size_t i = 0; i < times.size() && i < series.size(); ++i) {
        // The mass arrives with the leachate that carries it, which the aquifer water dilutes.
        double litresPerYear = aquiferLitresPerYear;
        for (size_t p = 0; p < model.m_phases.size(); ++p) {
            const std::vector<double>& leakage = run.Tables(p).m_values.Over(SeriesId::EbsLeakage);
            if (x - model.m_phases[p].m_x > 0 && i < leakage.size()) litresPerYear += leakage[i] * kDaysPerYear;
        }
        // Output times 10 and 30 give intervals of 10 and 20 years; the leakage at an interval's
        // end stands for all of it.
        const double interval = i == 0 ? times[0] : times[i] - times[i - 1];
        series[i] = SafeQuotient(series[i], interval * litresPerYear);
    }
}
