/*
 * Finds out which of a realisation's values go to which file, then writes any realisation at its
 * own offset. The constructor runs the append functions with a sink that only takes notes, so the
 * layout follows their order. It must run while the files stand where realisation 0 begins, and
 * the run's files must stay in place as long as this object is used.
 */
#include "engine/SpoolRecords.h"

#include <cmath>
#include <map>

#include "engine/RunContext.h"
#include "engine/SpoolFiles.h"
#include "model/LandfillModel.h"

namespace {

// Notes which value of a realisation goes to which open file.
class VisitedFiles : public SpoolSink {
public:
    void Put(CTempFile& file, double) override {
        if (file.IsOpen()) m_visits.emplace_back(&file, m_count);
        ++m_count;
    }
    // Finite whatever the run holds now, so the walk cannot end in the not-finite error.
    double Outgoing(double) const override { return 0.0; }

    std::vector<std::pair<CTempFile*, size_t>> m_visits;
    size_t m_count = 0;
};

}  // namespace

SpoolRecords::SpoolRecords(CRunContext& run, const CLandfillModel& model) {
    VisitedFiles visited;
    AppendHydraulicResults(run, model, visited);
    if (CarriesContaminants(model.m_runKind)) AppendTransportResults(run, model, visited);
    m_valueCount = visited.m_count;
    // Gives each file's index in m_files, which keeps the order of first visits.
    std::map<CTempFile*, size_t> index;
    for (const auto& [file, value] : visited.m_visits) {
        const auto [at, added] = index.emplace(file, m_files.size());
        if (added) {
            const int64_t start = file->Position();
            m_files.push_back({file, start > 0 ? start : 0, {}});
        }
        m_files[at->second].m_values.push_back(value);
    }
}

bool SpoolRecords::Write(const std::vector<double>& values, size_t r, std::vector<double>& buffer) const {
    if (values.size() != m_valueCount) return false;
    // Everything is checked before the first write, so that false means no file was touched.
    for (const File& f : m_files)
        for (size_t v : f.m_values)
            if (!std::isfinite(values[v])) return false;
    for (const File& f : m_files) {
        buffer.clear();
        for (size_t v : f.m_values) buffer.push_back(values[v]);
        // With 3 values a record takes 24 bytes, and realisation 2 starts 48 bytes past m_start.
        const size_t bytes = buffer.size() * sizeof(double);
        if (!f.m_file->WriteAt(buffer.data(), bytes, f.m_start + static_cast<int64_t>(r * bytes)))
            SpoolSink::SpoolFailure();
    }
    return true;
}

void SpoolRecords::AppendAfter(size_t r) const {
    for (const File& f : m_files)
        if (!f.m_file->Seek(f.m_start + static_cast<int64_t>(r * f.m_values.size() * sizeof(double))))
            SpoolSink::SpoolFailure();
}
