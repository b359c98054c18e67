// kelmora-run as a user runs it: its exit code and what it prints on the error stream.
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <limits>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "engine/SpoolFiles.h"
#include "model/PhaseIdentity.h"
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

// The count on the command line replaces the file's for the run, as the preferences do: the
// check refuses a single realisation and lets two pass.
TEST_F(RunProgram, TheRealisationCountOfTheCommandLineIsTheRunsOwn) {
    const std::string path = Write("counted.kmr");
    const Ran one = Execute("--kind montecarlo --realisations 1" + Folder() + path);
    EXPECT_EQ(1, one.code);
    EXPECT_NE(std::string::npos, one.output.find("The number of realisations must be at least 2.")) << one.output;
    const Ran two = Execute("--kind montecarlo --realisations 2 --threads 1" + Folder() + path);
    EXPECT_EQ(0, two.code) << two.output;
    EXPECT_NE(std::string::npos, two.output.find("completed")) << two.output;
}

// A plan point that is not finite is refused by the check, named, as every other input.
TEST_F(RunProgram, RefusesAPlanPointThatIsNotFinite) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const size_t own = static_cast<size_t>(m_loaded.PhaseIdentity(0).m_planPointIndex);
    const struct {
        const char* what;
        size_t point;
        double CPlanPoint::*coordinate;
    } cases[] = {{"compliance point x", 0, &CPlanPoint::m_x},
                 {"compliance point y", 0, &CPlanPoint::m_y},
                 {"own point x", own, &CPlanPoint::m_x}};
    for (const auto& c : cases) {
        CPlanPoint& point = m_loaded.m_planPoints.at(c.point);
        const double kept = point.*c.coordinate;
        point.*c.coordinate = nan;
        const Ran ran = Execute("--kind montecarlo --realisations 4" + Folder() + Write("point.kmr"));
        point.*c.coordinate = kept;
        EXPECT_EQ(1, ran.code) << c.what;
        EXPECT_NE(
            std::string::npos,
            ran.output.find(point.m_name + ": the position of this point on the site plan is not a finite number."))
            << c.what << ": " << ran.output;
        EXPECT_EQ(std::string::npos, ran.output.find("completed")) << ran.output;
    }
}

// Tables that never reached standard output fail the run, with a message.
TEST_F(RunProgram, AFullStandardOutputFailsTheRun) {
    Ran ran;
    const std::string command =
        std::string(KELMORA_RUN_PROGRAM) + Folder() + KELMORA_BINARY_DIR "/demo.kmr 2>&1 >/dev/full";
    FILE* pipe = popen(command.c_str(), "r");
    ASSERT_NE(pipe, nullptr);
    char buffer[512];
    while (std::fgets(buffer, sizeof buffer, pipe)) ran.output += buffer;
    const int status = pclose(pipe);
    ASSERT_TRUE(WIFEXITED(status)) << ran.output;
    EXPECT_EQ(1, WEXITSTATUS(status)) << ran.output;
    EXPECT_NE(std::string::npos, ran.output.find("the results could not be written to standard output: No space left"))
        << ran.output;
    EXPECT_EQ(std::string::npos, ran.output.find("completed")) << ran.output;
}

// Runs as separate processes in temporary folders of the test's own.
class RunProcesses : public RunProgram {
protected:
    void SetUp() override {
        RunProgram::SetUp();
        m_base = PathOf("tmp");
        std::filesystem::create_directory(m_base);
        // The results of a run alone, in a folder of its own.
        const pid_t alone = Start(Folder("alone"), kShort, PathOf("alone.out"));
        ASSERT_EQ(0, Wait(alone));
        m_alone = ReadBytes(PathOf("alone.out"));
        ASSERT_NE(std::string::npos, m_alone.find("compliance point/"));
    }

    static constexpr const char* kShort = "--kind montecarlo --realisations 20 --threads 2";
    static constexpr const char* kLong = "--kind montecarlo --realisations 5000 --threads 1";

