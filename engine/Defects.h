#pragma once
// Geomembrane defects: leakage through one defect, through a population of defects, and the
// defect counts that are re-sampled on the phase's schedule.
#include "engine/PhaseRun.h"

class CPhase;

bool InClosedRange(double x, double lo, double hi);

// Leakage *Q (m3/s) through one circular defect of area a (mm2) under head h (m), on soil of
// conductivity k (m/s) and thickness t (m; 0 for none), with contact factor C. Returns the
// wetted area (m2).
double DefectLeakage(double C, double h, double a, double k, double* Q, double t);

// Adds the leakage, wetted area and head of count defects of the population. Defect areas
// double every T years after year t0 (years are absolute; T <= 0 means no growth). Not const: the
// size is drawn.
void DefectPopulationLeakage(const CDefectPopulation& population, int count, double h, double k, double C, double t,
                             double year, double T, double t0, double* headSum, double* leakSum, double* wettedSum);

// The draw DefectPopulationLeakage makes and the head it adds, with no leakage and no wetted
// area: for a realisation that is calculated only to learn its draws, where the two powers of
// every defect and year would be most of its hydraulics.
void DefectPopulationDraws(const CDefectPopulation& population, int count, double h, double* headSum);

int DefectCount(const DefectCounts& counts);
bool HasNoDefects(const DefectCounts& counts);

// Re-samples the state's defect counts when the year index is the phase's next re-sampling year.
// The phase is not const: the flat density is drawn from the user's parameter.
void UpdateDefectCounts(const CPhase& phase, CPhaseRun& state, int yearIndex);
// Populations 0 and 1 by the density ramp; population 2 once per realisation, at the first
// re-sampling.
void SampleLinerDefects(double areaHa, const CGeomembrane& geomembrane, DefectCounts& counts, int yearIndex, double T,
                        bool firstSampling);
// The count after a re-sampling: it rises towards the density's maximum as the year approaches T
// and never falls below the count before.
int SampleDefectCount(const CDefectPopulation& population, int count, double areaHa, double year, double T);
int SampleDefectCountFlat(const CDefectPopulation& population, double areaHa);
