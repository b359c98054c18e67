#include "model/Parameter.h"

#include <atomic>

#include "model/CompFile.h"

namespace {
// Source of the run epochs: every run set-up takes the next, so that values cached by an
// earlier run, or by another run, are never reused.
std::atomic<unsigned> g_lastEpoch{0};
}  // namespace

void SetSamplingStamp(int r) { CurrentRunState().m_samplingStamp = r; }

void InvalidateParameterCaches() { CurrentRunState().m_runEpoch = ++g_lastEpoch; }

bool CParameter::IsValid() { return m_distribution.Validate(); }

double CParameter::Value(bool fresh) {
    const CRunState& run = CurrentRunState();
    if (fresh) return m_distribution.Sample(run.m_useBestEstimates);
    if (run.m_useBestEstimates) return m_distribution.Sample(true);
    if (m_stamp != run.m_samplingStamp || m_epoch != run.m_runEpoch) {
        double v = m_distribution.Sample(false);
        // Stamped only once the draw succeeded, so a failed draw is not cached.
        m_stamp = run.m_samplingStamp;
        m_epoch = run.m_runEpoch;
        return v;
    }
    return m_distribution.m_current;
}

bool CParameter::HoldsCurrentDraw() const {
    const CRunState& run = CurrentRunState();
    return m_stamp == run.m_samplingStamp && m_epoch == run.m_runEpoch;
}

void CParameter::CacheDraw(double v) {
    const CRunState& run = CurrentRunState();
    m_distribution.m_current = v;
    m_stamp = run.m_samplingStamp;
    m_epoch = run.m_runEpoch;
}

CompFile& operator>>(CompFile& file, CParameter& p) {
    file >> p.m_distribution;
    int spare = 0;
    file >> spare;
    p.m_spare = spare;
    return file;
}
