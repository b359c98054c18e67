#pragma once
// Which percentiles of a result series the statistics dialog, the results chart and the results
// report show: the median always, the outer ones only when enough realisations stand behind
// them, and nothing but the median after a deterministic run.
#include <string>

class CResultStats;

// level: a percentile in per cent as g_percentiles holds it.
bool IsPercentileShown(int level, bool deterministic, int realisations);

// "%.6G" of the percentile at index of g_percentiles, or "---" when the rule hides it or the
// record holds no such percentile.
std::string PercentileDisplayText(const CResultStats& stats, int index, bool deterministic, int realisations);

// The placeholder of a value that is not shown.
inline constexpr const char* kNoValueText = "---";
