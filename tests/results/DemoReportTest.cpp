// The two printed reports of the demo model after a run and of a model with a long source list:
// no text of any page stands below the page's last body line, every statistics block is there
// in full, and the PDFs of both demo reports are written for a person to look at.
#include <gtest/gtest.h>

#include <QDir>
#include <algorithm>
#include <filesystem>

#include "base/PrintJob.h"
#include "engine/HeadlessObserver.h"
#include "engine/RunCalculation.h"
#include "engine/RunThreads.h"
#include "language/LanguageTable.h"
#include "model/Phase.h"
#include "platform/Print.h"
#include "tests/results/ReportFixture.h"
#include "tests/support/app/ShellFixture.h"
#include "tools/fixture/DemoModel.h"

namespace {

// Page line L (the title is line 1) has its top at the small font's height plus L - 2 body
// lines; the line budget of a page counts the title and header lines too.
int LastBodyLineTop(const CLandfillModel& m) { return kSmallHeight + (m.m_linesPerPage - 2) * m.m_lineHeight; }

// Body texts of every page that stand below the page's last body line, as "page n: text".
std::vector<std::string> BelowTheBody(ReportJob& job) {
    std::vector<std::string> below;
    const int last = LastBodyLineTop(job.model);
    for (int n = 1; n <= job.pages; ++n)
        for (const DrawRecord& r : job.Page(n))
            if (r.font.lfHeight != kSmallHeight && r.rect.top > last)
                below.push_back("page " + std::to_string(n) + ": " + r.text);
    return below;
}

// Texts that begin so and stand on their page, at or above its last body line.
int CountOnThePages(ReportJob& job, const std::string& start) {
    int n = 0;
    for (int page = 1; page <= job.pages; ++page)
        for (const DrawRecord& r : job.Page(page))
            n += r.text.rfind(start, 0) == 0 && r.rect.top <= LastBodyLineTop(job.model);
    return n;
}

// Pages whose body is headings alone (bold or italic lines, notes aside), and pages followed by
// another whose last body line is a section heading (bold), as "page n: first line".
std::vector<std::string> PagesOfHeadingsAlone(ReportJob& job) {
    std::vector<std::string> found;
    for (int n = 1; n <= job.pages; ++n) {
        std::vector<std::pair<int, bool>> lines;  // top, a heading
        std::string first;
        for (const DrawRecord& r : job.Page(n)) {
            if (r.font.lfHeight == kSmallHeight || r.text == " " || r.text.empty()) continue;
            const bool heading = r.font.lfWeight == FW_BOLD || r.font.lfItalic;
            if (lines.empty() || lines.back().first != r.rect.top)
                lines.push_back({r.rect.top, heading});
            else
                lines.back().second = false;  // a label with its value
            if (first.empty()) first = r.text;
        }
        if (lines.empty()) continue;
        if (std::all_of(lines.begin(), lines.end(), [](const auto& l) { return l.second; }))
            found.push_back("page " + std::to_string(n) + " holds headings alone: " + first);
        const DrawRecord* last = nullptr;
        const std::vector<DrawRecord> page = job.Page(n);
        for (const DrawRecord& r : page)
            if (r.font.lfHeight != kSmallHeight && !r.text.empty() && r.text != " ") last = &r;
        if (n < job.pages && last && last->font.lfWeight == FW_BOLD && !last->font.lfItalic)
            found.push_back("page " + std::to_string(n) + " ends on the heading " + last->text);
    }
    return found;
}

// The report's steps on a PDF file, as the print view runs them.
class ReportSteps : public CPrintSteps {
public:
    explicit ReportSteps(CLandfillModel& m) : m_printer(m, ChoosePrintedReport) {}
    void OnBeginPrinting(CDC* pDC, CPrintInfo* pInfo) override {
        pInfo->SetMaxPage(static_cast<unsigned>(m_printer.BeginJob(pDC, pInfo->m_bPreview)));
    }
    void OnPrint(CDC* pDC, CPrintInfo* pInfo) override { m_printer.PrintPage(pDC, pInfo); }
    void OnEndPrinting(CDC*, CPrintInfo*) override { m_printer.EndJob(); }

private:
    CReportPrinter m_printer;
};

class DemoReportTest : public ProgramFolderFixture {
protected:
    static void SetUpTestSuite() { s_run = nullptr; }
    static void TearDownTestSuite() {
        delete s_run;
        s_run = nullptr;
    }

