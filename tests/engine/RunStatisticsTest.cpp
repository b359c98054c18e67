/*
 * Checks how spooled realisations are read back into a table and how raised warnings become one
 * text. Both tests fill a CRunContext by hand, so no calculation runs. The test language is
 * installed before any text is compared, because the expected strings are text numbers behind a T.
 */
#include <gtest/gtest.h>

#include <string>

#include "base/Exception.h"
#include "base/TempFile.h"
#include "engine/RunContext.h"
#include "engine/RunStatistics.h"
#include "engine/RunWarnings.h"
#include "tests/engine/RunFolder.h"
#include "tests/support/TestLanguage.h"

namespace {

// A spool file holds realisation after realisation, one value per output time.
TEST(RunStatistics, SpoolFileReadsBackAsOutputTimeByRealisation) {
    RunFolder folder;
    CRunContext run;
    run.m_outputTimes = {30, 100, 300};
    run.m_storedRealisations = 2;
    CTempFile file;
    ASSERT_TRUE(file.Create());
    for (double v : {1.0, 2.0, 3.0, 11.0, 12.0, 13.0}) file << v;

    std::vector<std::vector<double>> table;
    ReadRealisationSeries(run, file, table);
    // The file's first three values are one realisation, so output time 30 gets {1, 11}, its value
    // from each of the two.
    const std::vector<std::vector<double>> expected = {{1, 11}, {2, 12}, {3, 13}};
    EXPECT_EQ(expected, table);

    // A file that runs out before the last realisation fails the run, naming the folder.
    InstallTestLanguage();
    run.m_storedRealisations = 3;
    // Three realisations of three times need nine values, and only seven have been written.
    file << 21.0;
    try {
        ReadRealisationSeries(run, file, table);
        ADD_FAILURE() << "a short spool file was read as whole";
    } catch (const _Exception& e) {
        EXPECT_TRUE(e.show);
        EXPECT_EQ("T400019 " + folder.Path(), e.message);
    }
    file.Remove();
}

TEST(RunWarnings, OneParagraphPerRaisedWarning) {
    InstallTestLanguage();
    struct Case {
        std::vector<RunWarning> raised;
        const char* text;
    };
    // Warnings are held as flags, so the order of raising is lost: kWarnLeakageFell is raised
    // first below, yet its text comes second.
    const Case cases[] = {
        {{}, ""},
        {{kWarnBarrierHeadLimit}, "T400005"},
        {{kWarnLeakageFell, kWarnBarrierHeadLimit}, "T400005\n\nT400013"},
        {{kWarnAquiferFlow}, "T400007T400008T400009"},
        {{kWarnBreakoutHeadLowered, kWarnFieldCapacityLowered, kWarnLowerLinerHeadLimit, kWarnAquiferFlow},
         "T400003\n\nT400004\n\nT400006\n\nT400007T400008T400009"},
    };
    for (const Case& c : cases) {
        CRunContext run;
        for (RunWarning w : c.raised) run.m_runWarnings[static_cast<size_t>(w)] = true;
        // Old text must be replaced even when no warning is raised.
        std::string text = "left over";
        EXPECT_EQ(!c.raised.empty(), BuildRunWarnings(run, text)) << c.text;
        EXPECT_EQ(c.text, text);
    }
}

}  // namespace
