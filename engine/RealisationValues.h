#pragma once
// The values of the realisation in progress, in the shapes of the statistics they feed: by
// output time [t], or by contaminant and output time [c][t]. The run writes them and hands them
// to the spool files; only the statistics read back at the end go into the model.
#include <vector>

#include "model/ResultSeries.h"

using ValueSeries = std::vector<double>;
using ValueTable = std::vector<ValueSeries>;

// One series' values: over the output times (a series of one value per realisation, the largest
// head, keeps it as the first), or by contaminant and output time.
class CSeriesValues {
public:
    ValueSeries m_overTime;
    ValueTable m_byContaminant;
};

// One phase's values by series; the run context holds one per phase, inside its tables. The
// slots of the series that are not the phase's own stay empty.
class CPhaseValues {
public:
    ValueSeries& Over(SeriesId id) { return m_series[id].m_overTime; }
    const ValueSeries& Over(SeriesId id) const { return m_series[id].m_overTime; }
    ValueTable& ByContaminant(SeriesId id) { return m_series[id].m_byContaminant; }
    const ValueTable& ByContaminant(SeriesId id) const { return m_series[id].m_byContaminant; }
    // The one value of a series such as the largest head, 0 before it is worked out.
    double One(SeriesId id) const { return Over(id).empty() ? 0.0 : Over(id).front(); }
    void SetOne(SeriesId id, double v) { Over(id).assign(1, v); }

    PerSeries<CSeriesValues> m_series;
};

class CLandfillModel;
class CRunContext;

// The values over the output times of series s for contaminant c; phase is the index of the
// owning phase in the model, unused for the receptor. Null for a series with no value per output time
// (peak times, the largest head) or where the containers hold none. Every series of the table
// has its case here, so a series added there does not compile until it has its values.
const ValueSeries* ValuesOver(const CRunContext& run, const CLandfillModel& model, const ResultSeries& s, int phase,
                              int c);
