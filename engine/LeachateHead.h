#pragma once
// Empirical leachate head on a drainage layer, drain failures, drainage path length and the
// head on a lower liner.
struct CDrainageRecord;
class CPhase;
class CPhaseRun;
class CRunContext;

// Head (m) on a drainage layer that carries flux (m3/s per cell). Without a drainage design and
// with allowManaged, the managed head. Throws _Exception (kTextEngineTooManyDrains) when too many drains fail.
double CalcLeachateHead(CRunContext& context, double flux, const CPhase& phase, const CPhaseRun& state,
                        const CDrainageRecord& drainage, bool allowManaged);
// The same with the drain radius taken from elsewhere: a liner drainage works with the radius of
// the drainage above the barrier without having it written into its record.
double CalcLeachateHead(CRunContext& context, double flux, const CPhase& phase, const CPhaseRun& state,
                        const CDrainageRecord& drainage, bool allowManaged, double pipeValue1);

// Fractions of the drainage lost to failed drains; always those of the phase's upper drainage.
// Throws _Exception (kTextEngineTooManyDrains) when a + b exceeds 0.8.
void CheckDrainGeometry(CRunContext& context, const CPhase& phase, double* a, double* b);

// Sets CPhaseRun::m_drainagePathLength from the layout of the phase's drainage.
void DrainagePathLength(const CPhase& phase, CPhaseRun& state);

// The head on a lower liner (top false) from the head h on the drainage layer above it; the head
// on the barrier itself (top) stays h except in a head-only run.
double HeadReductionFactor(double h, const CDrainageRecord& drainage, bool top, bool headOnlyRun);
