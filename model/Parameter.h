#pragma once
// One uncertain model input: a distribution, drawn once per realisation. The draw is kept in
// the calling thread's run state, not here, so reading a parameter writes nothing.
#include <cstdint>
#include <optional>
#include <string>
#include <utility>

#include "model/Distribution.h"
#include "model/RunState.h"

class CompFile;

// Sets the sampling stamp of the calling thread's run state.
void SetSamplingStamp(int r);
// Empties the draws of the calling thread's run, so that every parameter draws afresh on its
// next Value(); the engine calls it at run set-up.
void InvalidateParameterCaches();

class CParameter {
public:
    CParameter() : m_drawKey(NewDrawKey()) {}
    virtual ~CParameter() = default;
    // A copy is a parameter of its own: it holds no draw of the one it was copied from.
    CParameter(const CParameter& o) : m_distribution(o.m_distribution), m_spare(o.m_spare), m_drawKey(NewDrawKey()) {}
    CParameter& operator=(const CParameter& o) {
        m_distribution = o.m_distribution;
        m_spare = o.m_spare;
        m_drawKey = NewDrawKey();
        return *this;
    }
    // A move keeps the draws: the parameter only changed its place (a growing vector).
    CParameter(CParameter&& o) noexcept
        : m_distribution(std::move(o.m_distribution)), m_spare(o.m_spare), m_drawKey(o.m_drawKey) {
        o.m_drawKey = NewDrawKey();
    }
    CParameter& operator=(CParameter&& o) noexcept {
        m_distribution = std::move(o.m_distribution);
        m_spare = o.m_spare;
        m_drawKey = std::exchange(o.m_drawKey, NewDrawKey());
        return *this;
    }

    bool IsValid();
    bool operator==(const CParameter& o) const { return m_distribution == o.m_distribution; }
    bool operator!=(const CParameter& o) const { return !(*this == o); }
    // In a Monte Carlo realisation the first call draws from the thread's one random stream
    // and later calls give that draw again, so the order in which the engine first reads the
    // parameters fixes every result: reading one earlier or later changes the run (the golden
    // Monte Carlo series of the demo pins the order). Fresh draws take from the same stream
    // and replace the realisation's kept draw, if there is one. The draw belongs to the calling
    // thread's run state: threads with states of their own draw one parameter each from their
    // own stream, and a parameter's copy draws anew.
    double Value(bool fresh = false) const;
    void Scale(double f) { m_distribution.Scale(f); }
    std::string GetText() const { return m_distribution.Format(); }
    // The value kept for the realisation being calculated in this run, if there is one.
    std::optional<double> CurrentDraw() const;
    // Makes v the value of the realisation being calculated.
    void CacheDraw(double v) const;

    CDistribution m_distribution;
    int m_spare = 0;

private:
    static uint64_t NewDrawKey();
    // Names this parameter's draws in a run state; no other parameter, live or gone, has it.
    uint64_t m_drawKey;
};

CompFile& operator>>(CompFile& file, CParameter& p);
