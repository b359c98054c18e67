// Peak times of a run's series, one per realisation.
#include <algorithm>

#include "model/LandfillModel.h"

// The table is indexed by output time, then by realisation. Values 1, 4, 4 at years 10, 20, 30
// give 20; a realisation that never rises above zero keeps 0. A deterministic run searches only
// the first column, and the other entries stay 0.
void CLandfillModel::PeakPerRealisation(CResultStats& out, const std::vector<std::vector<double>>& table,
                                        int realisationCount) const {
    const size_t count = realisationCount > 0 ? static_cast<size_t>(realisationCount) : 0;
    std::vector<double> peaks(count, 0.0);
    const size_t realisations = m_deterministicRun != 0 ? std::min<size_t>(1, count) : count;
    const size_t rows = std::min(table.size(), m_outputTimes.size());
    for (size_t r = 0; r < realisations; ++r) {
        double best = 0.0;
        for (size_t t = 0; t < rows; ++t) {
            // A row may hold fewer realisations than asked for; its missing values are passed
            // over.
            if (r >= table[t].size()) continue;
            // Strictly greater: of equal peaks the earlier time counts.
            if (table[t][r] > best) {
                best = table[t][r];
                peaks[r] = static_cast<double>(m_outputTimes[t]);
            }
        }
    }
    out.ComputeFromSamples(std::move(peaks), m_deterministicRun != 0);
}
