#include "model/RunState.h"

namespace {
thread_local CRunState g_threadState;
thread_local CRunState* g_current = nullptr;
}  // namespace

CRunState& CurrentRunState() { return g_current ? *g_current : g_threadState; }

CRunStateScope::CRunStateScope(CRunState& state) : m_previous(g_current) { g_current = &state; }

CRunStateScope::~CRunStateScope() { g_current = m_previous; }
