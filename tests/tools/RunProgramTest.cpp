// kelmora-run as a user runs it: its exit code and what it prints on the error stream.
#include <sys/wait.h>

#include <cstdio>
#include <limits>
#include <string>

#include "tests/tools/ModelFileSupport.h"

#ifdef KELMORA_RUN_PROGRAM

namespace {

struct Ran {
    int code = -1;
    std::string output;
};

// Standard error only; the statistics on standard output are not wanted here.
Ran Execute(const std::string& arguments) {
    Ran ran;
    const std::string command = std::string(KELMORA_RUN_PROGRAM) + " " + arguments + " 2>&1 >/dev/null";
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return ran;
    char buffer[512];
    while (std::fgets(buffer, sizeof buffer, pipe)) ran.output += buffer;
    const int status = pclose(pipe);
    ran.code = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    return ran;
}

class RunProgram : public ModelFileTest {
protected:
    void SetUp() override {
        ModelFileTest::SetUp();
        m_folder->WriteFile("Info/contam.dat", ReadBytes(std::string(KELMORA_SOURCE_DIR) + "/Info/contam.dat"));
        ASSERT_TRUE(m_loaded.Load(KELMORA_BINARY_DIR "/demo.kmr", true));
    }
    // The loaded demo, changed, as a model file of the test folder.
    std::string Write(const std::string& name) {
        const std::string path = PathOf(name);
        WriteModelFile(m_loaded, path, kCurrentVersion);
        return path;
    }
    static std::string Folder() { return std::string(" --program-folder ") + KELMORA_BINARY_DIR + " "; }
};

// A model the Run command would refuse is refused here too, with the check's message.
TEST_F(RunProgram, RunsTheCheckBeforeARun) {
    const double inf = std::numeric_limits<double>::infinity();
    const struct {
        const char* name;
        double conductivity;
    } cases[] = {{"infinite.kmr", inf}, {"huge.kmr", 1e300}};
    m_loaded.m_aquifer.m_useDarcyFlux = false;
    for (const auto& c : cases) {
        m_loaded.m_aquifer.m_hydraulicConductivity.m_distribution.SetSingle(c.conductivity);
        const Ran ran = Execute(Folder() + Write(c.name));
        EXPECT_EQ(1, ran.code) << c.name;
        EXPECT_NE(std::string::npos, ran.output.find("message: The model cannot be run")) << ran.output;
        EXPECT_NE(std::string::npos, ran.output.find("The aquifer inputs are incomplete or invalid.")) << ran.output;
        EXPECT_EQ(std::string::npos, ran.output.find("completed")) << ran.output;
    }
}

// Away from its build folder it finds no language file: it says so and fails, as it does
// for every other failure, instead of aborting.
TEST_F(RunProgram, AFailureIsPrintedAndEndsWithACode) {
    const Ran ran = Execute("--program-folder " + PathOf("nowhere") + " " + KELMORA_BINARY_DIR "/demo.kmr");
    EXPECT_EQ(1, ran.code) << ran.output;
    EXPECT_NE(std::string::npos, ran.output.find("kelmora-run: ")) << ran.output;
    EXPECT_EQ(std::string::npos, ran.output.find("terminate called")) << ran.output;
}

// The plume's contaminant goes by its name in any case or by its index; one the model does not
// include is refused with the list of those it does, before anything is calculated.
TEST_F(RunProgram, PlumeContaminantByNameOrIndex) {
    const int chloride = m_loaded.FindContaminant("Chloride");
    ASSERT_GE(chloride, 0);
    ASSERT_FALSE(m_loaded.m_contaminants[0].m_included);
    ASSERT_FALSE(m_loaded.m_contaminants[static_cast<size_t>(m_loaded.FindContaminant("Mercury"))].m_included);
    const struct {
        std::string contaminant;
        bool runs;
    } cases[] = {{"Chloride", true},
                 {"ammoniacal NITROGEN", true},
                 {std::to_string(chloride), true},
                 {"0", false},
                 {"Mercury", false},
                 {"Chlorid", false},
                 {"99999", false},
                 {"-1", false}};
    const std::string model = std::string(KELMORA_BINARY_DIR) + "/demo.kmr";
    for (const auto& c : cases) {
        const Ran ran = Execute(Folder() + "--kind plume --plume \"" + c.contaminant + ",200,1000\" " + model);
        if (c.runs) {
            EXPECT_EQ(0, ran.code) << c.contaminant << ": " << ran.output;
            EXPECT_NE(std::string::npos, ran.output.find("completed")) << ran.output;
            continue;
        }
        EXPECT_EQ(1, ran.code) << c.contaminant << ": " << ran.output;
        EXPECT_NE(std::string::npos, ran.output.find("\"" + c.contaminant + "\" is not an included contaminant"))
            << ran.output;
        for (size_t i = 0; i < m_loaded.m_contaminants.size(); ++i) {
            const CContaminant& listed = m_loaded.m_contaminants[i];
            const std::string line = "  " + std::to_string(i) + "\t" + listed.m_name + "\n";
            EXPECT_EQ(listed.m_included, ran.output.find(line) != std::string::npos) << line << ran.output;
        }
        EXPECT_EQ(std::string::npos, ran.output.find("completed")) << ran.output;
    }
}

}  // namespace

#endif
