#pragma once
// Partition coefficients (Kd) of the realisation being calculated, per pathway layer.
class CLandfillModel;
class CPhase;
class CRunWorkspace;
class RunObserver;

// Kd of contaminant c (index in the model's list) in the phase's unsaturated zone.
double UnsaturatedPartition(const CLandfillModel& model, const CPhase& phase, int c);
// Fills the workspace's vertical-pathway Kd of every treated contaminant; the same work for
// every phase that calls it.
void VerticalPartition(CRunWorkspace& ws, const CLandfillModel& model, RunObserver& observer);
// Fills the workspace's aquifer Kd of contaminant c.
void AquiferPartition(CRunWorkspace& ws, const CLandfillModel& model, const CPhase& phase, int c);
