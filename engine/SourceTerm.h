#pragma once
// Leachate concentration of a phase over the output times of a realisation.
#include <cstddef>

#include "engine/PhaseTables.h"

class CContaminant;
class CLandfillModel;
class CParameter;
class CPhase;

// A source parameter's value for the realisation: with mean, the mean of seven fresh draws,
// cached for the rest of the realisation (every draw is the best estimate in a deterministic run).
double MeanOfDraws(const CLandfillModel& model, const CParameter& p, bool mean);

// Source concentration of the contaminant in the phase at output time i of realisation r: 0
// before the phase starts, depleting with the years or with the leachate that has left the
// waste ([t][r] in cumulative) when the model depletes its sources; values below 1e-30 are 0,
// and one that is not a number stays one.
double SourceConcentration(const CLandfillModel& model, const CPhase& phase, const ResultTable& cumulative,
                           const CContaminant& contaminant, int year, size_t i, size_t r);