    // A folder under the test's temporary folder.
    std::string Folder(const std::string& name) const {
        const std::string path = m_base + "/" + name;
        std::filesystem::create_directories(path);
        return path;
    }
    // Starts kelmora-run on the demo in TMPDIR folder, standard output to out; prefix runs in
    // the shell first (a limit, say). The process id is the runner's own.
    // fileSizeLimit, when not negative, is the child's limit of a file's size in bytes.
    pid_t Start(const std::string& folder, const std::string& arguments, const std::string& out,
                const std::string& prefix = "", long long fileSizeLimit = -1) const {
        const std::string command = prefix + "TMPDIR='" + folder + "' exec " + KELMORA_RUN_PROGRAM + " " + arguments +
                                    RunProgram::Folder() + KELMORA_BINARY_DIR "/demo.kmr >'" + out + "' 2>'" + out +
                                    ".err'";
        const pid_t pid = fork();
        if (pid == 0) {
            // As a shell started from a terminal would have them, whatever the test runner set.
            for (int signal : {SIGINT, SIGQUIT, SIGHUP, SIGTERM, SIGXCPU, SIGUSR1, SIGALRM, SIGXFSZ})
                std::signal(signal, SIG_DFL);
            const struct rlimit noCore { 0, 0 };
            setrlimit(RLIMIT_CORE, &noCore);
            if (fileSizeLimit >= 0) {
                const struct rlimit size { static_cast<rlim_t>(fileSizeLimit), static_cast<rlim_t>(fileSizeLimit) };
                if (setrlimit(RLIMIT_FSIZE, &size) != 0) _exit(126);
            }
            sigset_t none;
            sigemptyset(&none);
            sigprocmask(SIG_SETMASK, &none, nullptr);
            execl("/bin/sh", "sh", "-c", command.c_str(), static_cast<char*>(nullptr));
            _exit(127);
        }
        return pid;
    }
    // The exit code, or 128 and the signal that ended it.
    static int Wait(pid_t pid) {
        int status = 0;
        if (waitpid(pid, &status, 0) != pid) return -1;
        return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    }
    static std::set<std::string> SpoolFiles(const std::string& folder) {
        std::set<std::string> names;
        std::error_code ignored;
        for (const auto& e : std::filesystem::directory_iterator(folder, ignored)) names.insert(e.path().filename());
        return names;
    }
    // Waits until the run has made all its spool files (the demo's 82).
    static bool SpoolFilesMade(const std::string& folder, size_t count) {
        for (int i = 0; i < 6000; ++i) {
            if (SpoolFiles(folder).size() >= count) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return false;
    }
    size_t DemoSpoolFiles() const { return static_cast<size_t>(SpoolFilesNeeded(m_loaded)); }

    std::string m_base;
    std::string m_alone;
};

// The terminal closed (SIGHUP), a quit (SIGQUIT), an interrupt, a termination, the CPU time
// limit, a user's signal or an alarm: the run's spool files go, however long the folder's
// name (about 520 characters here).
TEST_F(RunProcesses, EndingSignalsLeaveNoFileInALongFolder) {
    std::string folder = m_base + "/long";
    while (folder.size() < 520) folder += "/" + std::string(100, 'd');
    std::filesystem::create_directories(folder);
    for (int signal : {SIGHUP, SIGQUIT, SIGTERM, SIGINT, SIGXCPU, SIGUSR1, SIGALRM}) {
        SCOPED_TRACE(signal);
        const pid_t run = Start(folder, kLong, PathOf("signal.out"));
        ASSERT_TRUE(SpoolFilesMade(folder, DemoSpoolFiles()));
        kill(run, signal);
        EXPECT_EQ(128 + signal, Wait(run));
        EXPECT_TRUE(SpoolFiles(folder).empty()) << SpoolFiles(folder).size() << " files left";
    }
}

// A file-size limit refuses a write as a full disk would: the run says so, fails and leaves no
// file, whether the spool files or the printed tables reach the limit.
TEST_F(RunProcesses, AFileSizeLimitFailsTheRunWithItsMessageAndNoFile) {
    const std::string folder = Folder("sized");
    const struct {
        long long kib;
        const char* message;
    } cases[] = {
        {64, "message: The run failed: its files in the temporary folder "},
        {1024, "kelmora-run: the results could not be written to standard output: File too large"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.kib) + " KiB");
        const std::string out = PathOf("sized.out");
        const int code = Wait(Start(folder, "--kind montecarlo --realisations 200 --threads 2", out, "", c.kib * 1024));
        const std::string errors = ReadBytes(out + ".err");
        EXPECT_EQ(1, code) << errors;
        EXPECT_NE(std::string::npos, errors.find(c.message)) << errors;
        if (c.kib == 64) {
            EXPECT_NE(std::string::npos, errors.find("the limit of 65536 bytes")) << errors;
        }
        EXPECT_NE(std::string::npos, errors.find("failed on")) << errors;
        EXPECT_TRUE(SpoolFiles(folder).empty()) << SpoolFiles(folder).size() << " files left";
    }
}

