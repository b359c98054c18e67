// The results file: every statistics record of the last run with its output times, kept
// across a plume run. It has no counts of its own; the open model that wrote it supplies
// the phases, the contaminant list and the vertical-pathway switch.
#include <algorithm>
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

namespace {

// The series of one block of the file in its order: a phase's (its own point's among them), or
// the receptor's.
std::vector<const ResultSeries*> BlockSeries(bool receptor) {
    std::vector<const ResultSeries*> block;
    for (const ResultSeries* s : SeriesInFileOrder())
        if ((s->m_owner == SeriesOwner::Receptor) == receptor) block.push_back(s);
    return block;
}

bool InFile(const ResultSeries& s, const CLandfillModel& model) {
    return !s.m_verticalPathway || model.m_hasVerticalPathway;
}

// Calls f(run) for each run of series of one kind in the block, each series of the file.
template <class F>
void ForEachRun(const std::vector<const ResultSeries*>& block, const CLandfillModel& model, F f) {
    for (size_t i = 0; i < block.size();) {
        std::vector<const ResultSeries*> run;
        const SeriesKind kind = block[i]->m_kind;
        for (; i < block.size() && block[i]->m_kind == kind; ++i)
            if (InFile(*block[i], model)) run.push_back(block[i]);
        if (!run.empty()) f(kind, run);
    }
}

// Visits each record place of a block in the file's order: f(series, c, t) with c and t -1
// where the kind has none.
template <class F>
void ForEachPlace(const std::vector<const ResultSeries*>& block, const CLandfillModel& model, size_t n, F f) {
    const size_t contaminants = model.m_contaminants.size();
    auto included = [&](size_t c) { return model.m_contaminants[c].m_included; };
    ForEachRun(block, model, [&](SeriesKind kind, const std::vector<const ResultSeries*>& run) {
        switch (kind) {
        case SeriesKind::Concentration:
            for (size_t c = 0; c < contaminants; ++c)
                if (included(c))
                    for (size_t t = 0; t < n; ++t)
                        for (const ResultSeries* s : run) f(*s, static_cast<int>(c), static_cast<int>(t));
            break;
        case SeriesKind::PeakTime:
            for (size_t c = 0; c < contaminants; ++c)
                if (included(c))
                    for (const ResultSeries* s : run) f(*s, static_cast<int>(c), -1);
            break;
        case SeriesKind::MaxHead:
            for (const ResultSeries* s : run) f(*s, -1, -1);
            break;
        case SeriesKind::Hydraulic:
            for (size_t t = 0; t < n; ++t)
                for (const ResultSeries* s : run) f(*s, -1, static_cast<int>(t));
            break;
        }
    });
}

void WriteBlock(CompFile& file, const CLandfillModel& model, bool receptor, const CPhase& phase,
                const CPlanPoint& point) {
    // Only read through: the accessors serve reading and writing alike.
    auto& p = const_cast<CPhase&>(phase);
    auto& q = const_cast<CPlanPoint&>(point);
    ForEachPlace(BlockSeries(receptor), model, model.m_outputTimes.size(), [&](const ResultSeries& s, int c, int t) {
        const size_t cc = static_cast<size_t>(c), tt = static_cast<size_t>(t);
        if (const StatsTable* table = s.Table(p.m_stats, q))
            file << At(*table, cc, tt);
        else if (const StatsSeries* series = s.Series(p.m_stats, q))
            file << At(*series, s.m_kind == SeriesKind::PeakTime ? cc : tt);
        else if (s.m_kind == SeriesKind::MaxHead && s.m_owner == SeriesOwner::Phase)
            file << phase.m_stats[s.m_id].m_record;
        else
            file << EmptyRecord();
    });
}

// Rows grow by the records the file really holds; LoadResults sizes the rest once the whole
// file has been read, so a count the file does not back is never allocated.
void ReadBlock(CompFile& file, const CLandfillModel& model, size_t n, bool receptor, CPhase& phase, CPlanPoint& point) {
    const std::vector<const ResultSeries*> block = BlockSeries(receptor);
    const size_t contaminants = model.m_contaminants.size();
    for (const ResultSeries* s : block) {
        if (!InFile(*s, model)) continue;
        if (StatsTable* table = s->Table(phase.m_stats, point)) table->assign(contaminants, {});
        if (StatsSeries* series = s->Series(phase.m_stats, point)) {
            if (s->m_kind == SeriesKind::PeakTime)
                series->assign(contaminants, CResultStats());
            else
                series->clear();
        }
    }
    CResultStats spare;
    ForEachPlace(block, model, n, [&](const ResultSeries& s, int c, int) {
        const size_t cc = static_cast<size_t>(c);
        if (StatsTable* table = s.Table(phase.m_stats, point))
            ReadOnto(file, (*table)[cc]);
        else if (StatsSeries* series = s.Series(phase.m_stats, point); series && s.m_kind == SeriesKind::PeakTime)
            file >> (*series)[cc];
        else if (series)
            ReadOnto(file, *series);
        else if (s.m_kind == SeriesKind::MaxHead && s.m_owner == SeriesOwner::Phase)
            file >> phase.m_stats[s.m_id].m_record;
        else
            file >> spare;
    });
}

// A plan point's records of the results file, exchanged with another's; a member that two
// series share is exchanged once.
void SwapPointResults(CPlanPoint& a, CPlanPoint& b) {
    std::vector<StatsSeries CPlanPoint::*> series;
    std::vector<StatsTable CPlanPoint::*> tables;
    for (const ResultSeries& s : AllResultSeries()) {
        if (s.m_pointSeries && std::find(series.begin(), series.end(), s.m_pointSeries) == series.end()) {
            series.push_back(s.m_pointSeries);
            std::swap(a.*s.m_pointSeries, b.*s.m_pointSeries);
        }
        if (s.m_pointTable && std::find(tables.begin(), tables.end(), s.m_pointTable) == tables.end()) {
            tables.push_back(s.m_pointTable);
            std::swap(a.*s.m_pointTable, b.*s.m_pointTable);
        }
    }
}

}  // namespace

