#pragma once
// The values of the realisation in progress, in the shapes of the statistics they feed: by
// output time [t], or by contaminant and output time [c][t]. The run writes them and hands them
// to the spool files; only the statistics read back at the end go into the model.
#include <vector>

#include "model/ResultSeries.h"

using ValueSeries = std::vector<double>;
using ValueTable = std::vector<ValueSeries>;

// One phase's values; the run context holds one per phase, inside its tables.
class CPhaseValues {
public:
    double m_maxHead = 0;
    ValueSeries m_headOnEbs;
    ValueSeries m_ebsLeakage;
    ValueSeries m_breakout;
    ValueSeries m_treatmentFlow;
    ValueSeries m_dilution;
    ValueSeries m_aquiferFlow;
    ValueTable m_sourceConc;
    ValueTable m_linerBaseConc;
    ValueTable m_verticalBaseConc;
    ValueTable m_unsatBaseConc;
};

class CLandfillModel;
class CRunContext;

// The values over the output times of series s for contaminant c; phase is the index of the
// owning phase in the model, unused for the receptor. Null for a series with no value per output time
// (peak times, the largest head) or where the containers hold none. Every series of the table
// has its case here, so a series added there does not compile until it has its values.
const ValueSeries* ValuesOver(const CRunContext& run, const CLandfillModel& model, const ResultSeries& s, int phase,
                              int c);
