#include "model/RunState.h"

namespace {
thread_local CRunState g_threadState;
thread_local CRunState* g_current = nullptr;
}  // namespace

namespace {
// Apart, so that a thread under a scope never touches the thread's own state: its first use
// registers a destructor with the C library, which aborts where memory has run out.
[[gnu::noinline]] CRunState& ThreadState() { return g_threadState; }
}  // namespace

CRunState& CurrentRunState() { return g_current ? *g_current : ThreadState(); }

CRunState WorkerRunState(const CRunState& run) {
    CRunState worker;
    worker.m_useBestEstimates = run.m_useBestEstimates;
    worker.m_samplingStamp = run.m_samplingStamp;
    return worker;
}

CRunStateScope::CRunStateScope(CRunState& state) : m_previous(g_current) { g_current = &state; }

CRunStateScope::~CRunStateScope() { g_current = m_previous; }
