#pragma once
// What a run changes in how parameters evaluate, and the draws of its realisation. Each run
// owns one and installs it for every thread that calculates for it, so runs side by side, or
// a model read meanwhile, leave each other alone; the parameters themselves hold no draw, so
// threads may read one model at once.
#include "model/DrawCache.h"

struct CRunState {
    // Every parameter evaluates to its best estimate (deterministic run).
    bool m_useBestEstimates = false;
    // Realisation being calculated on this thread; parameters draw again when it changes.
    int m_samplingStamp = 0;
    // Each parameter's last draw in this run, with the stamp it was drawn at; emptied at every
    // run set-up. A copy of the state takes the draws with it.
    CDrawCache m_draws;
};

// The run state of the calling thread: the one installed last, or the thread's own outside
// any run.
CRunState& CurrentRunState();

// The state a worker thread of a run starts from: the run's settings without its draws. The
// workers read the parameters the calling thread has drawn, under the same keys, and the draws
// it made ahead (a forecast of a realisation, say) must not stand for the realisations the
// workers draw themselves.
CRunState WorkerRunState(const CRunState& run);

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
