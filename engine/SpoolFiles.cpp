/*
 * Creates, fills and removes the temporary files that keep each realisation's results.
 * OpenSpoolFiles gives the CSpoolFiles its shape from the model, checks the limit on open files
 * and creates those the run kind needs. After each realisation the two append functions walk the
 * result series in a fixed order and hand every value to a SpoolSink, which by default writes it.
 * That order matters as much as the values, since another sink may collect them to be written
 * later by position. Trouble while opening is shown through the model's host and returned as
 * false; trouble while appending throws.
 */
#include "engine/SpoolFiles.h"

#include <dirent.h>
#include <sys/resource.h>
#include <algorithm>
#include <cerrno>
#include <climits>
#include <cmath>
#include <cstring>

#include "base/Exception.h"
#include "base/TextFormat.h"
#include "engine/RunContext.h"
#include "language/LanguageTable.h"
#include "language/TextIds.h"
#include "model/LandfillModel.h"
#include "model/PhaseFileIds.h"
#include "model/PhaseIdentity.h"
#include "model/ResultSeries.h"

void SpoolSink::Write(CTempFile& file, double value) {
    if (file.IsOpen() && file.Write(&value, sizeof value, 1) != 1) SpoolFailure();
}

void SpoolSink::SpoolFailure() { throw _Exception(true, FolderFailure()); }

std::string SpoolSink::FolderFailure() {
    // Also the answer for a problem that no case below names, so that there is a message whatever
    // comes back.
    int id = kTextRunFolderFull;
    switch (CTempFile::TempFolderProblem()) {
    case CTempFile::FolderProblem::Full: id = kTextRunFolderFull; break;
    case CTempFile::FolderProblem::ReadOnly: id = kTextRunFolderReadOnly; break;
    case CTempFile::FolderProblem::Missing: id = kTextRunFolderMissing; break;
    // Returns from here because its text takes the limit as a second argument.
    case CTempFile::FolderProblem::SizeLimit:
        return FormatText(theLanguageTable.GetText(kTextRunFileSizeLimit), CTempFile::TempFolder(),
                          static_cast<long long>(CTempFile::FileSizeLimit()));
    }
    return FormatText(theLanguageTable.GetText(id), CTempFile::TempFolder());
}

namespace {

// Where a value of a realisation belongs, for the message when it is not finite.
struct SeriesPlace {
    const CLandfillModel& model;
    // A reference, as is the model: a place is built within the call that uses it and must not be
    // kept longer.
    const std::string& owner;  // the phase, or the compliance point
    int seriesText;
    // Null for a hydraulic series, whose message then names no contaminant.
    const CContaminant* contaminant = nullptr;
};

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
    // Tests what the sink will write rather than what it is given, since a sink that writes
    // nothing may answer with a harmless number. A value bound for a closed file is not tested.
    if (file.IsOpen() && !std::isfinite(sink.Outgoing(value))) NotFinite(place, t);
    // Reached for a closed file too: the default sink drops the value, but a sink that counts must
    // still see it to keep its positions right.
    sink.Put(file, value);
}

// The current value of series[t]; 0 for an entry the containers lack, so that a file keeps
// one value per output time whatever happened to them.
double ValueAt(const ValueSeries* series, size_t t) { return series && t < series->size() ? (*series)[t] : 0.0; }

void Append(SpoolSink& sink, std::vector<CTempFile>& files, size_t c, double value, const SeriesPlace& place,
            size_t t) {
    // Without an entry for c the sink is not called at all, so the value takes no place in the
    // order. That differs from an entry whose file is closed, which still reaches the sink.
    if (c < files.size()) Put(sink, files[c], value, place, t);
}

void RemoveAll(std::vector<CTempFile>& files) {
    for (CTempFile& f : files) f.Remove();
}

