// The results file: every statistics record of the last run with its output times, kept
// across a plume run. It has no counts of its own; the open model that wrote it supplies
// the phases, the contaminant list and the vertical-pathway switch.
#include <new>
#include <utility>

#include "language/LanguageTable.h"
#include "language/TextIds.h"
#include "model/LandfillModel.h"
#include "model/Phase.h"
#include "model/ResultSeries.h"

namespace {

constexpr int kReadError = 2;  // CompFile's read failure
constexpr int kSliceCount = 5;
// Years 0 to 20001 at most, each once.
constexpr int kMaxOutputTimes = 20002;

using StatsTable = std::vector<std::vector<CResultStats>>;

const CResultStats& EmptyRecord() {
    static const CResultStats empty;
    return empty;
}

const CResultStats& At(const std::vector<CResultStats>& series, size_t i) {
    return i < series.size() ? series[i] : EmptyRecord();
}

const CResultStats& At(const StatsTable& table, size_t c, size_t t) {
    return c < table.size() ? At(table[c], t) : EmptyRecord();
}

const CPlanPoint* PointAt(const CLandfillModel& model, int index) {
    if (index < 0 || index >= static_cast<int>(model.m_planPoints.size())) return nullptr;
    return &model.m_planPoints[static_cast<size_t>(index)];
}

// The part after the last backslash or slash.
std::string FileNameOf(const std::string& path) {
    const size_t cut = path.find_last_of("\\/");
    return cut == std::string::npos ? path : path.substr(cut + 1);
}

// By name, or through the descriptor when there is one: a name may be replaced meanwhile.
bool OpenResults(CompFile& file, const char* path, int descriptor, const char* mode) {
    return descriptor < 0 ? file.Open(path, mode, CompFile::kDefaultCapacity)
                          : file.Open(descriptor, path, mode, CompFile::kDefaultCapacity);
}

void ShowFailure(const CLandfillModel& model, const _Exception& e) {
    if (e.show) model.Host().MessageBox(e.message, ModelHost::BoxOk);
}

// One record read onto the end of a series.
void ReadOnto(CompFile& file, std::vector<CResultStats>& series) {
    CResultStats record;
    file >> record;
    series.push_back(std::move(record));
}

// The rows of contaminants the file holds no records for, as empty records.
void SizeRows(StatsTable& table, size_t n) {
    for (auto& row : table) row.resize(n);
}

}  // namespace

void CPhase::WriteResults(CompFile& file, const CLandfillModel& model) const {
    const CPlanPoint* point = PointAt(model, m_planPointIndex);
    static const StatsTable noTable;
    static const std::vector<CResultStats> noSeries;
    const StatsTable& pointConc = point ? point->m_concStats : noTable;
    const std::vector<CResultStats>& pointPeaks = point ? point->m_peakTimeStats : noSeries;
    const size_t n = model.m_outputTimes.size();
    const size_t contaminants = model.m_contaminants.size();

    for (size_t c = 0; c < contaminants; ++c) {
        if (!model.m_contaminants[c].m_included) continue;
        for (size_t t = 0; t < n; ++t) {
            file << At(m_sourceConcStats, c, t) << At(m_linerBaseConcStats, c, t) << At(m_unsatBaseConcStats, c, t);
            if (model.m_hasVerticalPathway) file << At(m_verticalBaseConcStats, c, t);
            file << At(pointConc, c, t);
        }
    }
    for (size_t c = 0; c < contaminants; ++c)
        if (model.m_contaminants[c].m_included) file << At(m_unsatPeakTimeStats, c) << At(pointPeaks, c);
    file << m_maxHeadStats;
    for (size_t t = 0; t < n; ++t) {
        file << At(m_dilutionStats, t) << At(m_headOnEbsStats, t) << At(m_ebsLeakageStats, t) << At(m_breakoutStats, t)
             << At(m_treatmentFlowStats, t) << At(m_aquiferFlowStats, t);
    }
}

