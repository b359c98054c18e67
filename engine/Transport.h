#pragma once
// Contaminant transport of one realisation, from the source of every phase to the compliance
// point (or the plume point of a plume pass).
#include <vector>

class CLandfillModel;
class CRunContext;
class RunObserver;

// Runs after the realisation's hydraulics: source concentrations, the pathway layers and
// their base concentrations, the aquifer flow and dilution below every phase, and the
// concentrations at the phases' own plan points and at plan point 0. An ordinary run appends
// them to the spool files; a plume pass leaves the plume point's value in the plume year at
// plan point 0's output-time index 0.
void CalcTransport(CRunContext& run, const CLandfillModel& model, int realisation, RunObserver& observer);

// What every point of one plume grid column shares: for each phase, the aquifer velocity below
// it and the masses the aquifer carries from it to the column, before they spread across the
// flow, of the plume's contaminant.
struct PlumeColumn {
    struct PhasePath {
        double m_length = 0;  // 0 or less: the column is not downstream of the phase's centre
        std::vector<double> m_velocity;
        std::vector<double> m_masses;
    };
    std::vector<PhasePath> m_phases;
};

// A plume pass after the first, in two steps: the aquifer below every phase and its masses to
// the column at x = the workspace's m_plumePoint[0], then each point of that column at its
// m_plumePoint[1], whose value is left as CalcTransport leaves it. The run keeps the
// column's aquifer flow between the two, so a column is calculated before its points.
void CalcPlumeColumn(CRunContext& run, const CLandfillModel& model, PlumeColumn& column, RunObserver& observer);
void CalcPlumePoint(CRunContext& run, const CLandfillModel& model, const PlumeColumn& column, RunObserver& observer);