// A run killed outright leaves its files; the next run in the folder removes them, but never
// those of a run that is still going, and gives the results of a run alone.
TEST_F(RunProcesses, FilesOfAKilledRunGoWithTheNextRunAndALiveRunsStay) {
    const std::string folder = Folder("shared");
    const size_t perRun = DemoSpoolFiles();
    const pid_t live = Start(folder, kLong, PathOf("live.out"));
    ASSERT_TRUE(SpoolFilesMade(folder, perRun));
    const std::set<std::string> liveFiles = SpoolFiles(folder);
    const pid_t killed = Start(folder, kLong, PathOf("killed.out"));
    ASSERT_TRUE(SpoolFilesMade(folder, 2 * perRun));
    kill(killed, SIGKILL);
    EXPECT_EQ(128 + SIGKILL, Wait(killed));
    EXPECT_EQ(2 * perRun, SpoolFiles(folder).size());

    const pid_t next = Start(folder, kShort, PathOf("next.out"));
    EXPECT_EQ(0, Wait(next));
    EXPECT_TRUE(m_alone == ReadBytes(PathOf("next.out")));
    EXPECT_EQ(liveFiles, SpoolFiles(folder));

    kill(live, SIGTERM);
    EXPECT_EQ(128 + SIGTERM, Wait(live));
    EXPECT_TRUE(SpoolFiles(folder).empty());
}

// Runs started together in one folder each give the results of a run alone.
TEST_F(RunProcesses, RunsStartedTogetherGiveTheResultsOfARunAlone) {
    const std::string folder = Folder("together");
    for (int count : {2, 4}) {
        std::vector<pid_t> runs;
        for (int i = 0; i < count; ++i)
            runs.push_back(Start(folder, kShort, PathOf("together" + std::to_string(i) + ".out")));
        for (int i = 0; i < count; ++i) {
            EXPECT_EQ(0, Wait(runs[static_cast<size_t>(i)]));
            EXPECT_TRUE(m_alone == ReadBytes(PathOf("together" + std::to_string(i) + ".out"))) << i << " of " << count;
        }
        EXPECT_TRUE(SpoolFiles(folder).empty());
    }
}

#if !defined(__SANITIZE_ADDRESS__) && !defined(__SANITIZE_THREAD__)
// Under a limit of address space a worker thread, or memory, may be refused: the run then fails
// with its message and leaves no file, or it completes with the results of a run alone.
TEST_F(RunProcesses, UnderAnAddressSpaceLimitARunCompletesOrFailsCleanly) {
    const std::string folder = Folder("limited");
    int failed = 0, completed = 0;
    for (int threads : {8, 3}) {
        // Each thread's own heap reserves address space: 8 threads need far more than 3.
        for (int mib : {60, 110, 250, 700}) {
            SCOPED_TRACE(std::to_string(threads) + " threads, " + std::to_string(mib) + " MiB");
            const std::string out = PathOf("limited.out");
            const std::string arguments = "--kind montecarlo --realisations 20 --threads " + std::to_string(threads);
            const int code = Wait(Start(folder, arguments, out, "ulimit -v " + std::to_string(mib * 1024) + "; "));
            const std::string errors = ReadBytes(out + ".err");
            EXPECT_TRUE(code == 0 || code == 1) << code << ": " << errors;
            EXPECT_EQ(std::string::npos, errors.find("terminate called")) << errors;
            if (code == 0) {
                ++completed;
                EXPECT_TRUE(m_alone == ReadBytes(out));
            } else {
                ++failed;
                EXPECT_TRUE(errors.find("failed on") != std::string::npos ||
                            errors.find("kelmora-run: ") != std::string::npos)
                    << errors;
            }
            EXPECT_TRUE(SpoolFiles(folder).empty()) << SpoolFiles(folder).size() << " files left";
        }
    }
    EXPECT_GT(failed, 0) << "no limit was tight enough to refuse the run anything";
    EXPECT_GT(completed, 0) << "no limit left the run enough";
}
#endif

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

