#pragma once
// The statistics records of a model's last run and what run they are of, copied before a run writes its own over them,
// so that a run that fails on the way can put them back whole.
#include <vector>

#include "model/ResultSeries.h"
#include "model/ResultsRun.h"

class CLandfillModel;

class KeptResults {
public:
    // Copies every record; throws, with nothing changed, when there is no room for the copy.
    explicit KeptResults(const CLandfillModel& model);
    // The records copied, in place of whatever the model holds now; allocates nothing. The
    // model must have the phases and plan points it had when they were copied.
    void PutBack(CLandfillModel& model) noexcept;

private:
    std::vector<PerSeries<CSeriesStats>> m_phases;
    std::vector<StatsSeries> m_series;
    std::vector<StatsTable> m_tables;
    CResultsRun m_run;  // what run they are of
};
