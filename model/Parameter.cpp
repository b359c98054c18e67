#include "model/Parameter.h"

#include <atomic>

#include "model/CompFile.h"

namespace {
// Keys a thread takes at a time: parameters copied within a realisation, on every worker,
// would otherwise all wait on one counter.
constexpr uint64_t kDrawKeyBlock = 4096;
// Start of the next block; 0 marks a free slot of a draw cache.
std::atomic<uint64_t> g_nextDrawKeyBlock{1};
}  // namespace

uint64_t CParameter::NewDrawKey() {
    thread_local uint64_t next = 0, end = 0;
    if (next == end) {
        next = g_nextDrawKeyBlock.fetch_add(kDrawKeyBlock, std::memory_order_relaxed);
        end = next + kDrawKeyBlock;
    }
    return next++;
}

void SetSamplingStamp(int r) { CurrentRunState().m_samplingStamp = r; }

void InvalidateParameterCaches() { CurrentRunState().m_draws.Clear(); }

bool CParameter::IsValid() { return m_distribution.Validate(); }

double CParameter::Value(bool fresh) const {
    CRunState& run = CurrentRunState();
    CDrawCache::Entry* kept = run.m_draws.Find(m_drawKey);
    if (kept && kept->m_stamp == run.m_samplingStamp && !fresh && !run.m_useBestEstimates) return kept->m_value;
    // Throws before anything is kept, so a failed draw is not cached.
    const double v = m_distribution.Sample(run.m_useBestEstimates);
    if (fresh || run.m_useBestEstimates) {
        // A fresh draw or best estimate replaces the value, not the stamp it stands for.
        if (kept) kept->m_value = v;
    } else if (kept) {
        *kept = {m_drawKey, run.m_samplingStamp, v};
    } else {
        run.m_draws.Put(m_drawKey, run.m_samplingStamp, v);
    }
    return v;
}

std::optional<double> CParameter::CurrentDraw() const {
    const CRunState& run = CurrentRunState();
    const CDrawCache::Entry* kept = run.m_draws.Find(m_drawKey);
    if (kept && kept->m_stamp == run.m_samplingStamp) return kept->m_value;
    return std::nullopt;
}

void CParameter::CacheDraw(double v) const {
    CRunState& run = CurrentRunState();
    run.m_draws.Put(m_drawKey, run.m_samplingStamp, v);
}

CompFile& operator>>(CompFile& file, CParameter& p) {
    file >> p.m_distribution;
    int spare = 0;
    file >> spare;
    p.m_spare = spare;
    return file;
}
