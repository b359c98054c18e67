// The reports as their print preview shows them on a real display, read back off the screen:
// the model report's header names the project texts, and page 3 names the infiltration inputs, as
// the Project Info and Infiltration dialogs label them (both read off the screen too, their values
// copied from their fields); page 2 is more than a heading; and the results report of each of two
// runs of different counts prints that run's statistics, as kelmora-run gives them.
#include <algorithm>
#include <string>
#include <vector>

#include "platform/WinTypes.h"
#include "resources/PhaseInputIds.h"
#include "resources/PrintIds.h"
#include "resources/Resources.h"
#include "resources/SettingsIds.h"
#include "resources/StatisticsIds.h"
#include "tests/display/MenuPathOnDisplay.h"
#include "tests/display/ReportPagesOnDisplay.h"
#include "tests/display/ScreenText.h"

namespace {

struct Field {
    std::string label, value;
};

struct FieldIds {
    int label, field;
};

class ReportsOnDisplay : public ReportPagesOnDisplay {
protected:
    // Each field's label as the dialog shows it and its value as its field holds it.
    std::vector<Field> ReadDialog(const ClientWindow& dialog, unsigned templateId, const std::vector<FieldIds>& ids) {
        std::vector<Field> fields;
        const ScreenImage screen = S().Grab();
        for (const FieldIds& f : ids) {
            ScreenRect r = S().ControlRect(dialog, templateId, f.label);
            r.height = std::max(r.height, 16);
            if (r.height > 24) r = {r.x + 4, r.y - 3, r.width - 8, 15};  // a group box: its caption
            const std::vector<std::string> label = ReadScreenText(screen, r);
            S().ClickControl(dialog, templateId, f.field);
            fields.push_back({label.empty() ? "" : label.front(), FocusedText()});
        }
        return fields;
    }

