// The report page engine on the recording device context: page metrics and fonts, the page
// header and footer, the header lines that pagination counts, paragraph wrapping, value
// columns, and an unknown report selection.
#include <gtest/gtest.h>

#include "tests/results/ReportFixture.h"
#include "tests/support/TestLanguage.h"
#include "tests/support/app/ShellFixture.h"
#include "tests/support/gui/ModalScript.h"

namespace {

// Prepares a model whose results report has one page, with a different text in each header and
// footer field, so that a record can be found by its text. The test language shows a label as T
// and its id, which is why the tests look for texts such as "T802002 Project".
class ReportPrinterTest : public ::testing::Test {
protected:
    void SetUp() override {
        EnsureTestApplication();
        m_language = InstallTestLanguage();
        m_model.m_projectInfo = {"Title", "Project", "Site", "First line\r\nsecond"};
        m_model.m_filePath = "/work/models/site.kmr";
        m_model.m_footerText = "Footer";
        // The results report of a model without contaminants: section 1 gives one page.
        m_model.m_printSelection = 1;
        m_model.m_resultsReportSections = 0x80;
    }
    TestProgramFolder* m_language = nullptr;
    CLandfillModel m_model;
};

// Returns the first record in drawing order whose text matches exactly, or nullptr. The result
// points into texts, so the vector must be kept in a variable while it is used.
const DrawRecord* Find(const std::vector<DrawRecord>& texts, const std::string& text) {
    for (const DrawRecord& r : texts)
        if (r.text == text) return &r;
    return nullptr;
}

TEST_F(ReportPrinterTest, JobSetsFontsAndPageMetrics) {
    // The constructor has already called BeginJob(), which writes the metrics checked here into
    // the model.
    ReportJob job(m_model);
    EXPECT_EQ(m_model.m_fontSmall, (PrintFont{"Arial", 48, 400, false}));
    EXPECT_EQ(m_model.m_fontBody, (PrintFont{"Arial", 80, 400, false}));
    EXPECT_EQ(m_model.m_fontBold, (PrintFont{"Arial", 80, 700, false}));
    EXPECT_EQ(m_model.m_fontItalic, (PrintFont{"Arial", 80, 400, true}));
    EXPECT_EQ(m_model.m_fontBoldItalic, (PrintFont{"Arial", 80, 700, true}));
    EXPECT_EQ(m_model.m_charWidth, kBodyChar);
    EXPECT_EQ(m_model.m_lineHeight, kLine);
    // 6600 / 120 gives 55 lines, less 4 makes 51.
    EXPECT_EQ(m_model.m_linesPerPage, kPageHeight / kLine - 4);
    EXPECT_FALSE(m_model.m_printToPrinter);
    EXPECT_EQ(job.pages, 1);
    EXPECT_EQ(job.printer.m_fontBody.Spec().lfOutPrecision, OUT_DEVICE_PRECIS);
    // The fonts last until EndJob(), after which the body font's handle must be null.
    job.printer.EndJob();
    EXPECT_EQ(job.printer.m_fontBody.GetSafeHandle(), nullptr);
}

TEST_F(ReportPrinterTest, HeaderAndFooterFramePage) {
    ReportJob job(m_model);
    const std::vector<DrawRecord> texts = job.Page(1);
    const DrawRecord* title = Find(texts, "T802001");
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->rect.left + title->rect.Width() / 2, kPageWidth / 2) << "centred on the whole page";
    EXPECT_EQ(title->rect.top, 0);
    EXPECT_EQ(title->font.lfHeight, kSmallHeight);
    const DrawRecord* project = Find(texts, "T802002 Project");
    ASSERT_NE(project, nullptr);
    EXPECT_EQ(project->rect.TopLeft(), CPoint(8 * kSmallChar, kSmallHeight));
    const DrawRecord* site = Find(texts, "T802003 Site");
    ASSERT_NE(site, nullptr);
    EXPECT_EQ(site->rect.TopLeft(), CPoint(8 * kSmallChar, kSmallHeight + kLine));
    const DrawRecord* name = Find(texts, "T802004 Title");
    ASSERT_NE(name, nullptr);
    EXPECT_EQ(name->rect.TopLeft(), CPoint(kPageWidth / 2, kSmallHeight + kLine));
    // The notes break at their CR LF.
    const DrawRecord* first = Find(texts, "First");
    const DrawRecord* second = Find(texts, "second");
    ASSERT_TRUE(first && second);
    EXPECT_EQ(first->rect.TopLeft(), CPoint(8 * kSmallChar, kSmallHeight + 2 * kLine));
    // The second line of the notes starts at the body's left margin of 320, not under the first
    // one at 192.
    EXPECT_EQ(second->rect.TopLeft(), CPoint(kLeft, kSmallHeight + 3 * kLine));

