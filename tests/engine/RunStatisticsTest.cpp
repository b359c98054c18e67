#include <gtest/gtest.h>

#include <string>

#include "RunContext.h"
#include "RunFolder.h"
#include "RunStatistics.h"
#include "RunWarnings.h"
#include "TempFile.h"
#include "TestLanguage.h"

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
    const std::vector<std::vector<double>> expected = {{1, 11}, {2, 12}, {3, 13}};
    EXPECT_EQ(expected, table);

    // Read again from the start; what the file lacks keeps its value.
    run.m_storedRealisations = 3;
    table = {{-1, -1, -1}, {-1, -1, -1}, {-1, -1, -1}};
    file << 21.0;
    ReadRealisationSeries(run, file, table);
    const std::vector<std::vector<double>> partial = {{1, 11, 21}, {2, 12, -1}, {3, 13, -1}};
    EXPECT_EQ(partial, table);
    file.Remove();
}

TEST(RunWarnings, OneParagraphPerRaisedWarning) {
    InstallTestLanguage();
    struct Case {
        std::vector<RunWarning> raised;
        const char* text;
    };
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
        std::string text = "left over";
        EXPECT_EQ(!c.raised.empty(), BuildRunWarnings(run, text)) << c.text;
        EXPECT_EQ(c.text, text);
    }
}

}  // namespace
