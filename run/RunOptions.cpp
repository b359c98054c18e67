/*
 * Reads the command line of kelmora-run into a RunOptions, or gives the reason for refusing it.
 * ReadRunOptions goes through the arguments once, handing values to the small readers above it,
 * and checks which options go together only after the last argument, because they may come in any
 * order. A refusal leaves its text in problem and may leave options partly filled, so options are
 * fit for use only after OptionsRead::Run. LanguageProblem is a separate check, as it needs the
 * language list and not just the arguments.
 */
#include "run/RunOptions.h"

#include <algorithm>
#include <climits>
#include <vector>

#include "language/LanguageTable.h"

namespace {

// ReadKind and KindNames both go through this table, so a kind added here is accepted and also
// named in the refusal. The text of RunUsage is written by hand and has to be changed with it.
const struct {
    const char* name;
    RunKind kind;
} kKinds[] = {{"montecarlo", RunKind::MonteCarlo},
              {"deterministic", RunKind::Deterministic},
              {"hydraulics", RunKind::HydraulicsOnly},
              {"head", RunKind::HeadOnly},
              {"plume", RunKind::PlumeGrid}};

std::string Quoted(const std::string& s) { return "\"" + s + "\""; }

// Decimal digits only, with a leading minus where low allows one: no spaces, no plus, no
// separators and nothing after, so that "20,000" or "10abc" never reads as a shorter number.
bool ReadWhole(const std::string& text, long long low, long long high, int& out) {
    // Where low is 0 or more, the minus stays in digits and the digit test refuses it.
    const bool negative = !text.empty() && text[0] == '-' && low < 0;
    const std::string digits = negative ? text.substr(1) : text;
    if (digits.empty() || digits.find_first_not_of("0123456789") != std::string::npos) return false;
    // The digits are read as a magnitude, so a negative number is held against -low. For INT_MIN
    // that is 2147483648, one more than INT_MAX, which is why the work is done in long long.
    const long long limit = negative ? -low : high;
    long long value = 0;
    for (const char d : digits) {
        value = value * 10 + (d - '0');
        // Stopping at the first excess keeps value from overflowing, however long the text. With
        // INT_MAX as the limit, "20000000000" is at 2000000000 after ten digits and is refused at
        // the eleventh.
        if (value > limit) return false;
    }
    if (negative) value = -value;
    if (value < low) return false;
    // out is written only on success, so a refused text leaves the earlier value in place.
    out = static_cast<int>(value);
    return true;
}

// CONTAMINANT,CELL,YEAR; the contaminant is everything before the last two commas, since a
// name may hold commas itself.
bool ReadPlume(const std::string& s, RunOptions& options) {
    const size_t second = s.rfind(',');
    // A comma at position 0 has nothing before it to search, and second - 1 would wrap round to
    // the largest size_t.
    const size_t first = second == std::string::npos || second == 0 ? std::string::npos : s.rfind(',', second - 1);
    if (first == std::string::npos || first == 0) return false;
    // With "1,2-Dichloroethane,3,50" the commas found are at 18 and 20, which gives the name
    // "1,2-Dichloroethane", cell 3 and year 50. An empty name was refused above.
    options.m_plumeContaminant = s.substr(0, first);
    // Any int passes, negative ones too; whether the cell and year suit the model is not judged
    // here.
    return ReadWhole(s.substr(first + 1, second - first - 1), INT_MIN, INT_MAX, options.m_plumeCell) &&
           ReadWhole(s.substr(second + 1), INT_MIN, INT_MAX, options.m_plumeYear);
}

// The match is exact, case included, and kind keeps its value when nothing matches.
bool ReadKind(const std::string& s, RunKind& kind) {
    for (const auto& k : kKinds)
        if (s == k.name) {
            kind = k.kind;
            return true;
        }
    return false;
}

std::string KindNames() {
    std::string names;
    for (const auto& k : kKinds) names += (names.empty() ? "" : ", ") + std::string(k.name);
    return names;
}

}  // namespace

const char* RunUsage() {
    return "usage: kelmora-run [--kind montecarlo|deterministic|hydraulics|head|plume] [--realisations N]\n"
           "                   [--plume CONTAMINANT,CELL,YEAR] [--threads N] [--program-folder DIR]\n"
           "                   [--language NAME] MODEL\n"
           "       kelmora-run --help\n"
           "  Each option is given once at most. The kind is deterministic unless given.\n"
           "  DIR holds Info/ with the language files (default: the folder above this program's).\n"
           "  --realisations N replaces the model's count, for a kind that calculates realisations:\n"
           "              montecarlo, and hydraulics or head unless the model asks for a\n"
           "              deterministic run; refused for the others, which calculate one.\n"
           "  --threads N calculates on N threads; 0, the default, on one per CPU it may use,\n"
           "              never more than the realisations.\n"
           "  Standard output: a table of every series by year. Over realisations its columns are\n"
           "  p1 p5 p10 p50 p90 p95 p99 min max mean sd; a deterministic run has one column,\n"
           "  value, its one result. The last line on standard error says how the run ended and\n"
           "  on how many threads.\n"
           "  --plume goes with --kind plume; YEAR is one the run's output times can hold.\n"
           "  CONTAMINANT is an included contaminant's name or its index in the model.\n"
           "  NAME is a language that Info/langs.txt lists.\n";
}

