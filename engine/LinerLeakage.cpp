#include "engine/LinerLeakage.h"

#include <algorithm>
#include <cmath>

#include "engine/Defects.h"
#include "engine/LeachateHead.h"
#include "engine/RunContext.h"
#include "engine/RunWarnings.h"
#include "engine/WaterBalance.h"
#include "model/Phase.h"

namespace {

// Darcy gradient across a layer of thickness d under head h.
double Gradient(double d, double h) { return (d + h) / d; }

// Sums of the defects of one geomembrane under one head.
struct DefectSums {
    double leak = 0;
    double wetted = 0;
    double headSum = 0;
};

// Not const: the defect sizes are drawn from the user's parameters.
void AddGeomembrane(CRunContext& context, const CGeomembrane& gm, const DefectCounts& counts, const CLinerRecord& liner,
                    double h, double k, double C, double t, int year, DefectSums& sums) {
    const bool quick = context.Workspace().m_quickDraws;
    for (size_t i = 0; i < counts.size(); ++i) {
        const CDefectPopulation& p = gm.m_populations[i];
        if (quick)
            DefectPopulationDraws(p, counts[i], h, &sums.headSum);
        else
            DefectPopulationLeakage(p, counts[i], h, k, C, t, year, liner.m_defectDoublingTime,
                                    liner.m_defectGrowthStart, &sums.headSum, &sums.leak, &sums.wetted);
    }
}

// Flow through the upper mineral layer of a double barrier and the head it builds on the lower
// one, through the liner drainage between them.
struct UpperStage {
    double flow;       // q1
    double lowerHead;  // hr2
};

UpperStage DoubleBarrierUpperStage(CRunContext& context, const CPhase& phase, CPhaseRun& state, double h, double area,
                                   double k1, double d1, double infiltration, double pipeValue1) {
    const double q1 = std::min(std::max(1.0, Gradient(d1, h)) * area * k1, infiltration);
    const double h2 = CalcLeachateHead(context, q1, phase, state, phase.m_linerDrainage, false, pipeValue1);
    return {q1, HeadReductionFactor(h2, phase.m_linerDrainage, false, false)};
}

// The drain radius a geomembrane stage works with: the upper drainage's, unless the liner
// drainage is a blanket of its own. The liner drainage's record is left as the user set it.
double LinerDrainagePipeValue(const CPhase& phase) {
    const CDrainageRecord& ld = phase.m_linerDrainage;
    return ld.m_drainageKind == CDrainageRecord::kBlanket ? ld.m_pipeValue1 : phase.m_drainage.m_pipeValue1;
}

}  // namespace

bool GeomembraneLeakage(CRunContext& context, const CPhase& phase, CPhaseRun& state, size_t geomembrane, double* leak,
                        double* wetted, double* headSum, double* meanHead, int yearIndex, double t, double C,
                        double k) {
    const double q = std::min(*leak, state.m_infiltrationFlux);
    double h2 = CalcLeachateHead(context, q, phase, state, phase.m_linerDrainage, false, LinerDrainagePipeValue(phase));
    if (yearIndex > phase.m_timeOffset + phase.m_provisionYears) h2 = state.m_head;

    DefectSums sums;
    const DefectCounts& counts = state.m_defectCounts[geomembrane];
    AddGeomembrane(context, phase.m_liner.m_geomembranes[geomembrane], counts, phase.m_liner, h2, k, C, t, yearIndex,
                   sums);
    *leak = std::min(sums.leak, q);
    *wetted = sums.wetted;
    *headSum = sums.headSum;
    const int count = DefectCount(counts);
    if (count <= 0) return false;
    *meanHead = sums.headSum / count;
    return true;
}