// Both streams of a run, standard error into a file of the test folder.
class RunnerOptions : public RunProgram {
protected:
    struct Streams {
        int code = -1;
        std::string out, err;
    };
    Streams Both(const std::string& arguments) const {
        Streams ran;
        const std::string errors = PathOf("runner.err");
        const std::string command = std::string(KELMORA_RUN_PROGRAM) + " " + arguments + " 2>'" + errors + "'";
        FILE* pipe = popen(command.c_str(), "r");
        if (!pipe) return ran;
        char buffer[512];
        while (std::fgets(buffer, sizeof buffer, pipe)) ran.out += buffer;
        const int status = pclose(pipe);
        ran.code = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
        ran.err = ReadBytes(errors);
        return ran;
    }
    static std::string Demo() { return std::string(" ") + KELMORA_BINARY_DIR "/demo.kmr"; }
    // The test folder as the program folder: it lists English and Test.
    std::string Own() const { return " --program-folder '" + m_folder->Path() + "' "; }
};

// What the runner cannot honour is refused, named, before anything is loaded or run; the usage
// follows on the error stream.
TEST_F(RunnerOptions, RefusesWhatItCannotHonour) {
    const struct {
        std::string arguments;
        std::vector<std::string> said;
    } cases[] = {
        {"--kind montecarlo --realisations 20,000", {"--realisations", "\"20,000\""}},
        {"--kind montecarlo --realisations 4294967301", {"--realisations", "\"4294967301\""}},
        {"--kind montecarlo --realisations 10abc", {"--realisations", "\"10abc\""}},
        {"--kind montecarlo --realisations 0", {"--realisations", "\"0\""}},
        {"--kind montecarlo --realisations -3", {"--realisations", "\"-3\""}},
        {"--kind montecarlo --realisations ''", {"--realisations", "\"\""}},
        {"--kind montecarlo --realisations ' 5'", {"--realisations", "\" 5\""}},
        {"--kind montecarlo --realisations +5", {"--realisations", "\"+5\""}},
        {"--threads 1025", {"--threads", "\"1025\""}},
        {"--threads 2x", {"--threads", "\"2x\""}},
        {"--kind sideways", {"\"sideways\"", "montecarlo, deterministic, hydraulics, head, plume"}},
        {"--plume Chloride,250", {"--plume", "\"Chloride,250\"", "CONTAMINANT,CELL,YEAR"}},
        {"--kind montecarlo --plume Chloride,250,1000", {"--plume", "--kind plume"}},
        {"--bogus", {"unknown option --bogus"}},
        {"-x", {"unknown option -x"}},
        {"--language Klingon", {"\"Klingon\"", "English, Test"}},
        {"--language ''", {"\"\"", "English, Test"}},
        {"--language english", {"\"english\"", "English, Test"}},
        {"--kind deterministic --kind hydraulics", {"--kind is given twice"}},
        {"--language English --language Test", {"--language is given twice"}},
        {"--threads 1 --threads 2", {"--threads is given twice"}},
        {"--kind montecarlo --realisations 5 --realisations 6", {"--realisations is given twice"}},
        {"--kind plume --plume Chloride,250,1000 --plume Chloride,250,30", {"--plume is given twice"}},
        {"--kind deterministic --realisations 50", {"--realisations", "a deterministic run calculates one"}},
        {"--realisations 50", {"--realisations", "deterministic run, the kind without --kind,"}},
        {"--kind plume --plume Chloride,250,1000 --realisations 5", {"--realisations", "a plume run calculates one"}},
    };
    for (const auto& c : cases) {
        const Streams ran = Both(Own() + c.arguments + Demo());
        SCOPED_TRACE(c.arguments + "\n" + ran.err);
        EXPECT_EQ(2, ran.code);
        for (const std::string& s : c.said) EXPECT_NE(std::string::npos, ran.err.find(s)) << s;
        EXPECT_EQ(0u, ran.err.find("kelmora-run: "));
        EXPECT_NE(std::string::npos, ran.err.find("usage: kelmora-run"));
        EXPECT_EQ(std::string::npos, ran.err.find("completed"));
        EXPECT_TRUE(ran.out.empty()) << ran.out;
    }
    // The program folder itself, empty or given twice, is refused before it is used.
    const struct {
        std::string arguments;
        std::string said;
    } folders[] = {{"--program-folder ''" + Demo(), "kelmora-run: --program-folder takes a folder, not \"\"\n"},
                   {Own() + Own() + Demo(), "kelmora-run: --program-folder is given twice"}};
    for (const auto& c : folders) {
        const Streams ran = Both(c.arguments);
        SCOPED_TRACE(c.arguments + "\n" + ran.err);
        EXPECT_EQ(2, ran.code);
        EXPECT_EQ(0u, ran.err.find(c.said));
        EXPECT_TRUE(ran.out.empty()) << ran.out;
    }
    // An option without its value, and no model or two.
    const struct {
        std::string arguments;
        std::string said;
    } lines[] = {{Demo() + " --realisations", "--realisations needs a value"},
                 {Demo() + " --language", "--language needs a value"},
                 {"--kind montecarlo", "no model file"},
                 {Demo() + Demo(), "one model file"}};
    for (const auto& c : lines) {
        const Streams ran = Both(Own() + c.arguments);
        SCOPED_TRACE(c.arguments + "\n" + ran.err);
        EXPECT_EQ(2, ran.code);
        EXPECT_NE(std::string::npos, ran.err.find(c.said));
        EXPECT_TRUE(ran.out.empty()) << ran.out;
    }
}