// The files of the model's phase i; a phase the files were not shaped for has none open and
// no contaminant's files.
CSpoolFiles::PhaseFiles& FilesOf(CSpoolFiles& files, size_t i, CSpoolFiles::PhaseFiles& none) {
    // With none, hydraulic values still reach the sink through closed files, while contaminant
    // values are dropped by Append because the vectors are empty.
    return i < files.m_phases.size() ? files.m_phases[i] : none;
}

}  // namespace

void CSpoolFiles::Remove() {
    RemoveAll(m_receptor);
    for (PhaseFiles& p : m_phases) {
        for (CTempFile& f : p.m_hydraulic) f.Remove();
        for (std::vector<CTempFile>& files : p.m_contaminant) RemoveAll(files);
    }
}

void CSpoolFiles::TakeShape(const CSpoolFiles& other) {
    // Has to come first: the assignments below replace the entries through which the old files are
    // deleted.
    Remove();
    m_receptor.assign(other.m_receptor.size(), CTempFile());
    m_phases.assign(other.m_phases.size(), PhaseFiles());
    // The inner vectors need other's sizes as well. Left empty, they would make Append skip their
    // values, and every later value would move to a lower position.
    for (size_t i = 0; i < m_phases.size(); ++i)
        for (size_t k = 0; k < m_phases[i].m_contaminant.size(); ++k)
            m_phases[i].m_contaminant[k].resize(other.m_phases[i].m_contaminant[k].size());
}

// Has to count just what OpenSpoolFiles opens, so a change to either belongs in both. With 3
// phases and 2 included contaminants the full count is 2 + 3 * (hydraulic + 2 * perContaminant),
// the leading 2 being the receptor's files.
long long SpoolFilesNeeded(const CLandfillModel& model) {
    const long long phases = static_cast<long long>(model.PhaseListSize());
    const RunKind kind = model.m_runKind;
    if (kind == RunKind::HeadOnly) return phases;
    // Every hydraulic file but the largest head's, which only Calculate Head writes.
    const long long hydraulic = PhaseFileIds::kHydraulicFileCount - PhaseFileIds::kHeadFile;
    if (!CarriesContaminants(kind)) return phases * hydraulic;
    long long included = 0;
    for (const CContaminant& c : model.m_contaminants) included += c.m_included ? 1 : 0;
    // The vertical base file is opened only for a model with a vertical pathway.
    const long long perContaminant = PhaseFileIds::kContaminantFileCount - (model.m_hasVerticalPathway ? 0 : 1);
    return included + phases * (hydraulic + included * perContaminant);
}

namespace {

long long OpenFileLimit() {
    struct rlimit limit {};
    // The soft limit is the one that is enforced. -1 stands for no limit or one that cannot be
    // read, and SpoolFilesFit then lets the run go on.
    if (getrlimit(RLIMIT_NOFILE, &limit) != 0 || limit.rlim_cur == RLIM_INFINITY) return -1;
    return static_cast<long long>(limit.rlim_cur);
}

// Read with opendir, not std::filesystem, whose listing ends the program when it cannot
// allocate.
long long FilesOpenNow() {
    DIR* listing = opendir("/proc/self/fd");
    // Without a listing nothing is known to be open, and the check rests on the run's own files
    // alone.
    if (!listing) return 0;
    // With just the three standard streams open, the loop counts 4 and the result is 3.
    long long open = 0;
    while (const dirent* entry = readdir(listing))
        if (std::strcmp(entry->d_name, ".") != 0 && std::strcmp(entry->d_name, "..") != 0) ++open;
    closedir(listing);
    // The listing itself held one.
    return open > 0 ? open - 1 : 0;
}

void ShowTooManyFiles(const CLandfillModel& model, long long needed) {
    // The limit counts the program's other open files too, so a run can fail below it.
    model.Host().MessageBox(FormatText(theLanguageTable.GetText(kTextRunTooManyFiles),
                                       static_cast<int>(std::min<long long>(needed, INT_MAX)), OpenFileLimit()),
                            ModelHost::BoxIconExclamation);
}

}  // namespace

