/*
 * Works out a phase's infiltration and the yearly water balance of its waste body.
 * UpdateInfiltrationFlux has to run first in a year, since WasteWaterBalance reads the flux it
 * leaves in the phase run. During management the head is given and the balance goes to treatment;
 * afterwards stored water carries over from year to year, the head follows from it and any surplus
 * leaves as breakout. Years are therefore taken in order.
 */
#include "engine/WaterBalance.h"

#include <algorithm>
#include <cmath>

#include "base/Units.h"
#include "engine/EngineMath.h"
#include "engine/RunContext.h"
#include "engine/RunWarnings.h"
#include "model/Phase.h"

namespace {

// Water held in a body filled to level h: the drainable pores below h and field capacity throughout.
double StoredWaterAt(double h, double ab, double dA, double w0, double drainable, double atFieldCapacity) {
    // The mean area up to h is the base area plus half the widening reached there. With ab 100, dA
    // 200, w0 10 and h 5 it is 150, and drainable pores of 0.2 hold 150 * 0.2 * 5 = 150.
    return (ab + SafeQuotient(dA * h, 2 * w0)) * drainable * h + atFieldCapacity;
}

}  // namespace

double InfiltrationAt(const CPhase& phase, double year) {
    const double o = phase.m_timeOffset;
    if (year < o + phase.m_infiltrationChangeYear) return phase.m_infiltrationEarly.Value();
    if (!phase.m_infiltrationRamp) return phase.m_infiltration.Value();
    const double rampStart = phase.m_infiltrationRampStart;
    const double rampEnd = phase.m_infiltrationRampEnd;
    if (year < o + rampStart) return phase.m_infiltration.Value();
    if (year >= o + rampEnd) return phase.m_infiltrationLate.Value();
    const double from = phase.m_infiltration.Value();
    const double to = phase.m_infiltrationLate.Value();
    // Ramp years count from the phase's offset. With offset 10 and a ramp from 20 to 40, year 35
    // is a quarter of the way, so going from 100 to 20 gives 80.
    return from + (to - from) * ((year - rampStart - o) / (rampEnd - rampStart));
}

void UpdateInfiltrationFlux(CRunContext& context, const CPhase& phase, CPhaseRun& state, int yearIndex) {
    const double i = std::max(InfiltrationAt(phase, yearIndex), 0.001) * 0.001;
    state.m_infiltrationFlux = context.m_perYear * phase.m_geometry.m_cellTopArea * i;
}

double WasteBodyHead(double ab, double at, double w0, double drainable, double d) {
    const double dA = at - ab;
    double head;
    if (dA == 0) {
        head = SafeQuotient(d, drainable * ab);
    } else {
        const double widening = SafeQuotient(dA, w0);
        // Solves the drainable part of StoredWaterAt for h, as the positive root of a quadratic.
        // The 150 of the example there gives (200 - 100) / 20 = 5. Equal areas would make this 0 /
        // 0, hence the branch above.
        head = SafeQuotient(std::sqrt(ab * ab + SafeQuotient(2 * dA * d, drainable * w0)) - ab, widening);
    }
    // A NaN, infinite or negative result counts as no head.
    return std::isfinite(head) && head > 0 ? head : 0;
}

void WasteWaterBalance(CRunContext& context, const CPhase& phase, CPhaseRun& state, int yearIndex,
                       std::vector<double>& ebsLeakage) {
    const int y = yearIndex;
    const CGeometryRecord& g = phase.m_geometry;
    const double cells = g.m_cellCount;
    const double vin = cells * state.m_infiltrationFlux * kSecondsPerYear;
    double vprev = y == 0 ? 0 : state.m_leakageVolume;
    const int endOfManagement = phase.m_timeOffset + phase.m_provisionYears;

    state.m_breakoutVolume = 0;
    state.m_treatmentVolume = 0;

    if (y < endOfManagement || y == 0) {
        state.m_head = phase.m_drainage.m_managedHead.Value();
        const double inflow = vin + (phase.m_hasHourlyInflow ? phase.m_hourlyInflow.Value() * 8766 : 0);
        // Leakage beyond the inflow is cut, so that the treatment volume cannot turn negative.
        vprev = std::min(vprev, inflow);
        state.m_treatmentVolume = y == 0 && vprev == 0 ? 0 : inflow - vprev;
        return;
    }

    const double dt = 1;
    const double w0 = phase.m_waste.m_wasteThickness.Value();
    const double hm = phase.m_drainage.m_managedHead.Value();
    double hmax = phase.m_geometry.m_breakoutHead.Value();
    const double n = phase.m_geometry.m_porosity.Value();
    double fc = phase.m_waste.m_fieldCapacity.Value();
    const double ab = cells * g.m_cellBaseArea;
    const double at = cells * g.m_cellTopArea;
    const double dA = at - ab;

    // WasteBodyHead divides by the drainable porosity, so field capacity has to stay below
    // porosity. With porosity 0.4, a field capacity of 0.45 becomes 0.36 and leaves 0.04.
    if (fc >= n) {
        fc = 0.9 * n;
        phase.m_waste.m_fieldCapacity.CacheDraw(fc);
        context.m_runWarnings[kWarnFieldCapacityLowered] = true;
    }
    if (hmax > w0) {
        hmax = w0;
        phase.m_geometry.m_breakoutHead.CacheDraw(hmax);
        context.m_runWarnings[kWarnBreakoutHeadLowered] = true;
    }

    const double drainable = n - fc;
    const double sfc = (ab + at) / 2 * fc * w0;
    // Managed years return before storing any water, so the first year after them starts from the
    // managed head. With management ending at 30, year 30 does so and year 31 goes on from the
    // stored water.
    double s = y - 1 < endOfManagement ? StoredWaterAt(hm, ab, dA, w0, drainable, sfc) : state.m_storedWater;
    const double smax = StoredWaterAt(hmax, ab, dA, w0, drainable, sfc);

    s += (vin - vprev) * dt;
    // With room for 1000, 950 stored, 200 coming in and 80 leaked, 1070 is 70 too much: that
    // breaks out and 1000 stays.
    if (s > smax) {
        state.m_breakoutVolume = s - smax;
        s = smax;
    }
    if (s < sfc) {
        // The leakage of the last output time could not have left the body: take it back.
        if (double* recorded = CurrentLeakage(state, ebsLeakage)) *recorded -= ToLitresPerDay((sfc - s) / dt);
        s = sfc;
    }
    state.m_storedWater = s;
    state.m_head = WasteBodyHead(ab, at, w0, drainable, s - sfc);
    state.m_currentLeakage = -1;
}
