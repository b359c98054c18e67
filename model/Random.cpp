/*
 * Steps one generator state per thread; saving and restoring that state replays the same draws.
 */
#include "model/Random.h"

namespace {
thread_local uint32_t g_randomState = 1;
}

int KelmoraRand() {
    g_randomState = g_randomState * 214013u + 2531011u;
    return static_cast<int>((g_randomState >> 16) & 0x7FFF);
}

uint32_t GetRandomState() { return g_randomState; }
void SetRandomState(uint32_t state) { g_randomState = state; }
