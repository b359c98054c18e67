#include "Parameter.h"

#include "CompFile.h"

int g_samplingStamp = 0;
bool g_useBestEstimates = false;

namespace {
// Bumped at every run set-up, so that values cached by an earlier run are never reused.
unsigned g_runEpoch = 0;
}  // namespace

void SetSamplingStamp(int r) { g_samplingStamp = r; }

void InvalidateParameterCaches() { ++g_runEpoch; }

bool CParameter::IsValid() { return m_distribution.Validate(); }

double CParameter::Value(bool fresh) {
    if (fresh) return m_distribution.Sample(g_useBestEstimates);
    if (g_useBestEstimates) return m_distribution.Sample(true);
    if (m_stamp != g_samplingStamp || m_epoch != g_runEpoch) {
        double v = m_distribution.Sample(false);
        // Stamped only once the draw succeeded, so a failed draw is not cached.
        m_stamp = g_samplingStamp;
        m_epoch = g_runEpoch;
        return v;
    }
    return m_distribution.m_current;
}

bool CParameter::HoldsCurrentDraw() const { return m_stamp == g_samplingStamp && m_epoch == g_runEpoch; }

void CParameter::CacheDraw(double v) {
    m_distribution.m_current = v;
    m_stamp = g_samplingStamp;
    m_epoch = g_runEpoch;
}

CompFile& operator>>(CompFile& file, CParameter& p) {
    file >> p.m_distribution;
    int spare = 0;
    file >> spare;
    p.m_spare = spare;
    return file;
}
