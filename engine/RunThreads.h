#pragma once
// How many threads a run calculates its realisations and plume points on.

// 0, the default, means one per CPU the process may run on; 1 is the serial run.
void SetRunThreads(int threads);
// The threads the next run uses: the setting, or the CPUs of the process's affinity; at least 1.
int RunThreads();

// Test seam: from now on only this many more threads of a run start; the one after fails as it
// does when the system has no room for another thread. A negative count lifts the bound.
void FailThreadStartsAfter(int starts);
// Throws std::system_error as std::thread does when a thread cannot start, if the seam says so.
void CheckThreadStart();
