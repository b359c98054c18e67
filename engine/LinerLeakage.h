#pragma once
// Leakage of one cell through its engineered barrier, once a year.
#include <cstddef>
#include <vector>

class CPhase;
class CPhaseRun;
class CRunContext;

// Leakage (m3/s) of one cell in that year; also sets the state's leakage area, head, stored
// water and defect counts, and may raise the head warnings. ebsLeakage: the phase's leakage
// values, of which the water balance may take some back.
double CalcLinerLeakage(CRunContext& context, const CPhase& phase, CPhaseRun& state, int yearIndex,
                        std::vector<double>& ebsLeakage);

// The stage below the liner drainage of a double barrier: the flow *leak from above, at most the
// infiltration, reaches the liner's geomembrane of that index (0 upper, 1 lower) under the head
// it builds in the liner drainage. Replaces *leak, *wetted and *headSum with that stage's;
// returns false when the geomembrane has no defects (*meanHead is then left alone).
bool GeomembraneLeakage(CRunContext& context, const CPhase& phase, CPhaseRun& state, size_t geomembrane, double* leak,
                        double* wetted, double* headSum, double* meanHead, int yearIndex, double t, double C, double k);
