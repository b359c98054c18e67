// Spool files of a run: one temporary file per result series, holding one double per output
// time and realisation, realisation after realisation.
#include <sys/resource.h>
#include <algorithm>
#include <cerrno>
#include <climits>
#include <cmath>
#include <filesystem>

#include "base/Exception.h"
#include "base/TextFormat.h"
#include "language/LanguageTable.h"
#include "language/TextIds.h"
#include "model/LandfillModel.h"
#include "model/ResultSeries.h"

// A closed file is skipped without an error, so a series whose file was not opened may still be
// handed over. Writes are buffered, so a full disk can show up several values after the one that
// no longer fitted.
void SpoolSink::Write(CTempFile& file, double value) {
    if (file.IsOpen() && file.Write(&value, sizeof value, 1) != 1) SpoolFailure();
}

void SpoolSink::SpoolFailure() { throw _Exception(true, FolderFailure()); }

// Full is the starting value, so a problem without a case of its own reads as a full folder. The
// size limit returns from inside the switch because its message takes the limit as a further
// argument.
std::string SpoolSink::FolderFailure() {
    int id = kTextRunFolderFull;
    switch (CTempFile::TempFolderProblem()) {
    case CTempFile::FolderProblem::Full: id = kTextRunFolderFull; break;
    case CTempFile::FolderProblem::ReadOnly: id = kTextRunFolderReadOnly; break;
    case CTempFile::FolderProblem::Missing: id = kTextRunFolderMissing; break;
    case CTempFile::FolderProblem::SizeLimit:
        return FormatText(theLanguageTable.GetText(kTextRunFileSizeLimit), CTempFile::TempFolder(),
                          static_cast<long long>(CTempFile::FileSizeLimit()));
    }
    return FormatText(theLanguageTable.GetText(id), CTempFile::TempFolder());
}

namespace {

// Where a value of a realisation belongs, for the message when it is not finite.
struct SeriesPlace {
    // References, so a place must not outlive the model or the name it was built from. The callers
    // here build it as a temporary for a single Put.
    const CLandfillModel& model;
    const std::string& owner;  // the phase, or the compliance point
    int seriesText;
    const CContaminant* contaminant = nullptr;
};

// t picks the wording: with 5 output times, t = 4 names the last of them, while t = 5 gives the
// message without a time. A contaminant's name follows the series name in brackets.
[[noreturn]] void NotFinite(const SeriesPlace& place, size_t t) {
    std::string series = theLanguageTable.Lookup(place.seriesText);
    if (place.contaminant) series += " (" + place.contaminant->m_name + ")";
    const std::string text = t < place.model.m_outputTimes.size()
                                 ? FormatText(theLanguageTable.GetText(kTextRunNotFiniteAt), place.owner, series,
                                              place.model.m_outputTimes[t])
                                 : FormatText(theLanguageTable.GetText(kTextRunNotFinite), place.owner, series);
    throw _Exception(true, text);
}

// The value goes to the sink; NaN or infinity bound for a spool file ends the run instead. t
// past the output times: a value that belongs to no year.
void Put(SpoolSink& sink, CTempFile& file, double value, const SeriesPlace& place, size_t t) {
    // The test is on what the sink's Outgoing returns for the value, and only when the file is
    // open. A value that is not finite but has no open file ends nothing.
    if (file.IsOpen() && !std::isfinite(sink.Outgoing(value))) NotFinite(place, t);
    sink.Put(file, value);
}

// The current value of series[t]; 0 for an entry the containers lack, so that a file keeps
// one value per output time whatever happened to them.
double ValueAt(const std::vector<CResultStats>& series, size_t t) {
    return t < series.size() ? series[t].m_value : 0.0;
}

// A contaminant without a row gives 0 just as a missing time does, so the file still gets its
// value.
double ValueAt(const std::vector<std::vector<CResultStats>>& table, size_t c, size_t t) {
    return c < table.size() ? ValueAt(table[c], t) : 0.0;
}

// OpenResultFiles sizes these vectors only for kinds that carry contaminants. An index past the
// end therefore writes nothing instead of reaching outside the vector.
void Append(SpoolSink& sink, std::vector<CTempFile>& files, size_t c, double value, const SeriesPlace& place,
            size_t t) {
    if (c < files.size()) Put(sink, files[c], value, place, t);
}

void RemoveAll(std::vector<CTempFile>& files) {
    for (CTempFile& f : files) f.Remove();
}

// Null when the point does not exist, which the caller turns into zeros. The pointer leads into
// m_planPoints and holds only while that vector is not resized.
const std::vector<std::vector<CResultStats>>* ConcStatsOf(const CLandfillModel& model, int point) {
    if (point < 0 || point >= static_cast<int>(model.m_planPoints.size())) return nullptr;
    return &model.m_planPoints[static_cast<size_t>(point)].m_concStats;
}

}  // namespace

