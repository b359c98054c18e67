#pragma once
// The layers between a phase and the compliance point, one function each, in pathway order.
// Each runs the workspace's solver over one contaminant's series of the realisation being
// calculated: c is the contaminant's index in the model's list.
#include <vector>

class CLandfillModel;
class CPhase;
class CPhaseTables;
class CRunWorkspace;

// Mineral part of the base liner: liner flux -> unsaturated-zone input.
void LinerPathway(CRunWorkspace& ws, const CLandfillModel& model, const CPhase& phase, CPhaseTables& tables, int c);
// Five equal sub-layers in series: unsaturated-zone input -> unsaturated-zone flux.
void UnsaturatedPathway(CRunWorkspace& ws, const CLandfillModel& model, const CPhase& phase, CPhaseTables& tables,
                        int c);
// Vertical pathway below the site: unsaturated-zone flux -> aquifer input.
void VerticalPathway(CRunWorkspace& ws, const CLandfillModel& model, const CPhase& phase, CPhaseTables& tables, int c);
// Aquifer to the phase's own plan point.
void AquiferPathway(CRunWorkspace& ws, const CLandfillModel& model, const CPhase& phase, CPhaseTables& tables, int c);
// Aquifer to the compliance point (the plume point in a plume pass), with lateral spreading.
void ReceptorPathway(CRunWorkspace& ws, const CLandfillModel& model, const CPhase& phase, CPhaseTables& tables, int c);
// The two steps of ReceptorPathway. The masses the aquifer carries from the phase to a receptor
// at x = xr, before they spread across the flow, with the phase's aquifer velocity left in the
// workspace; the path length, 0 or less (and no masses) for a receptor not downstream of the
// phase's centre. Then the share of those masses that spreads across the flow to y = yr.
double ReceptorMasses(CRunWorkspace& ws, const CLandfillModel& model, const CPhase& phase, const CPhaseTables& tables,
                      int c, double xr, std::vector<double>& output);
void SpreadAcrossFlow(const CLandfillModel& model, const CPhase& phase, const std::vector<double>& velocity,
                      double length, double yr, std::vector<double>& output);

// Share of a strip of half-width w, offset dy across the flow, that a spreading of width
// sigma carries to the receptor; sigma 0 is a sharp strip.
double LateralSpreading(double dy, double w, double sigma);
