// kelmora-run: runs a model file without a window, with a chosen kind and realisation count,
// and prints the statistics of every result series (or the plume grid). A tool for
// benchmarks and golden values, not part of the program.
#include <cerrno>
#include <chrono>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <string>
#include <vector>

#include "engine/HeadlessObserver.h"
#include "engine/RunCalculation.h"
#include "engine/RunThreads.h"
#include "language/LanguageTable.h"
#include "model/LandfillModel.h"
#include "model/Random.h"
#include "model/ResultSeries.h"
#include "platform/base/Exception.h"
#include "platform/base/ProgramFolder.h"

namespace {

int Usage() {
    std::fprintf(stderr,
                 "usage: kelmora-run [--kind montecarlo|deterministic|hydraulics|head|plume] [--realisations N]\n"
                 "                   [--plume CONTAMINANT,CELL,YEAR] [--threads N] [--program-folder DIR]\n"
                 "                   [--language NAME] MODEL\n"
                 "  DIR holds Info/ with the language files (default: the folder above this program's).\n"
                 "  --threads N calculates on N threads; 0, the default, on one per core.\n"
                 "  CONTAMINANT is an included contaminant's name or its index in the model.\n");
    return 2;
}

bool ParseKind(const std::string& s, RunKind& kind) {
    const struct {
        const char* name;
        RunKind kind;
    } kinds[] = {{"montecarlo", RunKind::MonteCarlo}, {"deterministic", RunKind::Deterministic},
                 {"hydraulics", RunKind::HydraulicsOnly}, {"head", RunKind::HeadOnly},
                 {"plume", RunKind::PlumeGrid}};
    for (const auto& k : kinds)
        if (s == k.name) {
            kind = k.kind;
            return true;
        }
    return false;
}

void PrintStats(const std::string& name, int year, const CResultStats& s) {
    std::printf("%s\t%d", name.c_str(), year);
    for (int i = 0; i < CResultStats::kPercentileCount; ++i)
        std::printf("\t%.12g", i < static_cast<int>(s.m_percentiles.size()) ? s.GetPercentile(i) : 0.0);
    std::printf("\t%.12g\t%.12g\t%.12g\t%.12g\n", s.GetMin(), s.GetMax(), s.GetMean(), s.GetSD());
}

void PrintSeries(const CLandfillModel& model, const std::string& name, const std::vector<CResultStats>& series) {
    for (size_t t = 0; t < series.size() && t < model.m_outputTimes.size(); ++t)
        PrintStats(name, model.m_outputTimes[t], series[t]);
}

// One line per output time of a series, or one line of year 0 for a series of one record.
void PrintOne(const CLandfillModel& model, const ResultSeries& series, const std::string& name, int phase, int c) {
    if (series.PerOutputTime()) {
        if (const StatsSeries* over = series.OverTime(model, phase, c)) PrintSeries(model, name, *over);
    } else if (const CResultStats* record = series.Record(model, phase, c, 0)) {
        PrintStats(name, 0, *record);
    }
}

void PrintResults(const CLandfillModel& model, RunKind kind) {
    std::printf("series\tyear\tp1\tp5\tp10\tp50\tp90\tp95\tp99\tmin\tmax\tmean\tsd\n");
    const bool transport = CarriesContaminants(kind);
    const auto& all = AllResultSeries();
    for (size_t i = 0; i < model.m_phases.size(); ++i) {
        const CPhase& phase = model.m_phases[i];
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

// The check the program makes before a run of that kind.
bool CheckBeforeRun(CLandfillModel& model, RunKind kind) {
    PrintingHost host;
    model.SetHost(&host);
    const bool ok = model.ValidateForRun(kind);
    model.SetHost(nullptr);
    return ok;
}

// CONTAMINANT,CELL,YEAR; the contaminant is everything before the last two commas, since a
// name may hold commas itself.
bool ParsePlume(const std::string& s, std::string& contaminant, int& cell, int& year) {
    const size_t second = s.rfind(',');
    const size_t first = second == std::string::npos || second == 0 ? std::string::npos : s.rfind(',', second - 1);
    if (first == std::string::npos || first == 0) return false;
    auto number = [](const std::string& text, int& out) {
        char* end = nullptr;
        const long value = std::strtol(text.c_str(), &end, 10);
        if (text.empty() || *end != '\0' || value < INT_MIN || value > INT_MAX) return false;
        out = static_cast<int>(value);
        return true;
    };
    contaminant = s.substr(0, first);
    return number(s.substr(first + 1, second - first - 1), cell) && number(s.substr(second + 1), year);
}

// The index of the contaminant a name (in any case) or an index names; -1 when it names none
// or one the model does not include, after the included ones are listed.
int ChooseContaminant(const CLandfillModel& model, const std::string& wanted) {
    int index = model.FindContaminant(wanted);
    if (index < 0 && !wanted.empty() && wanted.find_first_not_of("0123456789") == std::string::npos &&
        wanted.size() < 10)
        index = std::atoi(wanted.c_str());
    const auto& all = model.m_contaminants;
    if (index >= 0 && static_cast<size_t>(index) < all.size() && all[static_cast<size_t>(index)].m_included)
        return index;
    std::fprintf(stderr, "kelmora-run: \"%s\" is not an included contaminant; the included ones (name or index):\n",
                 wanted.c_str());
    for (size_t i = 0; i < all.size(); ++i)
        if (all[i].m_included) std::fprintf(stderr, "  %zu\t%s\n", i, all[i].m_name.c_str());
    return -1;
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
    RunKind kind = RunKind::Deterministic;
    int realisations = -1;
    int threads = 0;
    std::string plumeContaminant;
    int plumeCell = 0, plumeYear = 0;
    bool plumeSettings = false;
    std::string language = "English", path;
    SetProgramFolder(GetProgramFolder() + "/..");
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        const bool more = i + 1 < argc;
        if (arg == "--kind" && more) {
            if (!ParseKind(argv[++i], kind)) return Usage();
        } else if (arg == "--realisations" && more) {
            realisations = std::atoi(argv[++i]);
            if (realisations < 1) return Usage();
        } else if (arg == "--threads" && more) {
            const std::string n = argv[++i];
            char* end = nullptr;
            const long value = std::strtol(n.c_str(), &end, 10);
            if (n.empty() || *end != '\0' || value < 0 || value > 1024) return Usage();
            threads = static_cast<int>(value);
        } else if (arg == "--plume" && more) {
            if (!ParsePlume(argv[++i], plumeContaminant, plumeCell, plumeYear)) return Usage();
            plumeSettings = true;
        } else if (arg == "--program-folder" && more) {
            SetProgramFolder(argv[++i]);
        } else if (arg == "--language" && more) {
            language = argv[++i];
        } else if (path.empty() && arg[0] != '-') {
            path = arg;
        } else {
            return Usage();
        }
    }
    if (path.empty()) return Usage();
    if (!theLanguageTable.Load(language.c_str())) {
        std::fprintf(stderr, "kelmora-run: the language %s could not be loaded\n", language.c_str());
        return 1;
    }
    CLandfillModel model;
    if (!model.Load(path.c_str(), true)) {
        std::fprintf(stderr, "kelmora-run: %s could not be loaded\n", path.c_str());
        return 1;
    }
    if (realisations > 0) model.m_realisationCount = realisations;
    if (plumeSettings) {
        model.m_plumeContaminant = ChooseContaminant(model, plumeContaminant);
        if (model.m_plumeContaminant < 0) return 1;
        model.m_plumeCellSize = plumeCell;
        model.m_plumeYear = plumeYear;
    }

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
        if (kind == RunKind::PlumeGrid) PrintPlume(model);
        else PrintResults(model, kind);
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
    const int used = RunThreads();
    std::fprintf(stderr, "%s on %d thread%s in %.3f s\n",
                 names[static_cast<int>(written ? outcome : RunOutcome::Failed)], used, used == 1 ? "" : "s",
                 took.count());
    return outcome == RunOutcome::Completed && written ? 0 : 1;
}

}  // namespace