    void ExpectShown(const std::vector<std::string>& page, const std::vector<Field>& fields) {
        for (const Field& f : fields) {
            ASSERT_FALSE(f.label.empty()) << "a dialog label did not read";
            bool shown = false;
            for (const std::string& line : page) shown = shown || ReadsAs(line, f.label, f.value);
            EXPECT_TRUE(shown) << "no line reads \"" << f.label << " " << f.value
                               << "\"; the page reads:" << Joined(page);
        }
    }
};

TEST_F(ReportsOnDisplay, ThePreviewNamesTheProjectTextsAndTheInfiltrationAsTheDialogsDo) {
    MenuKeys({"alt+o", "Return"});
    const ClientWindow info = S().WaitForWindow("Project");
    ASSERT_TRUE(info) << "no Project Info dialog";
    S().WaitForStillScreen();
    S().Shot("project-info");
    using P = CProjectInfoIds;
    const std::vector<Field> project = ReadDialog(info, IDD_PROJECT_INFO,
                                                  {{P::IDC_TITLE_GROUP, P::IDC_TITLE},
                                                   {P::IDC_SITE_NAME_LABEL, P::IDC_SITE_NAME},
                                                   {P::IDC_AUTHOR_LABEL, P::IDC_AUTHOR}});
    S().Key("Escape");
    ASSERT_TRUE(S().WaitUntilClosed(info));

    ClickPhaseLink(0);
    const ClientWindow infiltration = S().WaitForWindow("Infiltration");
    ASSERT_TRUE(infiltration) << "no Infiltration dialog";
    S().WaitForStillScreen();
    S().Shot("infiltration");
    using I = CInfiltrationIds;
    const std::vector<Field> inputs = ReadDialog(infiltration, IDD_INFILTRATION,
                                                 {{I::IDC_EARLY_LABEL, I::IDC_EARLY},
                                                  {I::IDC_INFILTRATION_LABEL, I::IDC_INFILTRATION},
                                                  {I::IDC_CHANGE_YEAR_LABEL, I::IDC_CHANGE_YEAR},
                                                  {I::IDC_LATE_LABEL, I::IDC_LATE},
                                                  {I::IDC_RAMP_START_LABEL, I::IDC_RAMP_START},
                                                  {I::IDC_RAMP_END_LABEL, I::IDC_RAMP_END}});
    S().Key("Escape");
    ASSERT_TRUE(S().WaitUntilClosed(infiltration));

    MenuKeys({"alt+f", "p", "m"});
    ASSERT_TRUE(WaitForPreview()) << "no preview";
    // The first phase's inputs follow the model-wide ones, a few pages on.
    std::vector<std::string> page;
    int turned = 0;
    for (; turned < 8; ++turned) {
        NextPage();
        page = ReadPage("page-" + std::to_string(turned + 2), Part::Body);
        bool found = false;
        for (const std::string& line : page) found = found || Letters(line) == "infiltration";
        if (found) break;
    }
    ASSERT_LT(turned, 8) << "no page shows the Infiltration heading";
    // Small print reads only enlarged: the top of the page, zoomed in.
    ZoomInToTop(6);
    ExpectShown(ReadPage("infiltration-zoomed", Part::Body), inputs);

    for (int i = 0; i <= turned; ++i) PrevPage();
    ZoomInToTop(4);
    ExpectShown(ReadPage("page-1-header", Part::Header), project);
    S().Key("Escape");
}

// A heading alone on a page, with the note under it ("All contaminants in mg/l"), reads as two
// lines between the page's header and its footer; the inputs under it make more.
TEST_F(ReportsOnDisplay, PageTwoIsMoreThanAHeading) {
    MenuKeys({"alt+f", "p", "m"});
    ASSERT_TRUE(WaitForPreview()) << "no preview";
    NextPage();
    const std::vector<std::string> body = ReadPage("page-2", Part::Body);
    EXPECT_GT(body.size(), 2u) << "page 2 reads:" << Joined(body);
    S().Key("Escape");
}

// File > Print > Print Results of the receptor's peak times alone, after one run and again after
// a second of another count: each preview prints the statistics of the run just made. The first
// run's are kelmora-run's of that count; the second run goes on with the generator where the first
// left it, so its are those the statistics dialog shows after it.
TEST_F(ReportsOnDisplay, TheResultsReportPrintsTheStatisticsOfTheLastRun) {
    constexpr const char* kSeries = "compliance point/Ammoniacal nitrogen/peak time";
    const RunnerTable table = RunnerStatistics("montecarlo", 20);
    ASSERT_TRUE(table.count(kSeries)) << "kelmora-run gave no " << kSeries;
    const RunnerRow& first = table.at(kSeries).front();
    auto number = [](double v) {
        char text[32];
        std::snprintf(text, sizeof text, "%.6G", v);
        return std::string(text);
    };
    std::vector<Field> expected = {{"Minimum", number(first.min)},
                                   {"Maximum", number(first.max)},
                                   {"Mean", number(first.mean)},
                                   {"Standard deviation", number(first.sd)}};

    for (const char* count : {"20", "50"}) {
        SetPreferences(count, {});
        RunToEnd({"alt+s", "r"});
        if (count != std::string("20")) {
            // Time > Peak time at the receptor.
            ASSERT_NO_FATAL_FAILURE(OpenStatistics());
            ASSERT_TRUE(ChooseFromMenu(S(), m_statistics, 3, {2}));
            S().WaitForStillScreen();
            S().Shot("statistics");
            using Ids = CStatisticsIds;
            const std::vector<Field> shown = {{"Minimum", StatisticsBox(Ids::IDC_MINIMUM)},
                                              {"Maximum", StatisticsBox(Ids::IDC_MAXIMUM)},
                                              {"Mean", StatisticsBox(Ids::IDC_MEAN)},
                                              {"Standard deviation", StatisticsBox(Ids::IDC_STANDARD_DEVIATION)}};
            EXPECT_NE(shown[2].value, expected[2].value) << "the second run has the first one's mean";
            expected = shown;
            S().Key("Escape");
            ASSERT_TRUE(S().WaitUntilClosed(m_statistics));
        }
        const ClientWindow choice = NewWindowAfter([&] { MenuKeys({"alt+f", "p", "r"}); });
        ASSERT_TRUE(choice) << "Print Results opened nothing";
        S().ClickControl(choice, IDD_PRINT_RESULTS, CPrintResultsIds::ID_CLEAR_ALL);
        S().ClickControl(choice, IDD_PRINT_RESULTS, CPrintResultsIds::IDC_PEAK_TIMES_COMPLIANCE);
        S().Shot(std::string("chosen-") + count);
        S().ClickControl(choice, IDD_PRINT_RESULTS, IDOK);
        ASSERT_TRUE(S().WaitUntilClosed(choice));
        ASSERT_TRUE(WaitForPreview()) << "no preview";
        ZoomInToTop(4);
        ExpectShown(ReadPage(std::string("after-") + count, Part::Body), expected);
        S().Key("Escape");
        S().WaitForStillScreen();
    }
}

}  // namespace