// What it can honour runs: a count with leading zeros, a listed language (the test language's
// texts then reach the messages).
TEST_F(RunnerOptions, RunsWhatItCanHonour) {
    const struct {
        std::string arguments;
        std::string said;
    } cases[] = {{"--kind montecarlo --realisations 3 --threads 2", "completed on 2 threads"},
                 {"--kind montecarlo --realisations 007 --threads 1", "completed on 1 thread "},
                 {"--language Test --kind deterministic", "message: T4"},
                 {"--language English --kind deterministic", "message: In at least one phase"},
                 // One realisation is calculated on one thread, and a few on no more than they are.
                 {"--kind deterministic --threads 8", "completed on 1 thread "},
                 {"--kind montecarlo --realisations 3 --threads 8", "completed on 3 threads"}};
    for (const auto& c : cases) {
        const Streams ran = Both(Own() + c.arguments + Demo());
        SCOPED_TRACE(c.arguments + "\n" + ran.err);
        EXPECT_EQ(0, ran.code);
        EXPECT_NE(std::string::npos, ran.err.find(c.said));
        EXPECT_EQ(0u, ran.out.find("series\tyear\t"));
    }
}

// A count for a run of hydraulics or head of a model that asks for a deterministic run, which
// calculates one realisation, is refused once the model is read.
TEST_F(RunnerOptions, ACountForAModelOfOneRealisationIsRefused) {
    m_loaded.m_deterministicRun = 1;
    const std::string path = Write("one.kmr");
    for (const std::string kind : {"hydraulics", "head"}) {
        const Streams ran = Both(Own() + "--kind " + kind + " --realisations 20 " + path);
        SCOPED_TRACE(kind + "\n" + ran.err);
        EXPECT_EQ(2, ran.code);
        EXPECT_EQ(0u, ran.err.find("kelmora-run: --realisations: " + path + " asks for a deterministic run"));
        EXPECT_TRUE(ran.out.empty()) << ran.out;
    }
    // Without a count it runs, and its table is one of values.
    const Streams ran = Both(Own() + "--kind hydraulics --threads 4 " + path);
    EXPECT_EQ(0, ran.code) << ran.err;
    EXPECT_NE(std::string::npos, ran.err.find("completed on 1 thread ")) << ran.err;
    EXPECT_EQ(0u, ran.out.find("series\tyear\tvalue\nPhase 1/head\t")) << ran.out.substr(0, 200);
}