// Has to count the very files OpenResultFiles opens, because ResultFilesFit decides from this
// number before any is created. Two phases and three included contaminants need 3 + 2 x (hydraulic
// + 3 x perContaminant), the leading 3 being the receptor's files. A change to either method needs
// the same change in the other.
long long CLandfillModel::ResultFilesNeeded() const {
    const long long phases = static_cast<long long>(m_phases.size());
    const RunKind kind = m_runKind;
    if (kind == RunKind::HeadOnly) return phases;
    // Both end slots are included, hence the 1 added; OpenResultFiles loops over the same range.
    const long long hydraulic = CPhase::kAquiferFlowFile - CPhase::kHeadFile + 1;
    if (!CarriesContaminants(kind)) return phases * hydraulic;
    long long included = 0;
    for (const CContaminant& c : m_contaminants) included += c.m_included ? 1 : 0;
    // Without a vertical pathway the kVerticalBaseFile slot stays closed, so each contaminant
    // needs one file less in each phase.
    const long long perContaminant = CPhase::kContaminantFileCount - (m_hasVerticalPathway ? 0 : 1);
    return included + phases * (hydraulic + included * perContaminant);
}

namespace {

// The soft limit of the process, or -1 when it cannot be read or there is none. ResultFilesFit
// takes -1 as room enough, and a shortage would then show when a file is created.
long long OpenFileLimit() {
    struct rlimit limit {};
    if (getrlimit(RLIMIT_NOFILE, &limit) != 0 || limit.rlim_cur == RLIM_INFINITY) return -1;
    return static_cast<long long>(limit.rlim_cur);
}

// Each entry of the folder is one open descriptor of this process. If the folder cannot be listed
// the loop does not start and the count is 0.
long long FilesOpenNow() {
    long long open = 0;
    std::error_code ec;
    for (std::filesystem::directory_iterator it("/proc/self/fd", ec), end; !ec && it != end; it.increment(ec)) ++open;
    // The listing itself held one.
    return open > 0 ? open - 1 : 0;
}

void ShowTooManyFiles(CLandfillModel& model, long long needed) {
    // The limit counts the program's other open files too, so a run can fail below it.
    model.Host().MessageBox(FormatText(theLanguageTable.GetText(kTextRunTooManyFiles),
                                       static_cast<int>(std::min<long long>(needed, INT_MAX)), OpenFileLimit()),
                            ModelHost::BoxIconExclamation);
}

}  // namespace

// With a limit of 1024 and 20 files open, 1024 - 20 - 1 = 1003 result files fit and 1004 do not.
// When it returns false the user has already been told.
bool CLandfillModel::ResultFilesFit() {
    const long long limit = OpenFileLimit();
    const long long needed = ResultFilesNeeded();
    // The folder of the files is held open beside them.
    if (limit < 0 || needed <= limit - FilesOpenNow() - 1) return true;
    ShowTooManyFiles(*this, needed);
    return false;
}