void CPhase::WriteResults(CompFile& file, const CLandfillModel& model) const {
    static const CPlanPoint noPoint;
    const CPlanPoint* point = PointAt(model, m_planPointIndex);
    WriteBlock(file, model, false, *this, point ? *point : noPoint);
}

void CPhase::ReadResults(CompFile& file, const CLandfillModel& model, int outputTimes, CPlanPoint& point) {
    ReadBlock(file, model, outputTimes > 0 ? static_cast<size_t>(outputTimes) : 0, false, *this, point);
}

void CPhase::SwapFileResults(CPhase& o) { std::swap(m_stats, o.m_stats); }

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

        static const CPhase noPhase;
        static const CPlanPoint noPoint;
        WriteBlock(file, *this, true, noPhase, m_planPoints.empty() ? noPoint : m_planPoints.front());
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
        CPhase noPhase;
        ReadBlock(file, *this, static_cast<size_t>(n), true, noPhase, points[0]);
        file.Close();

        // The whole file is read, so n is backed by it: every table gets its full shape.
        const size_t rows = static_cast<size_t>(n);
        for (const ResultSeries& s : AllResultSeries()) {
            if (s.m_kind != SeriesKind::Concentration) continue;
            for (size_t i = 0; i < phases.size(); ++i)
                if (StatsTable* table = s.Table(phases[i].m_stats, points[i + 1])) SizeRows(*table, rows);
            if (StatsTable* table = s.Table(noPhase.m_stats, points[0])) SizeRows(*table, rows);
        }
        m_outputTimes = std::move(times);
        m_sliceIndices = std::move(slices);
        auto keep = [](CPlanPoint* to, CPlanPoint& from) {
            if (to) SwapPointResults(*to, from);
        };
        for (size_t i = 0; i < m_phases.size(); ++i) {
            CPhase& p = m_phases[i];
            p.SwapFileResults(phases[i]);
            keep(p.m_planPointIndex >= 0 && p.m_planPointIndex < static_cast<int>(m_planPoints.size())
                     ? &m_planPoints[static_cast<size_t>(p.m_planPointIndex)]
                     : nullptr,
                 points[i + 1]);
        }
        keep(m_planPoints.empty() ? nullptr : &m_planPoints.front(), points[0]);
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