    // The demo model after a run of 100 realisations, made once for the tests of the suite.
    CLandfillModel& Demo() {
        if (!s_run) {
            auto* m = new CLandfillModel;
            // Built in English, as the program's build writes it.
            theLanguageTable.Load("English");
            EXPECT_TRUE(BuildDemoModel(*m));
            theLanguageTable.Load("Test");
            m->m_filePath = "demo.kmr";
            m->m_realisationCount = 100;
            m->m_deterministicRun = 0;
            SetRunThreads(3);
            HeadlessObserver observer;
            EXPECT_EQ(RunCalculation(*m, RunKind::MonteCarlo, observer), RunOutcome::Completed);
            SetRunThreads(0);
            s_run = m;
        }
        s_run->m_realisationCount = 100;
        return *s_run;
    }
    // What Select all chooses after a full run of the model.
    static int AllSections(const CLandfillModel& m) {
        int bits = 0x1 | 0x2 | 0x4 | 0x8 | 0x10 | 0x40 | 0x80 | 0x100 | 0x200 | 0x400 | 0x800;
        if (m.m_hasVerticalPathway) bits |= 0x1000;
        for (const CPhase& p : m.m_phases) {
            const int t = p.m_liner.m_linerType;
            if (t == 1 || t == 2 || t == 3 || t == 6) bits |= 0x20;
        }
        return bits;
    }

