#pragma once
// The program's one random source: state = state * 214013 + 2531011 (mod 2^32),
// result = (state >> 16) & 0x7FFF. Never seeded; the state starts at 1. Each thread has its
// own state, so realisations calculated side by side each replay their own draws.
#include <cstdint>

int KelmoraRand();
uint32_t GetRandomState();
void SetRandomState(uint32_t state);
// A uniform number in [0, 1], both ends included.
inline double UniformRandom() { return KelmoraRand() * 3.051850947599719e-05; }
