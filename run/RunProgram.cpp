// kelmora-run: runs a model file without a window, with a chosen kind and realisation count,
// and prints the statistics of every result series (or the plume grid). A tool for
// benchmarks and golden values, not part of the program.
#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <exception>
#include <string>
#include <vector>

#include "base/Exception.h"
#include "base/ProgramFolder.h"
#include "engine/HeadlessObserver.h"
#include "engine/RunCalculation.h"
#include "engine/RunThreads.h"
#include "language/LanguageTable.h"
#include "model/LandfillModel.h"
#include "model/PhaseIdentity.h"
#include "model/Random.h"
#include "model/ResultSeries.h"
#include "run/PlumeChoice.h"
#include "run/RunOptions.h"

namespace {

// A deterministic run has one value per series, which its record keeps in the median's slot;
// the other statistics of that record are not values of the run, so they are not printed.
void PrintStats(const std::string& name, int year, const CResultStats& s, bool deterministic) {
    std::printf("%s\t%d", name.c_str(), year);
    if (deterministic) {
        constexpr size_t kMedian = 3;
        if (s.m_percentiles.size() > kMedian)
            std::printf("\t%.12g\n", s.m_percentiles[kMedian]);
        else
            std::printf("\t\n");
        return;
    }
    for (int i = 0; i < CResultStats::kPercentileCount; ++i)
        std::printf("\t%.12g", i < static_cast<int>(s.m_percentiles.size()) ? s.GetPercentile(i) : 0.0);
    std::printf("\t%.12g\t%.12g\t%.12g\t%.12g\n", s.GetMin(), s.GetMax(), s.GetMean(), s.GetSD());
}

void PrintSeries(const CLandfillModel& model, const std::string& name, const std::vector<CResultStats>& series) {
    for (size_t t = 0; t < series.size() && t < model.m_outputTimes.size(); ++t)
        PrintStats(name, model.m_outputTimes[t], series[t], model.m_resultsRun.m_deterministic);
}

// One line per output time of a series, or one line of year 0 for a series of one record.
void PrintOne(const CLandfillModel& model, const ResultSeries& series, const std::string& name, int phase, int c) {
    if (series.PerOutputTime()) {
        if (const StatsSeries* over = series.OverTime(model, phase, c)) PrintSeries(model, name, *over);
    } else if (const CResultStats* record = series.Record(model, phase, c, 0)) {
        PrintStats(name, 0, *record, model.m_resultsRun.m_deterministic);
    }
}

void PrintResults(const CLandfillModel& model, RunKind kind) {
    if (model.m_resultsRun.m_deterministic)
        std::printf("series\tyear\tvalue\n");
    else
        std::printf("series\tyear\tp1\tp5\tp10\tp50\tp90\tp95\tp99\tmin\tmax\tmean\tsd\n");
    const bool transport = CarriesContaminants(kind);
    const auto& all = AllResultSeries();
    for (size_t i = 0; i < model.PhaseListSize(); ++i) {
        const CPhaseIdentity& phase = model.PhaseIdentity(i);
        const int p = static_cast<int>(i);
        const std::string prefix = phase.m_name + "/";
        for (const ResultSeries& s : all) {
            const bool maxHead = s.m_kind == SeriesKind::MaxHead;
            if (s.m_kind != SeriesKind::Hydraulic && !maxHead) continue;
            if (maxHead != (kind == RunKind::HeadOnly) || (s.m_transportStage && !transport)) continue;
            PrintOne(model, s, prefix + s.m_key, p, 0);
        }
        if (!transport) continue;
        const int point = phase.m_planPointIndex;
        const bool hasPoint = point >= 0 && point < static_cast<int>(model.m_planPoints.size());
        for (size_t c = 0; c < model.m_contaminants.size(); ++c) {
            if (!model.m_contaminants[c].m_included) continue;
            const std::string pc = prefix + model.m_contaminants[c].m_name + "/";
            for (const ResultSeries& s : all) {
                if (!s.PerContaminant() || s.m_owner == SeriesOwner::Receptor) continue;
                if ((s.m_verticalPathway && !model.m_hasVerticalPathway) ||
                    (s.m_owner == SeriesOwner::PhasePoint && !hasPoint))
                    continue;
                PrintOne(model, s, pc + s.m_key, p, static_cast<int>(c));
            }
        }
    }
    if (!transport || model.m_planPoints.empty()) return;
    for (size_t c = 0; c < model.m_contaminants.size(); ++c) {
        if (!model.m_contaminants[c].m_included) continue;
        const std::string pc = "compliance point/" + model.m_contaminants[c].m_name + "/";
        for (const ResultSeries& s : all)
            if (s.m_owner == SeriesOwner::Receptor) PrintOne(model, s, pc + s.m_key, 0, static_cast<int>(c));
    }
}

void PrintPlume(const CLandfillModel& model) {
    std::printf("plume origin %g %g, cell %d m, %zu columns\n", model.m_plumeOrigin[0], model.m_plumeOrigin[1],
                model.m_plumeCellSize, model.m_plumeGrid.size());
    const size_t rows = model.m_plumeGrid.empty() ? 0 : model.m_plumeGrid.front().size();
    // North at the top.
    for (size_t j = rows; j-- > 0;) {
        for (const auto& column : model.m_plumeGrid) {
            const int k = column[j];
            std::printf("%c", k < 0 ? '.' : "0123456789ABCDEF"[k]);
        }
        std::printf("\n");
    }
}

// The model's messages, the check's among them, go to the error stream.
class PrintingHost : public ModelHost {
public:
    int MessageBox(const std::string& text, int type) override {
        std::fprintf(stderr, "message: %s\n", text.c_str());
        return (type & 0xF) == BoxYesNo ? AnswerNo : AnswerOk;
    }
};

// The loader's failure message, which the program shows in a box, is the reason given.
class LoadingHost : public ModelHost {
public:
    int MessageBox(const std::string& text, int type) override {
        if (m_reason.empty()) m_reason = text;
        return ModelHost::MessageBox(text, type);
    }
    std::string m_reason;
};

// A command line it cannot honour: what was refused, then the usage.
int Refuse(const std::string& problem) {
    std::fprintf(stderr, "kelmora-run: %s\n%s", problem.c_str(), RunUsage());
    return 2;
}

// The check the program makes before a run of that kind.
bool CheckBeforeRun(CLandfillModel& model, RunKind kind) {
    PrintingHost host;
    model.SetHost(&host);
    const bool ok = model.ValidateForRun(kind);
    model.SetHost(nullptr);
    return ok;
}

int Run(int argc, char** argv);

}  // namespace

