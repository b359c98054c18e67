/*
 * Times the transport of one contaminant from the liner to the receptor, on a model built in code
 * instead of loaded from a file. The constructor of PathwayModel sets the layer, sorption and
 * decay parameters, then the output times and result storage, and last fills by formula the flow
 * and liner tables. The benchmark builds this once, then repeats the partition and pathway steps
 * on the same workspace and tables, so no hydraulic calculation enters the timing.
 */
#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "base/ProgramFolder.h"
#include "base/Units.h"
#include "engine/OutputTimes.h"
#include "engine/Partition.h"
#include "engine/PathwayLayers.h"
#include "engine/ResultStorage.h"
#include "engine/RunContext.h"
#include "engine/RunObserver.h"
#include "language/LanguageTable.h"
#include "model/LandfillModel.h"
#include "model/Phase.h"

namespace {

void SetValue(CParameter& p, double v) {
    p.m_distribution.m_type = SINGLE;
    p.m_distribution.m_value = v;
}

void SetLayer(CPathwayLayer& l, double thickness, double dispersivity, double porosity, double density) {
    SetValue(l.m_thickness, thickness);
    SetValue(l.m_dispersivity, dispersivity);
    SetValue(l.m_porosity, porosity);
    SetValue(l.m_bulkDensity, density);
}

// One phase with a mineral liner, the unsaturated zone, the vertical pathway and the aquifer,
// sorption and decay on, over the 91 default output times.
struct PathwayModel {
    CRunContext run;
    CLandfillModel model;

    explicit PathwayModel(bool varyingLeakage) {
        static const bool loaded = [] {
            // The phase's defaults need the language texts; the build folder holds Info/.
            SetProgramFolder(GetProgramFolder() + "/..");
            return theLanguageTable.Load("English");
        }();
        benchmark::DoNotOptimize(loaded);
        model.m_planPoints.emplace_back(1000, 0, "receptor");
        // Second in the list, so its index is 1, the value the phase stores in m_planPointIndex
        // below.
        model.m_planPoints.emplace_back(400, 0, "");
        CContaminant c;
        // The id, not the position in the list, selects the phase's Kd entries: this contaminant
        // is at position 0, but its values are set at m_linerKd[3] and m_unsaturatedKd[3].
        c.m_id = 3;
        c.m_included = true;
        for (CParameter* p :
             {&c.m_linerHalfLife, &c.m_unsaturatedHalfLife, &c.m_saturatedHalfLife, &c.m_aquiferHalfLife})
            SetValue(*p, 50);
        SetValue(c.m_saturatedKd, 0.5);
        SetValue(c.m_aquiferKd, 0.5);
        model.m_contaminants.push_back(c);
        model.m_timeSlices = {30, 100, 300, 1000, 20000};
        model.m_detailedTimeGrid = true;
        model.m_hasVerticalPathway = true;
        model.m_linerNoSorption = model.m_unsaturatedNoSorption = false;
        model.m_verticalNoSorption = model.m_aquiferNoSorption = false;
        model.m_linerDecay = model.m_unsaturatedDecay = model.m_verticalDecay = model.m_aquiferDecay = true;

        model.m_phases.emplace_back(100, 0, 200, 100, "phase");
        CPhase& p = model.m_phases.back();
        p.m_planPointIndex = 1;
        p.m_liner.m_linerType = static_cast<int>(LinerType::Mineral);
        SetLayer(p.m_liner.m_mineralLayers[0], 1, 0.1, 0.3, 1.8);
        SetValue(p.m_linerKd[3], 0.5);
        SetLayer(p.m_unsaturatedZone.m_layer, 5, 0.5, 0.3, 1.6);
        SetValue(p.m_unsaturatedZone.m_porosity, 0.3);
        SetValue(p.m_unsaturatedKd[3], 0.5);
        SetLayer(model.m_verticalPathway, 10, 1, 0.25, 1.7);
        CAquiferRecord& a = model.m_aquifer;
        SetValue(a.m_longitudinalDispersivity, 10);
        SetValue(a.m_transverseDispersivity, 1);
        SetValue(a.m_porosity, 0.2);
        SetValue(a.m_bulkDensity, 1.7);

        run.m_storedRealisations = 1;
        // The output times come first because their number bounds the filling loop, and the
        // storage must exist before that loop writes to the tables by index.
        BuildOutputTimes(run, model);
        AllocateResults(run, model);
        const std::vector<int>& t = run.m_outputTimes;
        CPhaseTables& tables = run.Tables(0);
        for (size_t i = 0; i < t.size(); ++i) {
            // The factor stays between 0.7 and 1.3 and starts at 1, since sin(0) is 0; for i = 1
            // it is about 1.19. It scales leakage rate and unsaturated velocity alike, while area
            // and aquifer flux stay constant.
            const double f = varyingLeakage ? 1 + 0.3 * std::sin(0.7 * static_cast<double>(i)) : 1;
            tables.m_leakageRateTable[i][0] = 1e-6 * f;
            tables.m_leakageAreaTable[i][0] = 50;
            tables.m_unsatVelocityTable[i][0] = 2e-8 * f;
            tables.m_aquiferFluxTable[i][0] = 1e-6;
            // Here the output time is the second index, unlike in the tables above. Each entry is
            // a rate, taken at the end of the interval, times the interval's length in seconds:
            // from year 90 to 100 it is 1e-3 * exp(-0.2) * 10 * kSecondsPerYear. The first time
            // has no predecessor, so it gets 0 and t[i - 1] is not read.
            tables.m_linerFluxTable[0][i] =
                i == 0 ? 0 : 1e-3 * std::exp(-t[i] / 500.0) * (t[i] - t[i - 1]) * kSecondsPerYear;
        }
    }
};

// The whole pathway of one phase and one contaminant in one realisation: liner, the five
// sub-layers of the unsaturated zone, the vertical pathway, the aquifer to the phase's plan
// point and to the compliance point. range(0) = 1: the leakage changes every interval.
void BM_PhasePathway(benchmark::State& state) {
    PathwayModel m(state.range(0) != 0);
    CRunWorkspace& ws = m.run.Workspace();
    CPhase& phase = m.model.m_phases.front();
    CPhaseTables& tables = m.run.Tables(0);
    for (auto _ : state) {
        // The partitions run before the pathways, which then follow the flow from the liner to the
        // receptor through one shared workspace and one set of tables. The constructor's input is
        // not refilled between iterations, so a step that changed it would alter the later ones.
        VerticalPartition(ws, m.model, RunObserver::Silent());
        AquiferPartition(ws, m.model, phase, 0);
        LinerPathway(ws, m.model, phase, tables, 0);
        UnsaturatedPathway(ws, m.model, phase, tables, 0);
        VerticalPathway(ws, m.model, phase, tables, 0);
        AquiferPathway(ws, m.model, phase, tables, 0);
        ReceptorPathway(ws, m.model, phase, tables, 0);
        benchmark::DoNotOptimize(tables.m_receptorTable[0].data());
    }
}
BENCHMARK(BM_PhasePathway)->ArgName("varyingLeakage")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace
