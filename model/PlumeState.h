#pragma once
// Where a plume run stands. The first grid point's run also computes the source and the layers
// above the aquifer; the later points reuse them.

enum class PlumeState : int { None = 0, FirstPoint = 1, LaterPoints = 2, Done = 3 };

// A plume run is under way.
constexpr bool PlumeRunning(PlumeState s) { return s == PlumeState::FirstPoint || s == PlumeState::LaterPoints; }