int main(int argc, char** argv) {
    // A failure anywhere, such as a missing language file, ends with its message.
    try {
        return Run(argc, argv);
    } catch (const _Exception& e) {
        std::fprintf(stderr, "kelmora-run: %s\n", e.message.empty() ? "failed" : e.message.c_str());
    } catch (const std::exception& e) {
        std::fprintf(stderr, "kelmora-run: %s\n", e.what());
    }
    return 1;
}

namespace {

int Run(int argc, char** argv) {
    RunOptions options;
    std::string problem;
    switch (ReadRunOptions(argc, argv, options, problem)) {
    case OptionsRead::Help: std::fputs(RunUsage(), stdout); return std::fflush(stdout) == 0 ? 0 : 1;
    case OptionsRead::Refused: return Refuse(problem);
    case OptionsRead::Run: break;
    }
    SetProgramFolder(options.m_programFolder.empty() ? GetProgramFolder() + "/.." : options.m_programFolder);
    problem = LanguageProblem(options.m_language);
    if (!problem.empty()) return Refuse(problem);
    const RunKind kind = options.m_kind;
    const int threads = options.m_threads;
    const std::string& path = options.m_model;
    if (!theLanguageTable.Load(options.m_language)) {
        std::fprintf(stderr, "kelmora-run: the language %s could not be loaded\n", options.m_language.c_str());
        return 1;
    }
    CLandfillModel model;
    LoadingHost loading;
    model.SetHost(&loading);
    const bool loaded = model.Load(path.c_str(), true);
    model.SetHost(nullptr);
    if (!loaded) {
        std::fprintf(stderr, "kelmora-run: %s could not be loaded%s%s\n", path.c_str(),
                     loading.m_reason.empty() ? "" : ": ", loading.m_reason.c_str());
        return 1;
    }
    // Hydraulics and head runs follow the model's own choice of a deterministic run.
    const bool oneRealisation = kind == RunKind::Deterministic || kind == RunKind::PlumeGrid ||
                                (kind != RunKind::MonteCarlo && model.m_deterministicRun != 0);
    if (options.m_realisations > 0 && oneRealisation)
        return Refuse("--realisations: " + path + " asks for a deterministic run, which calculates one realisation");
    if (options.m_realisations > 0) model.m_realisationCount = options.m_realisations;
    if (options.m_plumeSettings) {
        model.m_plumeContaminant = ChooseContaminant(model, options.m_plumeContaminant);
        if (model.m_plumeContaminant < 0) return 1;
        model.m_plumeCellSize = options.m_plumeCell;
        model.m_plumeYear = options.m_plumeYear;
    }
    if (kind == RunKind::PlumeGrid && !PlumeSettingsHold(model)) return 1;

    SetRunThreads(threads);
    if (!CheckBeforeRun(model, kind)) {
        std::fprintf(stderr, "kelmora-run: the model cannot be run\n");
        return 1;
    }

    HeadlessObserver observer;
    const auto start = std::chrono::steady_clock::now();
    const RunOutcome outcome = RunCalculation(model, kind, observer);
    const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
    for (const auto& m : observer.m_messages) std::fprintf(stderr, "message: %s\n", m.first.c_str());
    if (outcome == RunOutcome::Completed || kind == RunKind::PlumeGrid) {
        if (kind == RunKind::PlumeGrid)
            PrintPlume(model);
        else
            PrintResults(model, kind);
    }
    // The summary comes last, after the tables, which stay alone on standard output. Tables
    // that did not all reach it (a full disk, a closed pipe) fail the run.
    errno = 0;
    const bool written = std::fflush(stdout) == 0 && !std::ferror(stdout);
    const int error = errno;
    if (!written)
        std::fprintf(stderr, "kelmora-run: the results could not be written to standard output: %s\n",
                     error ? std::strerror(error) : "write error");
    static const char* const names[] = {"completed", "stopped", "failed"};
    // Realisations are calculated on no more threads than there are of them; a plume's
    // points share the threads however many there are.
    const int used = kind == RunKind::PlumeGrid ? RunThreads()
                                                : std::min(RunThreads(), oneRealisation ? 1 : model.m_realisationCount);
    std::fprintf(stderr, "%s on %d thread%s in %.3f s\n",
                 names[static_cast<int>(written ? outcome : RunOutcome::Failed)], used, used == 1 ? "" : "s",
                 took.count());
    return outcome == RunOutcome::Completed && written ? 0 : 1;
}

}  // namespace
