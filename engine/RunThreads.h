#pragma once
// How many threads a run calculates its realisations and plume points on.

// 0, the default, means one per core of the machine; 1 is the serial run.
void SetRunThreads(int threads);
// The threads the next run uses: the setting, or the machine's cores; at least 1.
int RunThreads();