bool SpoolFilesFit(const CLandfillModel& model) {
    const long long limit = OpenFileLimit();
    // With a limit of 1024 and 20 files open, 1024 - 20 - 1 leaves room for 1003 files; a run that
    // needs 1004 is turned down.
    const long long needed = SpoolFilesNeeded(model);
    // The folder of the files is held open beside them.
    if (limit < 0 || needed <= limit - FilesOpenNow() - 1) return true;
    ShowTooManyFiles(model, needed);
    return false;
}

bool OpenSpoolFiles(CSpoolFiles& files, const CLandfillModel& model) {
    // Files of a run that did not remove them would otherwise stay in the temporary folder.
    files.Remove();
    // Stays empty for a run without contaminants, so that no receptor entry is left from an
    // earlier run.
    files.m_receptor.clear();
    files.m_phases.assign(model.PhaseListSize(), CSpoolFiles::PhaseFiles());
    if (!SpoolFilesFit(model)) return false;

    const RunKind kind = model.m_runKind;
    const size_t contaminants = model.m_contaminants.size();
    bool ok = true;
    bool tooMany = false;
    int needed = 0;
    // Counts each attempt, failed or not, so that the message can name the full number of files
    // the run needs.
    auto open = [&](CTempFile& file) {
        ++needed;
        if (file.Create("KEL")) return;
        ok = false;
        // errno is read straight after the failure, before another call can change it. EMFILE is
        // the limit of this process, ENFILE that of the whole system.
        if (errno == EMFILE || errno == ENFILE) tooMany = true;
    };

    if (CarriesContaminants(kind)) {
        // One entry for each contaminant, included or not, so that the model's index c serves here
        // unchanged; the entries of those left out stay closed.
        files.m_receptor.resize(contaminants);
        for (size_t c = 0; c < contaminants; ++c)
            if (model.m_contaminants[c].m_included) open(files.m_receptor[c]);
    }
    for (CSpoolFiles::PhaseFiles& p : files.m_phases) {
        if (kind == RunKind::HeadOnly) {
            open(p.m_hydraulic[PhaseFileIds::kMaxHeadFile]);
            continue;
        }
        for (int f = PhaseFileIds::kHeadFile; f < PhaseFileIds::kHydraulicFileCount; ++f)
            open(p.m_hydraulic[static_cast<size_t>(f)]);
        if (!CarriesContaminants(kind)) continue;
        for (std::vector<CTempFile>& perContaminant : p.m_contaminant) perContaminant.resize(contaminants);
        for (size_t c = 0; c < contaminants; ++c) {
            if (!model.m_contaminants[c].m_included) continue;
            for (int f = 0; f < PhaseFileIds::kContaminantFileCount; ++f) {
                if (f == PhaseFileIds::kVerticalBaseFile && !model.m_hasVerticalPathway) continue;
                open(p.m_contaminant[static_cast<size_t>(f)][c]);
            }
        }
    }

    if (ok) return true;
    // Running out of descriptors says nothing about the folder, so it gets its own message and
    // goes before the folder's.
    if (tooMany) {
        ShowTooManyFiles(model, needed);
    } else {
        model.Host().MessageBox(SpoolSink::FolderFailure(), ModelHost::BoxIconExclamation);
    }
    return false;
}

