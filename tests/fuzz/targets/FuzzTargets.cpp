/*
 * Drives each reader of outside input with one byte string: the bytes go into a file under a
 * temporary program folder, or are handed over as text, and the reader is called on them. One
 * Environment, made at first use and shared by the targets, holds that folder, the English texts
 * and the start-up model. The two language targets replace the shared texts and mark them as
 * replaced; the other targets and Seeds go through Env(), which first loads English again, so one
 * target's texts do not carry over into the next.
 */
#include "tests/fuzz/targets/FuzzTargets.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>

#include "base/ProgramFolder.h"
#include "base/TextFormat.h"
#include "language/LanguageTable.h"
#include "model/DefaultJustifications.h"
#include "model/Distribution.h"
#include "model/LandfillModel.h"
#include "tools/fixture/DemoModel.h"
#include "tools/fixture/ModelWriter.h"

namespace fs = std::filesystem;

namespace fuzz {
namespace {

std::string FileText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

void WriteText(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

// A program folder of its own with the shipped Info files, the English texts loaded; removed
// when the process ends.
class Environment {
public:
    Environment() {
        std::string pattern = (fs::temp_directory_path() / "kelmora-fuzz-XXXXXX").string();
        // mkdtemp puts the real name into pattern in place, so processes that run side by side
        // each get their own folder.
        if (!mkdtemp(pattern.data())) std::abort();
        m_folder = pattern;
        fs::create_directories(m_folder + "/Info");
        for (const char* name : {"English.txt", "langs.txt", "contam.dat"})
            fs::copy_file(std::string(KELMORA_SOURCE_DIR) + "/Info/" + name, Info(name));
        // Kept in memory because both language targets overwrite langs.txt in the folder.
        m_langs = FileText(Info("langs.txt"));
        SetProgramFolder(m_folder);
        // Marks the texts as replaced although nothing was loaded yet; without the mark the first
        // UseEnglish would return at once. The folder and its Info files must already be in place
        // here, and the two loads below come after the English texts.
        ReplaceLanguage();
        UseEnglish();
        CDistribution::LoadMessages();
        LoadJustificationCategories();
    }
    ~Environment() {
        // The overload with an error code, since an exception leaving a destructor would end the
        // process.
        std::error_code ec;
        fs::remove_all(m_folder, ec);
    }
    std::string Info(const std::string& name) const { return m_folder + "/Info/" + name; }
    std::string Path(const std::string& name) const { return m_folder + "/" + name; }
    // The name is relative to the program folder, so "Info/Fuzz.txt" lands beside the shipped
    // files. The size is passed on, which keeps zero bytes in the input, and each call overwrites
    // the file of the call before.
    std::string Write(const std::string& name, const uint8_t* data, size_t size) const {
        const std::string path = m_folder + "/" + name;
        WriteText(path, std::string(reinterpret_cast<const char*>(data), size));
        return path;
    }
    // The English texts and list back, after a language target replaced them.
    void UseEnglish() {
        if (!m_replaced) return;
        WriteText(Info("langs.txt"), m_langs);
        theLanguageTable.Load("English");
        m_replaced = false;
    }
    void ReplaceLanguage() { m_replaced = true; }
    // The start-up model, as the results target and its seeds need it.
    CLandfillModel& Demo() {
        // Built on the first call only and kept from then on, so what LoadResults puts into it is
        // still there for the next input.
        if (!m_demo) {
            m_demo = std::make_unique<CLandfillModel>();
            if (!BuildDemoModel(*m_demo)) std::abort();
            m_demo->m_filePath = "demo.kmr";
            m_demo->m_outputTimes = {0, 30, 100, 300, 1000};
            m_demo->m_sliceIndices = {0, 1, 2, 3, 4};
        }
        return *m_demo;
    }

private:
    std::string m_folder;
    std::string m_langs;
    std::unique_ptr<CLandfillModel> m_demo;
    bool m_replaced = false;
};

// The environment as a language target leaves it, and with the English texts in place.
Environment& RawEnv() {
    // Made on the first call and destroyed at normal process exit, which is when the folder is
    // removed.
    static Environment env;
    return env;
}
Environment& Env() {
    RawEnv().UseEnglish();
    return RawEnv();
}

std::string Text(const uint8_t* data, size_t size) { return std::string(reinterpret_cast<const char*>(data), size); }

}  // namespace

void ModelFile(const uint8_t* data, size_t size) {
    const std::string path = Env().Write("input.kmr", data, size);
    CLandfillModel model;
    model.Load(path.c_str(), true);
}

// Unlike ModelFile, which starts each input with a new model, this loads into the shared one.
void ResultsFile(const uint8_t* data, size_t size) {
    const std::string path = Env().Write("input.res", data, size);
    Env().Demo().LoadResults(path.c_str());
}

void LanguageFile(const uint8_t* data, size_t size) {
    Environment& env = RawEnv();
    // Marked before anything is written or loaded, so the next Env() restores English even when
    // the load below throws.
    env.ReplaceLanguage();
    env.Write("Info/Fuzz.txt", data, size);
    WriteText(env.Info("langs.txt"), "\"Fuzz\" \"Fuzz.txt\"\n");
    // An _Exception is the reader's way to refuse an input and ends the target quietly; an
    // exception of another type gets out and counts as a finding.
    try {
        theLanguageTable.Load("Fuzz");
        // The texts go through the checked formatter as the program hands them arguments.
        int n = 0;
        // At most 64 texts, to bound the time of one input. Each meets three argument lists, so
        // its specifiers see both fitting and wrong types: "%s of %d" fits ("name", 7) but not the
        // single 12345.
        for (const auto& [id, text] : theLanguageTable.m_texts) {
            if (++n > 64) break;
            FormatText(text, 12345);
            FormatText(text, 2.5, "name");
            FormatText(text, "name", 7);
        }
        theLanguageTable.GetText(600018);
    } catch (const _Exception&) {
    }
}

void LanguageList(const uint8_t* data, size_t size) {
    Environment& env = RawEnv();
    env.ReplaceLanguage();
    env.Write("Info/langs.txt", data, size);
    try {
        std::vector<std::string> names;
        theLanguageTable.GetLanguages(names);
        // Only the first 8 names are tried, however long the list is.
        for (size_t i = 0; i < names.size() && i < 8; ++i) {
            std::string path;
            // A listed name that climbs out of the Info folder could name a device that never
            // ends; that is the user's own list, so the harness does not follow it.
            if (FindLanguageFile(names[i], path) && path.find("..") == std::string::npos)
                theLanguageTable.Load(names[i]);
        }
    } catch (const _Exception&) {
    }
}

void ContaminantDatabase(const uint8_t* data, size_t size) {
    // Written beside contam.dat and not over it, because Seeds reads the shipped file back.
    const std::string path = Env().Write("Info/fuzz.dat", data, size);
    CLandfillModel model;
    model.BuildContaminantList(path);
}

void DistributionText(const uint8_t* data, size_t size) {
    // Called for its effect alone: the messages must be loaded before a refused text asks for its
    // error.
    Env();
    const std::string text = Text(data, size);
    CDistribution d;
    const bool good = d.Parse(text.c_str());
    d.Format();
    d.GetErrorText();
    if (!good) return;
    try {
        // The first of the four draws passes true and the others false, so both ways of sampling
        // are run.
        for (int i = 0; i < 4; ++i) d.Sample(i == 0);
        d.GetMean();
        d.GetSD();
    } catch (const _Exception&) {
    }
}

const std::map<std::string, Target>& Targets() {
    // The names are also the folders under regressions, so renaming a target means renaming its
    // folder too.
    static const std::map<std::string, Target> targets = {
        {"model-file", ModelFile},
        {"results-file", ResultsFile},
        {"language-file", LanguageFile},
        {"language-list", LanguageList},
        {"contaminant-database", ContaminantDatabase},
        {"distribution-text", DistributionText},
    };
    return targets;
}

// An unknown name gives an empty map. A new target therefore needs its own branch here, as the
// regression test expects at least one seed for each.
std::map<std::string, std::string> Seeds(const std::string& target) {
    Environment& env = Env();
    std::map<std::string, std::string> seeds;
    if (target == "model-file") {
        const std::string path = env.Path("seed.kmr");
        WriteModelFile(env.Demo(), path, CVersion(2, 5, 14));
        seeds["demo"] = FileText(path);
        CLandfillModel plain;
        if (plain.Reset()) {
            WriteModelFile(plain, path, CVersion(2, 5, 14));
            seeds["reset"] = FileText(path);
        }
    } else if (target == "results-file") {
        const std::string path = env.Path("seed.res");
        if (env.Demo().SaveResults(path.c_str())) seeds["demo"] = FileText(path);
    } else if (target == "language-file") {
        // Mixes good lines with odd ones: the quote after Cancel is never closed, and the next
        // entry is indented.
        seeds["short"] = "# comment\n200001 \"OK\"\n200002 \"Cancel\n  600018 \"%s of %d\"\n\n406000 \"%5.2f\"\n";
        seeds["english"] = FileText(env.Info("English.txt")).substr(0, 4000);
    } else if (target == "language-list") {
        seeds["shipped"] = FileText(env.Info("langs.txt"));
        seeds["two"] = "# list\n\"Test\" \"English.txt\"\n\"English\" \"English.txt\"\n\"Broken\n";
    } else if (target == "contaminant-database") {
        seeds["shipped"] = FileText(env.Info("contam.dat"));
        seeds["odd"] = "\"Iron, total\", y, 0.001, 0.01, 0.1, 7, n, Y, 0, 10\r\nShort, Y, 0.5,\r\nBoron, n, -1\n";
    } else if (target == "distribution-text") {
        CDistribution d;
        d.SetSingle(5);
        seeds["single"] = d.Format();
        d.SetTriangular(1, 2, 4);
        seeds["triangular"] = d.Format();
        d.SetLogNormal(10, 2);
        seeds["lognormal"] = d.Format();
        d.SetBinomial(0.25, 10);
        seeds["binomial"] = d.Format();
        d.SetUniform(0.5, 1e6);
        seeds["uniform"] = d.Format();
    }
    return seeds;
}

}  // namespace fuzz