// Opens one file for each series the run kind writes, and reports a failure itself before
// returning false. Files created before the failure keep their names until CloseResultFiles next
// runs.
bool CLandfillModel::OpenResultFiles() {
    // Files a run did not close would otherwise stay in the temporary folder.
    CloseResultFiles();
    if (!ResultFilesFit()) return false;

    const RunKind kind = m_runKind;
    const size_t contaminants = m_contaminants.size();
    bool ok = true;
    bool tooMany = false;
    int needed = 0;
    // Goes on after a failure, so that needed ends up as the full number of files for the message.
    // errno is read straight after Create, before another call can change it; a single failure for
    // want of descriptors is enough to choose that message.
    auto open = [&](CTempFile& file) {
        ++needed;
        if (file.Create("KEL")) return;
        ok = false;
        if (errno == EMFILE || errno == ENFILE) tooMany = true;
    };

    if (CarriesContaminants(kind)) {
        // Sized for every contaminant, included or not, so that c means the same here as in
        // m_contaminants. The files of excluded ones simply stay closed.
        m_resultTempFiles.resize(contaminants);
        for (size_t c = 0; c < contaminants; ++c)
            if (m_contaminants[c].m_included) open(m_resultTempFiles[c]);
    }
    for (CPhase& p : m_phases) {
        if (kind == RunKind::HeadOnly) {
            open(p.m_hydraulicFiles[CPhase::kMaxHeadFile]);
            continue;
        }
        for (int f = CPhase::kHeadFile; f <= CPhase::kAquiferFlowFile; ++f)
            open(p.m_hydraulicFiles[static_cast<size_t>(f)]);
        if (!CarriesContaminants(kind)) continue;
        for (std::vector<CTempFile>& files : p.m_contaminantFiles) files.resize(contaminants);
        for (size_t c = 0; c < contaminants; ++c) {
            if (!m_contaminants[c].m_included) continue;
            for (int f = 0; f < CPhase::kContaminantFileCount; ++f) {
                // The same condition stands in ResultFilesNeeded and in AppendTransportResults;
                // the three must agree, or the count is off or values go to a closed file.
                if (f == CPhase::kVerticalBaseFile && !m_hasVerticalPathway) continue;
                open(p.m_contaminantFiles[static_cast<size_t>(f)][c]);
            }
        }
    }

    if (ok) return true;
    if (tooMany) {
        ShowTooManyFiles(*this, needed);
    } else {
        Host().MessageBox(SpoolSink::FolderFailure(), ModelHost::BoxIconExclamation);
    }
    return false;
}

void CLandfillModel::AppendHydraulicResults() {
    SpoolSink files;
    AppendHydraulicResults(files);
}

void CLandfillModel::AppendTransportResults() {
    SpoolSink files;
    AppendTransportResults(files);
}

// Adds one realisation to the hydraulic files: one double per output time in each, or a single
// double per phase in a head-only run. Series marked m_transportStage are passed over, because
// AppendTransportResults writes them; writing them here too would double their values and shift
// every later realisation.
void CLandfillModel::AppendHydraulicResults(SpoolSink& sink) {
    const size_t n = m_outputTimes.size();
    for (CPhase& p : m_phases) {
        auto& files = p.m_hydraulicFiles;
        auto put = [&](const ResultSeries& s, double value, size_t t) {
            Put(sink, files[static_cast<size_t>(s.m_spoolSlot)], value, {*this, p.m_name, s.m_nameText}, t);
        };
        if (m_runKind == RunKind::HeadOnly) {
            const ResultSeries& maxHead = SeriesOf(SeriesId::MaxHead);
            // The largest head belongs to no year, so n, one past the last output time, is passed
            // to keep a year out of any error message.
            put(maxHead, (p.*maxHead.m_record).m_value, n);
            continue;
        }
        for (size_t t = 0; t < n; ++t)
            for (const ResultSeries& s : AllResultSeries())
                if (s.m_kind == SeriesKind::Hydraulic && !s.m_transportStage) put(s, ValueAt(p.*s.m_series, t), t);
    }
}