    // The rule under the notes, 8 small characters in from both edges.
    const int ruleY = kSmallHeight + 4 * kLine;
    bool rule = false;
    for (const DrawRecord& r : job.dc.Records())
        if (r.kind == DrawRecord::Kind::Line && r.points[0] == CPoint(8 * kSmallChar, ruleY) &&
            r.points[1] == CPoint(kPageWidth - 8 * kSmallChar, ruleY))
            rule = true;
    EXPECT_TRUE(rule);

    const int footerY = kPageHeight - kLine;
    const DrawRecord* file = Find(texts, "site.kmr");
    ASSERT_NE(file, nullptr);
    EXPECT_EQ(file->rect.TopLeft(), CPoint(8 * kSmallChar, footerY));
    // Centred on the page width less the body's 16 characters, not on the page.
    const int reduced = kPageWidth - 16 * kBodyChar;
    const DrawRecord* footer = Find(texts, "Footer");
    ASSERT_NE(footer, nullptr);
    // The reduced width is 4800 - 640 = 4160, so the footer text centres on 2080 and the page
    // number ends at 4160.
    EXPECT_EQ(footer->rect.left + footer->rect.Width() / 2, reduced / 2);
    const DrawRecord* page = Find(texts, "Page 1 of 1");
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->rect.right, reduced);
    EXPECT_EQ(page->rect.top, footerY);

    // Drawing the page again gives the same page; a page beyond the records draws nothing.
    EXPECT_EQ(job.Page(1).size(), texts.size());
    EXPECT_TRUE(job.Page(2).empty());
    // The width kept in the model is the reduced one, so drawing has to start from the full width
    // each time. After three calls of Page() it must still be 4160.
    EXPECT_EQ(m_model.m_pageWidth, reduced) << "the reduction does not accumulate";
}

TEST_F(ReportPrinterTest, HeaderLinesFollowTheNotes) {
    struct Case {
        const char* notes;
        int header;
    };
    // Notes of one line or none give 5 header lines, and each break adds one. CR LF counts as a
    // single break, so "a\r\n\r\nb" has two and gives 7.
    const Case cases[] = {
        {"", 5},     {"One line", 5}, {"a\r\nb", 6}, {"a\r\n\r\nb", 7},  // an empty line prints as one
        {"a\nb", 6},                                                     // a lone line feed breaks too
    };
    for (const Case& c : cases) {
        m_model.m_projectInfo[3] = c.notes;
        ReportJob job(m_model);
        CRecordingDC dc;
        EXPECT_EQ(job.printer.BeginPagination(&dc), c.header) << c.notes;
    }
}

