#pragma once
// A phase's statistics of one result series, in the container its kind calls for.
#include <vector>

#include "model/ResultStats.h"

using StatsSeries = std::vector<CResultStats>;
using StatsTable = std::vector<StatsSeries>;

class CSeriesStats {
public:
    CResultStats m_record;  // the largest head's one record
    StatsSeries m_series;   // [t] over the output times, or [c] of a peak time
    StatsTable m_table;     // [c][t] of a concentration
};
