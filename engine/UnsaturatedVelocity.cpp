/*
 * Turns the leakage of one output time into pore velocities in the unsaturated zone, for the
 * realisation the workspace is on. The leakage rate and area of that output time have to be in the
 * phase's tables first, where the results go too. The zone type picks between one porosity and a
 * split at a flux limit; the split can look back at the output time before, so output times are
 * taken in ascending order.
 */
#include "engine/UnsaturatedVelocity.h"

#include "engine/EngineMath.h"
#include "engine/RunContext.h"
#include "model/Phase.h"

namespace {

// Below this leakage rate (m3/s per cell) nothing moves through the zone.
constexpr double kNoLeakage = 1e-11;

}  // namespace

void UnsaturatedVelocity(CRunWorkspace& ws, const CPhase& phase, CPhaseTables& tables, int t) {
    if (phase.ZoneType() == UnsaturatedZoneType::SinglePorosity) {
        SinglePorosityVelocity(ws, phase, tables, t);
        tables.m_unsatFluxCapped[static_cast<size_t>(ws.m_realisation)] = 0;
    } else {
        CappedFluxVelocity(ws, phase, tables, t);
    }
}

void SinglePorosityVelocity(CRunWorkspace& ws, const CPhase& phase, CPhaseTables& tables, int t) {
    const size_t r = static_cast<size_t>(ws.m_realisation);
    const size_t i = static_cast<size_t>(t);
    const double theta = phase.m_unsaturatedZone.m_porosity.Value();
    const double rate = tables.m_leakageRateTable[i][r];
    const double q = rate >= kNoLeakage ? SafeQuotient(rate, tables.m_leakageAreaTable[i][r]) : 0;
    // A rate of 1e-8 through an area of 5 is a flux of 2e-9; at porosity 0.4 the water moves at
    // 5e-9.
    tables.m_unsatVelocityTable[i][r] = SafeQuotient(q, theta);
    tables.m_unsatFluxCapped[r] = 0;
}

void CappedFluxVelocity(CRunWorkspace& ws, const CPhase& phase, CPhaseTables& tables, int t) {
    const size_t r = static_cast<size_t>(ws.m_realisation);
    const size_t i = static_cast<size_t>(t);
    const double rate = tables.m_leakageRateTable[i][r];
    // The negated test sends a NaN rate here as well.
    if (!(rate >= kNoLeakage)) {
        // Without leakage the water keeps the pace of the output time before, so that no
        // value of an earlier run or of the sizing stands in for it.
        tables.m_unsatVelocityTable[i][r] = i > 0 ? tables.m_unsatVelocityTable[i - 1][r] : 0;
        tables.m_unsatExcessVelocityTable[i][r] = i > 0 ? tables.m_unsatExcessVelocityTable[i - 1][r] : 0;
        return;
    }
    const double q = SafeQuotient(rate, tables.m_leakageAreaTable[i][r]);
    const CUnsaturatedZoneRecord& zone = phase.m_unsaturatedZone;
    const double limit = zone.FluxLimit().Value();
    const double carrying = zone.MatrixPorosity().Value();
    if (q <= limit) {
        tables.m_unsatVelocityTable[i][r] = SafeQuotient(q, carrying);
        tables.m_unsatFluxCapped[r] = 0;
        return;
    }
    tables.m_unsatVelocityTable[i][r] = limit;
    // A flux of 5e-9 over a limit of 3e-9 leaves 2e-9, which at a fissure porosity of 0.01 moves
    // at 2e-7.
    tables.m_unsatExcessVelocityTable[i][r] = SafeQuotient(q - limit, zone.FissurePorosity().Value());
    // The flag is held per realisation, not per output time, so it tells of the last output time
    // that had leakage.
    tables.m_unsatFluxCapped[r] = 1;
}
