// kelmora-fixture: writes model files in the current format. The build runs it to make the
// start-up model demo.kmr, the benchmark model bench.kmr and the small model small/demo.kmr.
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <string>

#include "base/ProgramFolder.h"
#include "language/LanguageTable.h"
#include "model/DefaultJustifications.h"
#include "model/LandfillModel.h"
#include "tools/fixture/DemoModel.h"
#include "tools/fixture/ModelWriter.h"

namespace {

// The model's messages go to the terminal.
class ConsoleHost : public ModelHost {
public:
    // Prints the text and answers OK at once, so a build that runs this program never waits for
    // someone to reply.
    int MessageBox(const std::string& text, int) override {
        std::fprintf(stderr, "kelmora-fixture: %s\n", text.c_str());
        return AnswerOk;
    }
};

// Returns 2 so that main can pass it on as the exit code, distinct from the 1 of a failed build or
// write.
int Usage() {
    std::fprintf(stderr,
                 "usage: kelmora-fixture [--program-folder DIR] [--version MAJOR.MINOR.BUILD] demo|bench|small OUTPUT\n"
                 "  demo is the start-up model; bench the same site with four phases and ten contaminants;\n"
                 "  small its first phase with one contaminant.\n"
                 "  DIR holds Info/ with the English language file and contam.dat.\n");
    return 2;
}

// Leaves v untouched on failure, so the caller's default survives a bad text.
bool ParseVersion(const std::string& text, CVersion& v) {
    int major = 0, minor = 0, build = 0;
    char end = 0;
    // The trailing %c catches leftovers: "1.2.3" converts three items and passes, "1.2.3x"
    // converts four and "1.2" two, so both are refused.
    if (std::sscanf(text.c_str(), "%d.%d.%d%c", &major, &minor, &build, &end) != 3) return false;
    v = CVersion(major, minor, build);
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    CVersion version = g_programVersion;
    std::string command, output;
    // Options may stand before, between or after the two plain arguments; the first plain one is
    // the command, the second the output, and a third is refused.
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        if (arg == "--program-folder" && i + 1 < argc) {
            SetProgramFolder(argv[++i]);
        } else if (arg == "--version" && i + 1 < argc) {
            if (!ParseVersion(argv[++i], version)) return Usage();
        } else if (command.empty()) {
            command = arg;
        } else if (output.empty()) {
            output = arg;
        } else {
            return Usage();
        }
    }
    if ((command != "demo" && command != "bench" && command != "small") || output.empty()) return Usage();

    try {
        theLanguageTable.Load("English");
        LoadJustificationCategories();
        ConsoleHost host;
        CLandfillModel model;
        // The host is declared before the model, so it is destroyed after it and the model's
        // pointer stays valid throughout.
        model.SetHost(&host);
        const bool built = command == "demo"    ? BuildDemoModel(model)
                           : command == "bench" ? BuildBenchmarkModel(model)
                                                : BuildSmallModel(model);
        // Nothing has been written at this point, so an earlier output file is still intact.
        if (!built) return 1;
        // Written beside the target and renamed, so a failed run leaves no half-written model.
        const std::string partial = output + ".part";
        WriteModelFile(model, partial, version);
        // Both names are in the same folder, so the rename stays within one file system.
        if (std::rename(partial.c_str(), output.c_str()) != 0) {
            std::remove(partial.c_str());
            std::fprintf(stderr, "kelmora-fixture: cannot write %s\n", output.c_str());
            return 1;
        }
    } catch (const _Exception& e) {
        // This type carries its text in a message field, so it needs a handler apart from the one
        // that reads what().
        std::fprintf(stderr, "kelmora-fixture: %s\n", e.message.c_str());
        return 1;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "kelmora-fixture: %s\n", e.what());
        return 1;
    }
    return 0;
}
