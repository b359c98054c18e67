#pragma once
// One uncertain model input: a distribution with one cached value per realisation.
#include <string>

#include "model/Distribution.h"
#include "model/RunState.h"

class CompFile;

// Sets the sampling stamp of the calling thread's run state.
void SetSamplingStamp(int r);
// Gives the calling thread's run a fresh epoch, so that every parameter draws afresh on its
// next Value(); the engine calls it at run set-up.
void InvalidateParameterCaches();

class CParameter {
public:
    CParameter() = default;
    virtual ~CParameter() = default;
    CParameter(const CParameter&) = default;
    CParameter& operator=(const CParameter&) = default;

    bool IsValid();
    bool operator==(const CParameter& o) const { return m_distribution == o.m_distribution; }
    bool operator!=(const CParameter& o) const { return !(*this == o); }
    // In a Monte Carlo realisation the first call draws from the thread's one random stream
    // and later calls give that draw again, so the order in which the engine first reads the
    // parameters fixes every result: reading one earlier or later changes the run (the golden
    // Monte Carlo series of the demo pins the order). Fresh draws take from the same stream.
    double Value(bool fresh = false);
    void Scale(double f) { m_distribution.Scale(f); }
    std::string GetText() const { return m_distribution.Format(); }
    // The cached value belongs to the realisation being calculated in this run.
    bool HoldsCurrentDraw() const;
    // Makes v the cached value of the realisation being calculated.
    void CacheDraw(double v);

    int m_stamp = -1;
    CDistribution m_distribution;
    int m_spare = 0;
    // Run epoch of the cached value (see InvalidateParameterCaches).
    unsigned m_epoch = 0;
};

CompFile& operator>>(CompFile& file, CParameter& p);
