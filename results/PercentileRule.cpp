/*
 * Decides which percentiles a run has enough realisations to show and formats them, with
 * kNoValueText for a percentile that is held back, out of range or absent from the record.
 */
#include "results/PercentileRule.h"

#include "base/TextFormat.h"
#include "model/ResultStats.h"

bool IsPercentileShown(int level, bool deterministic, int realisations) {
    if (level == 50) return true;
    if (deterministic) return false;
    // The limits are strict: 200 realisations show levels 10 and 90 but not 5 and 95.
    if (level == 10 || level == 90) return realisations > 100;
    if (level == 5 || level == 95) return realisations > 200;
    if (level == 1 || level == 99) return realisations > 1000;
    return false;
}

std::string PercentileDisplayText(const CResultStats& stats, int index, bool deterministic, int realisations) {
    if (index < 0 || index >= CResultStats::kPercentileCount) return kNoValueText;
    if (!IsPercentileShown(g_percentiles[index], deterministic, realisations)) return kNoValueText;
    // A record read from a results file may hold fewer percentiles than a run keeps.
    if (static_cast<size_t>(index) >= stats.m_percentiles.size()) return kNoValueText;
    return FormatText("%.6G", stats.GetPercentile(index));
}
