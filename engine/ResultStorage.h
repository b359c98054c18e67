#pragma once
// Result containers of a run, sized before its first realisation. Cells kept from an earlier
// run keep their values until overwritten; new double cells start at 1.0.
#include <cstddef>
#include <vector>

#include "model/ResultStats.h"

class CLandfillModel;
class CRunContext;

using StatTable = std::vector<std::vector<CResultStats>>;
using DoubleTable = std::vector<std::vector<double>>;

// rows x columns; new records carry the empty name.
void ResizeStatTable(StatTable& table, size_t rows, size_t columns);
// rows x columns when both are at least 1; otherwise only the number of rows changes.
void ResizeTable2D(DoubleTable& table, size_t rows, size_t columns);

// Every phase's and plan point's result containers, the phases' series in the run and the
// unsaturated zone's series, for the
// run's output times, stored realisations and the model's contaminant list. A plume run
// (m_plumeState set) sizes the per-contaminant tables for its own contaminant only.
void AllocateResults(CRunContext& run, CLandfillModel& model);
// The rest of the per-contaminant tables of a plume run, sized as an ordinary run sizes them.
void AllocateUntreatedResults(CRunContext& run, CLandfillModel& model);