void CPhase::ReadResults(CompFile& file, const CLandfillModel& model, int outputTimes, CPlanPoint& point) {
    const size_t n = outputTimes > 0 ? static_cast<size_t>(outputTimes) : 0;
    const size_t contaminants = model.m_contaminants.size();
    const bool vertical = model.m_hasVerticalPathway;

    // Rows grow by the records the file really holds; LoadResults sizes the rest once the whole
    // file has been read, so a count the file does not back is never allocated.
    for (StatsTable* table : {&m_sourceConcStats, &m_linerBaseConcStats, &m_unsatBaseConcStats, &point.m_concStats})
        table->assign(contaminants, {});
    if (vertical) m_verticalBaseConcStats.assign(contaminants, {});
    m_unsatPeakTimeStats.assign(contaminants, CResultStats());
    point.m_peakTimeStats.assign(contaminants, CResultStats());

    for (size_t c = 0; c < contaminants; ++c) {
        if (!model.m_contaminants[c].m_included) continue;
        for (size_t t = 0; t < n; ++t) {
            ReadOnto(file, m_sourceConcStats[c]);
            ReadOnto(file, m_linerBaseConcStats[c]);
            ReadOnto(file, m_unsatBaseConcStats[c]);
            if (vertical) ReadOnto(file, m_verticalBaseConcStats[c]);
            ReadOnto(file, point.m_concStats[c]);
        }
    }
    for (size_t c = 0; c < contaminants; ++c)
        if (model.m_contaminants[c].m_included) file >> m_unsatPeakTimeStats[c] >> point.m_peakTimeStats[c];
    file >> m_maxHeadStats;
    for (auto* series : {&m_dilutionStats, &m_aquiferFlowStats, &m_headOnEbsStats, &m_ebsLeakageStats,
                         &m_breakoutStats, &m_treatmentFlowStats})
        series->clear();
    for (size_t t = 0; t < n; ++t) {
        for (auto* series : {&m_dilutionStats, &m_headOnEbsStats, &m_ebsLeakageStats, &m_breakoutStats,
                             &m_treatmentFlowStats, &m_aquiferFlowStats})
            ReadOnto(file, *series);
    }
}

void CPhase::SwapFileResults(CPhase& o) {
    for (const ResultSeries& s : AllResultSeries()) {
        if (s.m_record) std::swap(this->*s.m_record, o.*s.m_record);
        if (s.m_series) std::swap(this->*s.m_series, o.*s.m_series);
        if (s.m_table) std::swap(this->*s.m_table, o.*s.m_table);
    }
}

bool CLandfillModel::SaveResults(const char* path) { return SaveResultsAt(path, -1); }

bool CLandfillModel::SaveResults(const CTempFile& kept) {
    return SaveResultsAt(kept.Name().c_str(), kept.Descriptor());
}

bool CLandfillModel::SaveResultsAt(const char* path, int descriptor) {
    CompFile file;
    if (!OpenResults(file, path, descriptor, "wb")) return false;
    try {
        file << m_filePath << m_footerText;
        file << static_cast<int>(m_outputTimes.size());
        for (int t : m_outputTimes) file << t;
        for (size_t i = 0; i < kSliceCount; ++i) file << (i < m_sliceIndices.size() ? m_sliceIndices[i] : 0);
        for (const CPhase& p : m_phases) p.WriteResults(file, *this);

        static const CPlanPoint noPoint;
        const CPlanPoint& receptor = m_planPoints.empty() ? noPoint : m_planPoints.front();
        const size_t n = m_outputTimes.size();
        for (size_t c = 0; c < m_contaminants.size(); ++c)
            if (m_contaminants[c].m_included)
                for (size_t t = 0; t < n; ++t) file << At(receptor.m_concStats, c, t);
        for (size_t c = 0; c < m_contaminants.size(); ++c)
            if (m_contaminants[c].m_included) file << At(receptor.m_peakTimeStats, c);
        file.Close();
        return true;
    } catch (const _Exception& e) {
        ShowFailure(*this, e);
        return false;
    }
}

