#pragma once
// What a run changes in how parameters evaluate. Each run owns one and installs it for every
// thread that calculates for it, so runs side by side, or a model read meanwhile, leave each
// other alone.

struct CRunState {
    // Every parameter evaluates to its best estimate (deterministic run).
    bool m_useBestEstimates = false;
    // Identifies the run's cached draws; a fresh one at every run set-up, unique in the process.
    unsigned m_runEpoch = 0;
    // Realisation being calculated on this thread; parameters draw again when it changes.
    int m_samplingStamp = 0;
};

// The run state of the calling thread: the one installed last, or the thread's own outside
// any run.
CRunState& CurrentRunState();

// Installs a run state for the calling thread for its lifetime.
class CRunStateScope {
public:
    explicit CRunStateScope(CRunState& state);
    CRunStateScope(const CRunStateScope&) = delete;
    CRunStateScope& operator=(const CRunStateScope&) = delete;
    ~CRunStateScope();

private:
    CRunState* m_previous;
};
