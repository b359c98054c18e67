#pragma once
// The run whose statistics the model holds. The statistics, charts and reports count by it, not
// by the settings, which the preferences may change once the run is over.

class CResultsRun {
public:
    // Realisations behind every statistic: 1 after a deterministic run, 0 before any run.
    int m_realisations = 0;
    bool m_deterministic = false;
};