void AppendHydraulicResults(CRunContext& run, const CLandfillModel& model, SpoolSink& sink) {
    const size_t n = model.m_outputTimes.size();
    CSpoolFiles::PhaseFiles none;
    for (size_t i = 0; i < model.PhaseListSize(); ++i) {
        const CPhaseIdentity& p = model.PhaseIdentity(i);
        auto& files = FilesOf(run.m_spoolFiles, i, none).m_hydraulic;
        auto put = [&](const ResultSeries& s, double value, size_t t) {
            Put(sink, files[static_cast<size_t>(s.m_spoolSlot)], value, {model, p.m_name, s.m_nameText}, t);
        };
        const int phase = static_cast<int>(i);
        if (model.m_runKind == RunKind::HeadOnly) {
            // A single value per realisation. Passing n as the time puts it past the output times,
            // so a message about it names no year.
            put(SeriesOf(SeriesId::MaxHead),
                i < run.m_phaseTables.size() ? run.Tables(i).m_values.One(SeriesId::MaxHead) : 0.0, n);
            continue;
        }
        // Time is the outer loop: a file gets its n values in time order, while the sink sees all
        // series of one time before the next. Series of the transport stage are left to
        // AppendTransportResults.
        for (size_t t = 0; t < n; ++t)
            for (const ResultSeries& s : AllResultSeries())
                if (s.m_kind == SeriesKind::Hydraulic && !s.m_transportStage)
                    put(s, ValueAt(ValuesOver(run, model, s, phase, 0), t), t);
    }
}

void AppendTransportResults(CRunContext& run, const CLandfillModel& model, SpoolSink& sink) {
    const size_t n = model.m_outputTimes.size();
    const size_t contaminants = model.m_contaminants.size();
    const ResultSeries& receptor = SeriesOf(SeriesId::ReceptorConc);
    // Static, so that the reference below has a string to bind to when the model has no plan
    // points.
    static const std::string noPoint;
    const std::string& receptorName = model.m_planPoints.empty() ? noPoint : model.m_planPoints.front().m_name;
    const int receptorText = receptor.m_nameText;
    CSpoolFiles& spool = run.m_spoolFiles;
    CSpoolFiles::PhaseFiles none;
    // For each output time the order is the receptor, then the concentrations phase by phase, then
    // the hydraulic series of the transport stage.
    for (size_t t = 0; t < n; ++t) {
        for (size_t c = 0; c < contaminants; ++c)
            if (model.m_contaminants[c].m_included)
                Append(sink, spool.m_receptor, c, ValueAt(ValuesOver(run, model, receptor, 0, static_cast<int>(c)), t),
                       {model, receptorName, receptorText, &model.m_contaminants[c]}, t);

        for (size_t i = 0; i < model.PhaseListSize(); ++i) {
            const CPhaseIdentity& p = model.PhaseIdentity(i);
            auto& files = FilesOf(spool, i, none).m_contaminant;
            for (size_t c = 0; c < contaminants; ++c) {
                if (!model.m_contaminants[c].m_included) continue;
                for (const ResultSeries& s : AllResultSeries()) {
                    // The receptor's concentrations went out above, once per contaminant; here
                    // they would be repeated for each phase.
                    if (s.m_kind != SeriesKind::Concentration || s.m_owner == SeriesOwner::Receptor) continue;
                    if (s.m_verticalPathway && !model.m_hasVerticalPathway) continue;
                    // May be null, for which ValueAt gives 0.
                    const ValueSeries* series = ValuesOver(run, model, s, static_cast<int>(i), static_cast<int>(c));
                    Append(sink, files[static_cast<size_t>(s.m_spoolSlot)], c, ValueAt(series, t),
                           {model, p.m_name, s.m_nameText, &model.m_contaminants[c]}, t);
                }
            }
        }

        for (size_t i = 0; i < model.PhaseListSize(); ++i) {
            const CPhaseIdentity& p = model.PhaseIdentity(i);
            auto& files = FilesOf(spool, i, none).m_hydraulic;
            for (const ResultSeries& s : AllResultSeries())
                if (s.m_kind == SeriesKind::Hydraulic && s.m_transportStage)
                    Put(sink, files[static_cast<size_t>(s.m_spoolSlot)],
                        ValueAt(ValuesOver(run, model, s, static_cast<int>(i), 0), t), {model, p.m_name, s.m_nameText},
                        t);
        }
    }
}
