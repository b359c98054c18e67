#pragma once
// Per-contaminant inputs, keyed by the contaminant's id.
#include <map>

#include "model/Parameter.h"

class CompFile;

using ParameterMap = std::map<int, CParameter>;
using SwitchMap = std::map<int, bool>;

// Count, then (key, value) pairs. Reading extends the map; a key read twice keeps its later
// value. A negative count fails with the stream's read failure.
void ReadParameterMap(CompFile& file, ParameterMap& map);
void ReadSwitchMap(CompFile& file, SwitchMap& map);

// The entry of a contaminant id, or, where the map has none, an undefined parameter (it
// evaluates to 0) or false. A look-up adds nothing, so a run may read a model other threads read.
const CParameter& Entry(const ParameterMap& map, int id);
bool Entry(const SwitchMap& map, int id);
