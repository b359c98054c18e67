#pragma once
// Leakage of one cell through its engineered barrier, once a year.
#include <vector>

struct CGeomembrane;
class CPhase;
class CPhaseRun;
class CRunContext;

// Leakage (m3/s) of one cell in that year; also sets the phase's leakage area, head, stored
// water and defect counts, and may raise the head warnings. ebsLeakage: the phase's leakage
// values, of which the water balance may take some back.
double CalcLinerLeakage(CRunContext& context, CPhase& phase, CPhaseRun& state, int yearIndex,
                        std::vector<double>& ebsLeakage);

// The stage below the liner drainage of a double barrier: the flow *leak from above, at most the
// infiltration, reaches the geomembrane under the head it builds in the liner drainage. Replaces
// *leak, *wetted and *headSum with that stage's; returns false when the geomembrane has no
// defects (*meanHead is then left alone).
bool GeomembraneLeakage(CRunContext& context, CPhase& phase, CPhaseRun& state, CGeomembrane& geomembrane, double* leak,
                        double* wetted, double* headSum, double* meanHead, int yearIndex, double t, double C, double k);