TEST_F(ReportPrinterTest, ParagraphWrapsAtThePageWidth) {
    ReportJob job(m_model);
    CReportPrinter& p = job.printer;
    CRecordingDC dc;
    // The expected positions count in characters 40 dots wide, so the body font has to be selected
    // before text is measured.
    dc.SelectObject(&p.m_fontBody);
    struct Case {
        const char* text;
        int width;
        bool printer;
        int lines;
        std::vector<std::pair<std::string, CPoint>> words;
    };
    const int L = kLeft;
    // The page width is the right edge counted from 0, so L + 400 leaves 10 characters after the
    // left margin. In the first case bbbb covers 200 to 360 and cccc would start at 400. With L +
    // 370 the two words end at 360 on screen, while the extra 20 dots a word on a printer take
    // them past the edge.
    const Case cases[] = {
        // Words of 4 characters and their blanks fill 10 characters of width.
        {"aaaa bbbb cccc", L + 400, false, 2, {{"aaaa", {L, 0}}, {"bbbb", {L + 200, 0}}, {"cccc", {L, kLine}}}},
        // On a printer each word is followed by half a character more; on screen this fits.
        {"aaaa bbbb", L + 370, false, 1, {{"aaaa", {L, 0}}, {"bbbb", {L + 200, 0}}}},
        {"aaaa bbbb", L + 370, true, 2, {{"aaaa", {L, 0}}, {"bbbb", {L, kLine}}}},
        // A word wider than the page stands on a line of its own and counts once.
        {"a wordlongerthanthepage b",
         L + 200,
         false,
         3,
         {{"a", {L, 0}}, {"wordlongerthanthepage", {L, kLine}}, {"b", {L, 2 * kLine}}}},
        {"ab\r\ncd", L + 4000, false, 2, {{"ab", {L, 0}}, {"cd", {L, kLine}}}},
        {"ab\ncd", L + 4000, false, 2, {{"ab", {L, 0}}, {"cd", {L, kLine}}}},
        {"ab\r\n\r\ncd", L + 4000, false, 3, {{"ab", {L, 0}}, {"cd", {L, 2 * kLine}}}},
        {"", L + 4000, false, 1, {}},
    };
    for (const Case& c : cases) {
        dc.Clear();
        // PrintParagraph() takes its width, output kind and start position from the model, so they
        // are set afresh for each case.
        m_model.m_pageWidth = c.width;
        m_model.m_printToPrinter = c.printer;
        m_model.m_printX = L;
        m_model.m_printY = 0;
        EXPECT_EQ(p.PrintParagraph(&dc, c.text, true), c.lines) << c.text;
        EXPECT_EQ(m_model.m_printX, L);
        // The position ends at the left margin below the last line. An empty paragraph still takes
        // one line of 120 dots.
        EXPECT_EQ(m_model.m_printY, c.lines * kLine) << c.text;
        std::vector<std::pair<std::string, CPoint>> words;
        for (const DrawRecord& r : dc.Texts())
            if (r.text != " ") words.push_back({r.text, r.rect.TopLeft()});
        EXPECT_EQ(words, c.words) << c.text;
        // Measuring takes the same lines without drawing.
        dc.Clear();
        m_model.m_printX = L;
        EXPECT_EQ(p.PrintParagraph(&dc, c.text, false), c.lines) << c.text;
        EXPECT_TRUE(dc.Texts().empty());
    }
}

TEST_F(ReportPrinterTest, ValuesStandInTheirColumn) {
    ReportJob job(m_model);
    CReportPrinter& p = job.printer;
    CRecordingDC dc;
    dc.SelectObject(&p.m_fontBody);
    m_model.m_pageWidth = 4000;
    m_model.m_printX = kLeft;
    m_model.m_printY = 0;
    // The last argument is the column as a share of the page width: 0.5 of 4000 puts the value
    // 2000 dots right of the margin. The flag before it asks for a new line after the value.
    p.PrintLabelDouble(&dc, "Label", 0.25, true, 0.5);
    // A label of 60 characters is 2400 dots wide and runs past the column at 2000, so the value
    // stands at 61 characters. Without a new line the position stays behind the single digit, at
    // 62.
    p.PrintLabelInt(&dc, std::string(60, 'L').c_str(), 7, false, 0.5);
    const std::vector<DrawRecord> t = dc.Texts();
    ASSERT_EQ(t.size(), 4u);
    EXPECT_EQ(t[1].text, "0.25");
    EXPECT_EQ(t[1].rect.TopLeft(), CPoint(kLeft + 2000, 0));
    EXPECT_EQ(m_model.m_printY, kLine) << "a new line after the value";
    EXPECT_EQ(t[3].text, "7");
    EXPECT_EQ(t[3].rect.left, kLeft + 61 * kBodyChar) << "one character after a long label";
    EXPECT_EQ(m_model.m_printX, kLeft + 62 * kBodyChar);
}

TEST_F(ReportPrinterTest, UnknownSelectionSaysSoAndStillFramesItsPage) {
    m_model.m_printSelection = 5;
    // The script must be filled before ReportJob is constructed, because the constructor already
    // begins the job. Both boxes must have come up by the time page 1 is drawn.
    ModalScript script;
    script.MessageBoxExactly("Unknow Print Selection");
    script.MessageBoxExactly("Unknow Print Selection");
    ReportJob job(m_model);
    EXPECT_EQ(job.pages, 1);
    const std::vector<DrawRecord> texts = job.Page(1);
    EXPECT_TRUE(script.Finished()) << script.Report();
    EXPECT_NE(Find(texts, "T802001"), nullptr);
    EXPECT_NE(Find(texts, "Page 1 of 1"), nullptr);
}

}  // namespace