    static CLandfillModel* s_run;
};

CLandfillModel* DemoReportTest::s_run = nullptr;

TEST_F(DemoReportTest, ResultsReportKeepsEveryBlockWhole) {
    CLandfillModel& m = Demo();
    m.m_printSelection = 1;
    m.m_resultsReportSections = AllSections(m);
    int included = 0;
    for (const CContaminant& c : m.m_contaminants) included += c.m_included ? 1 : 0;
    ASSERT_GT(included, 0);
    const int phases = static_cast<int>(m.m_phases.size());
    // Blocks: slices of the compliance point, its peak times, then per phase the source, liner
    // base, unsaturated base, unsaturated peak times, vertical base, own point and its peak
    // times, and the five hydraulic sections.
    const int perPhase = included * (5 + 5 + 5 + 1 + (m.m_hasVerticalPathway ? 5 : 0) + 5 + 1) -
                         ((m.m_resultsReportSections & 0x20) ? 0 : included * 5) + 5 * 5;
    const int blocks = included * 6 + phases * perPhase;
    for (int realisations : {100, 150, 250, 1001}) {
        m.m_realisationCount = realisations;
        ReportJob job(m);
        EXPECT_EQ(BelowTheBody(job), std::vector<std::string>{}) << realisations << " realisations";
        // Each item of a summary line is a text of its own.
        EXPECT_EQ(CountOnThePages(job, "T226006 "), blocks) << realisations << ": the variance ends every block";
        EXPECT_EQ(CountOnThePages(job, "T226003 "), blocks) << realisations << ": the maximum of every block";
        EXPECT_EQ(CountOnThePages(job, "T226001 50 "), blocks) << realisations;
    }
}

TEST_F(DemoReportTest, ModelReportStaysWithinItsPages) {
    CLandfillModel& m = Demo();
    m.m_printSelection = 0;
    ReportJob job(m);
    EXPECT_EQ(BelowTheBody(job), std::vector<std::string>{});
    ReportJob small(m, true, 24 * kLine);
    EXPECT_EQ(BelowTheBody(small), std::vector<std::string>{}) << "twenty lines a page";
    // Every line of the larger pages is on the smaller ones too.
    std::vector<std::string> few = small.AllBodies();
    for (const std::string& line : job.AllBodies()) {
        auto it = std::find(few.begin(), few.end(), line);
        ASSERT_NE(it, few.end()) << line;
        few.erase(it);
    }
}

TEST_F(DemoReportTest, LongSourceListAndJustificationContinueOnTheirOwnPage) {
    CLandfillModel m;
    ASSERT_TRUE(m.Reset());
    m.m_printSelection = 0;
    m.m_useKappa = 0;
    ASSERT_GE(m.m_contaminants.size(), 15u);
    for (size_t i = 0; i < m.m_contaminants.size(); ++i) m.m_contaminants[i].m_included = i < 15;
    const char* words[] = {"one", "two", "three", "four", "five", "six", "seven", "eight", "nine", "ten"};
    std::string text;
    for (const char* w : words) text += std::string(text.empty() ? "" : "\r\n") + w;
    m.m_phases[0].GetJustification(27, "")->m_text = text;
    ReportJob job(m, true, 24 * kLine);
    ASSERT_EQ(m.m_linesPerPage, 20);
    EXPECT_EQ(BelowTheBody(job), std::vector<std::string>{});
    const std::vector<std::string> all = job.AllBodies();
    for (const char* w : words) EXPECT_EQ(std::count(all.begin(), all.end(), w), 1) << w;
    for (size_t i = 0; i < 15; ++i) {
        const CContaminant& c = m.m_contaminants[i];
        const std::string line = c.m_name + " " + m.m_phases[0].m_sourceConcentrations[c.m_id].GetText();
        EXPECT_EQ(std::count(all.begin(), all.end(), line), 1) << line;
    }
}

TEST_F(DemoReportTest, NoPageHoldsHeadingsAlone) {
    CLandfillModel& m = Demo();
    m.m_resultsReportSections = AllSections(m);
    for (int selection : {0, 1}) {
        m.m_printSelection = selection;
        for (int height : {kPageHeight, 24 * kLine, 30 * kLine}) {
            ReportJob job(m, true, height);
            EXPECT_EQ(PagesOfHeadingsAlone(job), std::vector<std::string>{})
                << "report " << selection << ", " << m.m_linesPerPage << " lines a page";
        }
    }
    // A model of more phases, each with its own sections.
    CLandfillModel more;
    theLanguageTable.Load("English");
    ASSERT_TRUE(BuildDemoModel(more));
    theLanguageTable.Load("Test");
    more.AddPhase(900, 900, 100, 100, "Fourth");
    more.AddPhase(1100, 900, 100, 100, "Fifth");
    more.m_printSelection = 0;
    for (int height : {kPageHeight, 24 * kLine, 30 * kLine}) {
        ReportJob job(more, true, height);
        EXPECT_EQ(PagesOfHeadingsAlone(job), std::vector<std::string>{}) << more.m_linesPerPage << " lines a page";
    }
}

// Written to reports/ in the build folder in English; a person looks at them.
TEST_F(DemoReportTest, WritesThePdfsOfBothReports) {
    CLandfillModel& m = Demo();
    theLanguageTable.Load("English");
    const std::string folder = std::string(KELMORA_BINARY_DIR) + "/reports";
    std::filesystem::create_directories(folder);
    m.m_resultsReportSections = AllSections(m);
    for (int selection : {0, 1}) {
        m.m_printSelection = selection;
        ReportSteps steps(m);
        const std::string path = folder + (selection == 0 ? "/demo-model-report.pdf" : "/demo-results-report.pdf");
        EXPECT_GT(PrintToPdf(steps, QString::fromStdString(path)), 1) << path;
        EXPECT_GT(std::filesystem::file_size(path), 1000u) << path;
    }
    theLanguageTable.Load("Test");
}

}  // namespace
