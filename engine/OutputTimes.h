#pragma once
// The years at which every result series of a run holds a value.
#include <vector>

class CLandfillModel;
class CRunContext;

// Years of the run: 0 .. kLastYear + 1, indexed by year.
constexpr int kLastYear = 20000;

// Inserts t before the first element greater than t, so after any equal ones.
void InsertSortedTime(std::vector<int>& times, int t);

// Output times, slice indices and plume time index of the model, the run's copy of the output
// times, the run's years, and every phase's defect re-sampling schedule.
void BuildOutputTimes(CRunContext& run, CLandfillModel& model);