// Expects options with an empty m_model and an m_realisations that is not positive, since the
// checks below take anything else as given on the command line.
OptionsRead ReadRunOptions(int argc, const char* const* argv, RunOptions& options, std::string& problem) {
    // Help is looked for first, so it wins wherever it stands, even after a faulty argument or in
    // the place of an option's value.
    for (int i = 1; i < argc; ++i)
        if (std::string(argv[i]) == "--help" || std::string(argv[i]) == "-h") return OptionsRead::Help;
    auto refuse = [&problem](const std::string& why) {
        problem = why;
        return OptionsRead::Refused;
    };
    // Each option once: a second one would silently take the place of the first.
    std::vector<std::string> given;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        const bool takesValue = arg == "--kind" || arg == "--realisations" || arg == "--threads" || arg == "--plume" ||
                                arg == "--program-folder" || arg == "--language";
        if (!takesValue) {
            // A model file whose name begins with a minus is refused here as an option; written
            // with a folder, as in ./-name, it gets through.
            if (!arg.empty() && arg[0] == '-') return refuse("unknown option " + arg);
            if (!options.m_model.empty())
                return refuse("one model file only, not " + Quoted(options.m_model) + " and " + Quoted(arg));
            if (arg.empty()) return refuse("the model file's name is empty");
            options.m_model = arg;
            continue;
        }
        if (i + 1 >= argc) return refuse(arg + " needs a value");
        if (std::find(given.begin(), given.end(), arg) != given.end())
            return refuse(arg + " is given twice; give it once");
        given.push_back(arg);
        // The value is taken whatever it looks like, even with a leading minus, and the step of i
        // keeps the loop from reading it again as an argument.
        const std::string value = argv[++i];
        if (arg == "--kind") {
            if (!ReadKind(value, options.m_kind))
                return refuse("--kind " + Quoted(value) + " is not a kind of run; the kinds are " + KindNames());
        } else if (arg == "--realisations") {
            if (!ReadWhole(value, 1, INT_MAX, options.m_realisations))
                return refuse("--realisations takes a whole number from 1 to " + std::to_string(INT_MAX) + ", not " +
                              Quoted(value));
        } else if (arg == "--threads") {
            if (!ReadWhole(value, 0, 1024, options.m_threads))
                return refuse("--threads takes a whole number from 0 to 1024, not " + Quoted(value));
        } else if (arg == "--plume") {
            if (!ReadPlume(value, options))
                return refuse("--plume takes CONTAMINANT,CELL,YEAR with whole numbers, not " + Quoted(value));
            options.m_plumeSettings = true;
        } else if (arg == "--program-folder") {
            if (value.empty()) return refuse("--program-folder takes a folder, not \"\"");
            options.m_programFolder = value;
        } else {
            options.m_language = value;
        }
    }
    // From here on the checks need the whole command line: --plume may stand before the --kind
    // that allows it.
    if (options.m_model.empty()) return refuse("no model file given");
    // Another kind of run never reads the plume's settings.
    if (options.m_plumeSettings && options.m_kind != RunKind::PlumeGrid)
        return refuse("--plume goes with --kind plume only");
    // A deterministic run, and the plume's, calculate one realisation at the best estimates.
    if (options.m_realisations > 0 &&
        (options.m_kind == RunKind::Deterministic || options.m_kind == RunKind::PlumeGrid))
        return refuse(std::string("--realisations goes with --kind montecarlo, hydraulics or head; a ") +
                      (options.m_kind == RunKind::PlumeGrid ? "plume run"
                       : std::find(given.begin(), given.end(), "--kind") != given.end()
                           ? "deterministic run"
                           : "deterministic run, the kind without --kind,") +
                      " calculates one realisation");
    return OptionsRead::Run;
}

// An empty result means that the language is listed. The comparison is exact, case included, and
// the names gathered on the way are used only when none matches.
std::string LanguageProblem(const std::string& language) {
    std::vector<std::string> names;
    theLanguageTable.GetLanguages(names);
    std::string listed;
    for (const std::string& name : names) {
        if (name == language) return "";
        listed += (listed.empty() ? "" : ", ") + name;
    }
    return "--language " + Quoted(language) + " is not a language that " + LanguageListPath() + " lists; it lists " +
           (listed.empty() ? "none" : listed);
}
