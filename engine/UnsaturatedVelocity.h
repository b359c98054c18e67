#pragma once
// Pore velocity of the leakage in the unsaturated zone, per output time of the realisation.
class CPhase;
class CPhaseTables;
class CRunWorkspace;

// Zone type 1 has one porosity; the others carry the flux up to a limit in one porosity and
// the excess in another; an output time without leakage keeps the velocities of the one before.
void UnsaturatedVelocity(CRunWorkspace& ws, const CPhase& phase, CPhaseTables& tables, int t);
void SinglePorosityVelocity(CRunWorkspace& ws, const CPhase& phase, CPhaseTables& tables, int t);
void CappedFluxVelocity(CRunWorkspace& ws, const CPhase& phase, CPhaseTables& tables, int t);
