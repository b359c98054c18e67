#pragma once
// Infiltration into a phase and the water balance of its waste body.
#include <vector>

#include "base/Units.h"

class CPhase;
class CPhaseRun;
class CRunContext;

// Cubic metres per year to litres per day.
inline double ToLitresPerDay(double cubicMetresPerYear) { return cubicMetresPerYear * 1000 / kDaysPerYear; }

// The infiltration (mm per year) in that year.
double InfiltrationAt(const CPhase& phase, double year);
// Sets CPhaseRun::m_infiltrationFlux (m3/s per cell) for the year; never below 0.001 mm per year.
void UpdateInfiltrationFlux(CRunContext& context, const CPhase& phase, CPhaseRun& state, int yearIndex);
// Head on the barrier, treatment and breakout volumes and stored water of the year; leakage the
// body could not have given up is taken back from ebsLeakage, the phase's leakage values.
void WasteWaterBalance(CRunContext& context, const CPhase& phase, CPhaseRun& state, int yearIndex,
                       std::vector<double>& ebsLeakage);

// Level (m) at which the drainable pores of a waste body widening from base area ab to top area
// at over thickness w0 hold the volume d; drainable is porosity minus field capacity.
double WasteBodyHead(double ab, double at, double w0, double drainable, double d);