// Asked for, the usage goes to standard output and the run ends well, whatever else is given.
TEST_F(RunnerOptions, HelpIsPrintedOnStandardOutput) {
    for (const std::string& arguments :
         {std::string("--help"), std::string("-h"), "--kind montecarlo --help" + Demo()}) {
        const Streams ran = Both(arguments);
        SCOPED_TRACE(arguments);
        EXPECT_EQ(0, ran.code);
        EXPECT_EQ(0u, ran.out.find("usage: kelmora-run")) << ran.out;
        EXPECT_NE(std::string::npos, ran.out.find("--help"));
        EXPECT_TRUE(ran.err.empty()) << ran.err;
    }
}

// A model that cannot be loaded is refused with the loader's own reason, as the program shows it.
TEST_F(RunnerOptions, AModelThatCannotBeLoadedSaysWhy) {
    const std::string old = PathOf("old.kmr");
    WriteFileBytes(old, std::string("\x01\x00\x05\x00\x00\x00", 6) + std::string(100, '\0'));
    const std::string cut = PathOf("cut.kmr");
    WriteFileBytes(cut, ReadBytes(KELMORA_BINARY_DIR "/demo.kmr").substr(0, 3));
    const std::string missing = PathOf("missing.kmr");
    const struct {
        std::string path, reason;
    } cases[] = {{missing, "Can't open file " + missing},
                 {old, "Can't open version 1.05 files"},
                 {cut, "Failed to read from file " + cut}};
    for (const auto& c : cases) {
        const Streams ran = Both(Own() + "--language English " + c.path);
        SCOPED_TRACE(ran.err);
        EXPECT_EQ(1, ran.code);
        EXPECT_EQ("kelmora-run: " + c.path + " could not be loaded: " + c.reason + "\n", ran.err);
        EXPECT_TRUE(ran.out.empty()) << ran.out;
    }
}

// A plume year is run only where the output times can hold it: any year of the run on the
// detailed grid, else one of the time slices; a year it cannot map is refused naming those it
// can, and the year used is said.
TEST_F(RunnerOptions, APlumeYearIsOneTheRunCanMap) {
    ASSERT_TRUE(m_loaded.m_detailedTimeGrid);
    const std::string detailed = Write("detailed.kmr");
    m_loaded.m_detailedTimeGrid = false;
    m_loaded.m_useKappa = 0;
    m_loaded.m_timeSlices = {30, 100, 300, 1000, 20000};
    const std::string slices = Write("slices.kmr");
    const struct {
        std::string model, year;
        int code;
        std::string said;
    } cases[] = {{detailed, "999", 0, "plume of Chloride in year 999"},
                 {detailed, "0", 0, "plume of Chloride in year 0"},
                 {detailed, "20000", 0, "plume of Chloride in year 20000"},
                 {detailed, "20001", 1, "The years it can map: 0 to 20000."},
                 {detailed, "-1", 1, "The years it can map: 0 to 20000."},
                 {slices, "1000", 0, "plume of Chloride in year 1000"},
                 {slices, "999", 1, "The years it can map: 30, 100, 300, 1000, 20000."},
                 {slices, "30000", 1, "The years it can map: 30, 100, 300, 1000, 20000."}};
    for (const auto& c : cases) {
        const Streams ran =
            Both(Own() + "--language English --kind plume --plume Chloride,250," + c.year + " " + c.model);
        SCOPED_TRACE(c.model + " " + c.year + "\n" + ran.err);
        EXPECT_EQ(c.code, ran.code);
        EXPECT_NE(std::string::npos, ran.err.find(c.said));
        if (c.code == 0) {
            EXPECT_NE(std::string::npos, ran.err.find("completed"));
            EXPECT_EQ(0u, ran.out.find("plume origin"));
        } else {
            EXPECT_EQ(0u, ran.err.find("kelmora-run: The plume cannot be calculated: "));
            EXPECT_EQ(std::string::npos, ran.err.find(" on "));
            EXPECT_TRUE(ran.out.empty()) << ran.out;
        }
    }
}

}  // namespace

#endif