double CalcLinerLeakage(CRunContext& context, const CPhase& phase, CPhaseRun& state, int yearIndex,
                        std::vector<double>& ebsLeakage) {
    const int y = yearIndex;
    const CLinerRecord& liner = phase.m_liner;
    const CPathwayLayer& layer1 = liner.m_mineralLayers[0];
    const CPathwayLayer& layer2 = liner.m_mineralLayers[1];
    const CPathwayLayer& zone = phase.m_unsaturatedZone.m_layer;
    const CGeomembrane& upper = liner.m_geomembranes[0];
    const DefectCounts& upperCounts = state.m_defectCounts[0];
    const DefectCounts& lowerCounts = state.m_defectCounts[1];
    const LinerType type = liner.Type();
    const int endOfManagement = phase.m_timeOffset + phase.m_provisionYears;
    const bool membrane = HasGeomembrane(type);

    CParameter& contact = context.Workspace().m_linerFactorParam;
    contact.m_distribution.SetUniform(0.1, 2.0);
    double k;
    switch (type) {
    case LinerType::None:
    case LinerType::Geomembrane: k = zone.m_hydraulicConductivity.Value(); break;
    case LinerType::DoubleGeomembrane: k = phase.m_linerDrainage.m_pipeParam2.Value(); break;
    default: k = layer1.m_hydraulicConductivity.Value(); break;
    }
    double leak = -1;
    double wetted = 0;
    if (membrane) {
        UpdateDefectCounts(phase, state, y);
        leak = 0;
    }

    WasteWaterBalance(context, phase, state, y, ebsLeakage);
    const double h = state.m_head;
    const double f = state.m_infiltrationFlux;
    const double area = phase.m_geometry.m_cellLength * phase.m_geometry.m_cellWidth;
    const double lastArea = state.m_leakageArea;
    state.m_leakageArea = area;

    double C = 0;
    double t = 0;
    double cap = 0;
    bool lowerHeadKnown = false;  // type 2 in the managed period
    double lowerHead = 0;
    switch (type) {
    case LinerType::Mineral: leak = Gradient(layer1.m_thickness.Value(), h) * area * k; break;
    case LinerType::DoubleMineral:
        if (y < endOfManagement) {
            // The double mineral barrier always works with the upper drainage's drain radius.
            const UpperStage s = DoubleBarrierUpperStage(context, phase, state, h, area, k, layer1.m_thickness.Value(),
                                                         f, phase.m_drainage.m_pipeValue1);
            leak = std::min(std::max(1.0, Gradient(layer2.m_thickness.Value(), s.lowerHead)) * area * k, s.flow);
            lowerHeadKnown = true;
            lowerHead = s.lowerHead;
        } else {
            leak = Gradient(layer2.m_thickness.Value(), h) * area * k;
        }
        break;
    case LinerType::Composite:
        C = contact.Value(context.m_resampleInternals);
        t = layer1.m_thickness.Value();
        cap = Gradient(t, h) * area * k;
        break;
    case LinerType::Geomembrane:
        C = contact.Value(context.m_resampleInternals);
        t = zone.m_thickness.Value();
        cap = Gradient(t, h) * area * k;
        break;
    case LinerType::DoubleGeomembrane:
        C = contact.Value(context.m_resampleInternals);
        t = 0.3;
        cap = area * k;
        break;
    case LinerType::DoubleComposite: {
        C = contact.Value(context.m_resampleInternals);
        t = layer1.m_thickness.Value();
        const UpperStage s =
            DoubleBarrierUpperStage(context, phase, state, h, area, k, t, f, LinerDrainagePipeValue(phase));
        cap = std::min(std::max(1.0, Gradient(layer2.m_thickness.Value(), s.lowerHead)) * area * k, s.flow);
        break;
    }
    default: leak = Gradient(zone.m_thickness.Value(), h) * area * k; break;
    }

    const bool doubleStage = type == LinerType::DoubleGeomembrane || type == LinerType::DoubleComposite;
    bool upperEvaluated = false;
    bool upperHasDefects = false;
    double upperMeanHead = 0;
    if (membrane) {
        if (doubleStage && y > endOfManagement) {
            // After the management period the upper geomembrane no longer holds the flow back.
            leak = 1e99;
        } else {
            DefectSums sums;
            sums.leak = leak;
            sums.wetted = wetted;
            AddGeomembrane(context, upper, upperCounts, liner, h, k, C, t, y, sums);
            leak = sums.leak;
            wetted = sums.wetted;
            upperEvaluated = true;
            const int count = DefectCount(upperCounts);
            upperHasDefects = count > 0;
            if (upperHasDefects) upperMeanHead = sums.headSum / count;
            if (wetted < state.m_leakageArea) state.m_leakageArea = wetted;
        }
    }

    bool lowerHasDefects = false;
    double lowerMeanHead = 0;
    if (membrane && doubleStage) {
        double stageWetted = 0;
        double headSum = 0;
        // A double geomembrane draws defects for its upper sheet only; its lower stage works with those.
        lowerHasDefects = GeomembraneLeakage(context, phase, state, type == LinerType::DoubleGeomembrane ? 0 : 1, &leak,
                                             &stageWetted, &headSum, &lowerMeanHead, y, t, C, k);
        if (stageWetted < state.m_leakageArea) state.m_leakageArea = stageWetted;
    }

    if (y < endOfManagement) leak = std::min(leak, f);

    const CDrainageRecord& drainage = phase.m_drainage;
    if (drainage.m_calculateHead && drainage.m_drainageKind != CDrainageRecord::kNone) {
        // With defects every one of them sees the head on the barrier; without, nothing leaks.
        const bool known = !upperEvaluated || upperHasDefects;
        const double barrierHead = upperEvaluated ? upperMeanHead : h;
        if (known && barrierHead > drainage.m_pipeValue2) context.m_runWarnings[kWarnBarrierHeadLimit] = true;
    }
    const CDrainageRecord& ld = phase.m_linerDrainage;
    if (ld.m_drainageKind != CDrainageRecord::kNone) {
        const bool known = doubleStage ? membrane && lowerHasDefects : lowerHeadKnown;
        const double head = doubleStage ? lowerMeanHead : lowerHead;
        if (known && head > ld.m_pipeValue2) context.m_runWarnings[kWarnLowerLinerHeadLimit] = true;
    }

    if (membrane) leak = std::min(leak, cap);

    if (std::fabs(state.m_head) <= 1e-10) {
        const bool sealed = membrane && (HasNoDefects(upperCounts) ||
                                         (type == LinerType::DoubleComposite && HasNoDefects(lowerCounts)));
        leak = sealed ? 1e-15 : f;
        // The infiltration then passes the defects as it arrives, over the cell before any head
        // has wetted an area, not through the wetted area of defects without head, which is 0.
        if (!sealed && !(lastArea > 0)) state.m_leakageArea = area;
    }
    // What the leakage carried below the barrier stays spread over the largest area it wetted:
    // an area that shrinks with the head would squeeze the zone's content into less water.
    if (membrane) state.m_leakageArea = std::max(state.m_leakageArea, lastArea);
    return std::min(leak, 10 * f);
}
