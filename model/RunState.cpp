#include "model/RunState.h"

namespace {
thread_local CRunState g_threadState;
thread_local CRunState* g_current = nullptr;
}  // namespace

CRunState& CurrentRunState() { return g_current ? *g_current : g_threadState; }

CRunState WorkerRunState(const CRunState& run) {
    CRunState worker;
    worker.m_useBestEstimates = run.m_useBestEstimates;
    worker.m_samplingStamp = run.m_samplingStamp;
    return worker;
}

CRunStateScope::CRunStateScope(CRunState& state) : m_previous(g_current) { g_current = &state; }

CRunStateScope::~CRunStateScope() { g_current = m_previous; }