bool CLandfillModel::LoadResults(const char* path) { return LoadResultsAt(path, -1); }

bool CLandfillModel::LoadResults(const CTempFile& kept) {
    return LoadResultsAt(kept.Name().c_str(), kept.Descriptor());
}

bool CLandfillModel::LoadResultsAt(const char* path, int descriptor) {
    CompFile file;
    try {
        // Opening reads the first packets already, so a file cut short there throws too.
        if (!OpenResults(file, path, descriptor, "rb")) return false;
        std::string storedPath, footer;
        file >> storedPath >> footer;
        if (FileNameOf(storedPath) != FileNameOf(m_filePath) || footer != m_footerText) {
            Host().MessageBox(theLanguageTable.GetText(kTextMainResultsFileDoes), ModelHost::BoxIconExclamation);
            return false;
        }

        int n = 0;
        file >> n;
        if (n < 0 || n > kMaxOutputTimes) file.ThrowError(kReadError);
        std::vector<int> times;
        for (int i = 0; i < n; ++i) {
            int t = 0;
            file >> t;
            times.push_back(t);
        }
        std::vector<int> slices(kSliceCount);
        for (int& s : slices) {
            file >> s;
            if (s < 0 || (s >= n && n > 0)) file.ThrowError(kReadError);
        }

        // Everything is read aside first, so a damaged file leaves the results as they were.
        std::vector<CPhase> phases(m_phases.size());
        std::vector<CPlanPoint> points(m_phases.size() + 1);
        for (size_t i = 0; i < m_phases.size(); ++i) phases[i].ReadResults(file, *this, n, points[i + 1]);
        CPlanPoint& receptor = points[0];
        receptor.m_concStats.assign(m_contaminants.size(), {});
        receptor.m_peakTimeStats.assign(m_contaminants.size(), CResultStats());
        for (size_t c = 0; c < m_contaminants.size(); ++c)
            if (m_contaminants[c].m_included)
                for (int t = 0; t < n; ++t) ReadOnto(file, receptor.m_concStats[c]);
        for (size_t c = 0; c < m_contaminants.size(); ++c)
            if (m_contaminants[c].m_included) file >> receptor.m_peakTimeStats[c];
        file.Close();

        // The whole file is read, so n is backed by it: every table gets its full shape.
        const size_t rows = static_cast<size_t>(n);
        for (CPhase& p : phases)
            for (StatsTable* table : {&p.m_sourceConcStats, &p.m_linerBaseConcStats, &p.m_unsatBaseConcStats,
                                      &p.m_verticalBaseConcStats})
                SizeRows(*table, rows);
        for (CPlanPoint& point : points) SizeRows(point.m_concStats, rows);

        m_outputTimes = std::move(times);
        m_sliceIndices = std::move(slices);
        auto keep = [](CPlanPoint* to, CPlanPoint& from) {
            if (!to) return;
            std::swap(to->m_concStats, from.m_concStats);
            std::swap(to->m_peakTimeStats, from.m_peakTimeStats);
        };
        for (size_t i = 0; i < m_phases.size(); ++i) {
            CPhase& p = m_phases[i];
            p.SwapFileResults(phases[i]);
            keep(p.m_planPointIndex >= 0 && p.m_planPointIndex < static_cast<int>(m_planPoints.size())
                     ? &m_planPoints[static_cast<size_t>(p.m_planPointIndex)]
                     : nullptr,
                 points[i + 1]);
        }
        keep(m_planPoints.empty() ? nullptr : &m_planPoints.front(), receptor);
        return true;
    } catch (const _Exception& e) {
        ShowFailure(*this, e);
        return false;
    } catch (const std::bad_alloc&) {
        // A file the program kept for itself is whole: memory ran out, which the caller reports.
        if (descriptor >= 0) throw;
        // Reported as the damaged file it most likely is, never passed on.
        try {
            file.ThrowError(kReadError);
        } catch (const _Exception& e) {
            ShowFailure(*this, e);
        }
        return false;
    }
}