// Adds one realisation to the concentration files and to the hydraulic files of the transport
// stage. Time is the outer loop, so each file receives its values in time order, although the
// writes to different files alternate.
void CLandfillModel::AppendTransportResults(SpoolSink& sink) {
    const size_t n = m_outputTimes.size();
    const size_t contaminants = m_contaminants.size();
    // The first plan point is the receptor. Without one the pointer is null and the receptor's
    // files are filled with zeros, which keeps their length right.
    const auto* receptor = ConcStatsOf(*this, 0);
    // A named object, because receptorName and then SeriesPlace only refer to the name and need it
    // to last through the call.
    static const std::string noPoint;
    const std::string& receptorName = m_planPoints.empty() ? noPoint : m_planPoints.front().m_name;
    const int receptorText = SeriesOf(SeriesId::ReceptorConc).m_nameText;
    for (size_t t = 0; t < n; ++t) {
        for (size_t c = 0; c < contaminants; ++c)
            if (m_contaminants[c].m_included)
                Append(sink, m_resultTempFiles, c, receptor ? ValueAt(*receptor, c, t) : 0.0,
                       {*this, receptorName, receptorText, &m_contaminants[c]}, t);

        for (size_t i = 0; i < m_phases.size(); ++i) {
            CPhase& p = m_phases[i];
            auto& files = p.m_contaminantFiles;
            for (size_t c = 0; c < contaminants; ++c) {
                if (!m_contaminants[c].m_included) continue;
                for (const ResultSeries& s : AllResultSeries()) {
                    // The receptor's concentration does not belong to a phase and has already gone
                    // to m_resultTempFiles above.
                    if (s.m_kind != SeriesKind::Concentration || s.m_owner == SeriesOwner::Receptor) continue;
                    if (s.m_verticalPathway && !m_hasVerticalPathway) continue;
                    const StatsSeries* series = s.OverTime(*this, static_cast<int>(i), static_cast<int>(c));
                    Append(sink, files[static_cast<size_t>(s.m_spoolSlot)], c, series ? ValueAt(*series, t) : 0.0,
                           {*this, p.m_name, s.m_nameText, &m_contaminants[c]}, t);
                }
            }
        }

        // These are the hydraulic series that AppendHydraulicResults leaves out; between the two
        // methods each hydraulic series is written once per output time.
        for (CPhase& p : m_phases)
            for (const ResultSeries& s : AllResultSeries())
                if (s.m_kind == SeriesKind::Hydraulic && s.m_transportStage)
                    Put(sink, p.m_hydraulicFiles[static_cast<size_t>(s.m_spoolSlot)], ValueAt(p.*s.m_series, t),
                        {*this, p.m_name, s.m_nameText}, t);
    }
}

void CLandfillModel::CloseResultFiles() {
    // Every file with a name, not only those of the current run kind: a file is named only
    // while it exists, and one left by an earlier run goes as well.
    RemoveAll(m_resultTempFiles);
    for (CPhase& p : m_phases) {
        for (CTempFile& f : p.m_hydraulicFiles) f.Remove();
        for (std::vector<CTempFile>& files : p.m_contaminantFiles) RemoveAll(files);
    }
}

// Collects the time of each realisation's largest value, not the value itself, and computes the
// statistics from those times. Values 2, 5, 5 at times 10, 20, 30 give 20. A realisation with
// nothing above 0 keeps the time 0.
void CLandfillModel::PeakPerRealisation(CResultStats& out, const std::vector<std::vector<double>>& table,
                                        int realisationCount) const {
    const size_t count = realisationCount > 0 ? static_cast<size_t>(realisationCount) : 0;
    std::vector<double> peaks(count, 0.0);
    // A deterministic run has only its first realisation looked at; with a count of 1000 the other
    // 999 entries of peaks stay 0.
    const size_t realisations = m_deterministicRun != 0 ? std::min<size_t>(1, count) : count;
    const size_t rows = std::min(table.size(), m_outputTimes.size());
    for (size_t r = 0; r < realisations; ++r) {
        double best = 0.0;
        for (size_t t = 0; t < rows; ++t) {
            // A row too short for this realisation is passed over, as if it held no peak.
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
