// The printing steps of a view, run into a PDF file and into the recording context.
#include <gtest/gtest.h>

#include <QApplication>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>

#include "base/RecordingDC.h"
#include "platform/Print.h"
#include "tests/platform/QtTestApp.h"

namespace {

// Prints a heading and three lines on each of its pages, in a 10-point "Arial".
class ReportView : public CPrintSteps {
public:
    // Counts the call even when the job is refused. With allow false, the && stops before
    // DoPreparePrinting, and the job ends without OnBeginPrinting or OnEndPrinting.
    BOOL OnPreparePrinting(CPrintInfo* pInfo) override {
        ++prepared;
        return allow && DoPreparePrinting(pInfo);
    }
    void OnBeginPrinting(CDC* pDC, CPrintInfo* pInfo) override {
        ++begun;
        dpi = pDC->GetDeviceCaps(LOGPIXELSY);
        width = pDC->GetDeviceCaps(HORZRES);
        height = pDC->GetDeviceCaps(VERTRES);
        // Integer division: 600 / 72 gives 8, not 8.33, so a 10-point font is made 80 dots high.
        // The expected positions in the tests rest on this truncation.
        const int ppp = dpi / 72;
        fontMade = m_font.CreateFont(static_cast<int>(ppp * 10.0), 0, 0, 0, FW_NORMAL, 0, 0, 0, ANSI_CHARSET,
                                     OUT_DEVICE_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, 4, "Arial");
        pDC->SelectObject(&m_font);  // stays selected for the pages
        // One and a half cell heights between lines. The font has to be selected first, since the
        // extent is measured with the current font.
        line = pDC->GetTextExtent("#").cy * 3 / 2;
        // Zero leaves the last page unset, so the job has to decide by itself when to stop.
        if (pages) pInfo->SetMaxPage(pages);
    }
    void OnPrint(CDC* pDC, CPrintInfo* pInfo) override {
        printedPages.push_back(pInfo->m_nCurPage);
        // Kept so that a test can compare the drawing rectangle with the width reported by the
        // device.
        rectDraw = pInfo->m_rectDraw;
        CString s;
        s.Format("Page %d of %d", static_cast<int>(pInfo->m_nCurPage), static_cast<int>(pInfo->GetMaxPage()));
        pDC->SetTextAlign(TA_LEFT | TA_TOP);
        pDC->TextOut(100, 0, s);
        pDC->TextOut(100, line, "Second line");
        // The alignment decides what x means: the left edge above, the middle of "Title" here, and
        // the right end of "Right" below.
        pDC->SetTextAlign(TA_CENTER | TA_TOP);
        pDC->TextOut(width / 2, 2 * line, "Title");
        pDC->SetTextAlign(TA_RIGHT | TA_TOP);
        pDC->TextOut(width, 3 * line, "Right");
        pDC->MoveTo(0, 4 * line);
        pDC->LineTo(width, 4 * line);
    }
    void OnEndPrinting(CDC*, CPrintInfo*) override {
        ++ended;
        // The font is made in OnBeginPrinting and used by the pages in between, so it can go only
        // here, after the last page.
        m_font.DeleteObject();
    }

    bool allow = true;
    unsigned pages = 2;
    int prepared = 0, begun = 0, ended = 0;
    bool fontMade = false;
    int dpi = 0, width = 0, height = 0, line = 0;
    std::vector<unsigned> printedPages;
    CRect rectDraw;

private:
    CFont m_font;
};

// Counts the page objects by searching the raw bytes of the file. Latin-1 maps each byte to one
// character, so binary streams do no harm, and [^s] keeps the "/Type /Pages" tree node out of the
// count. Returns -1 when the file can't be opened, which differs from a file with no pages.
int PdfPageCount(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return -1;
    const QString text = QString::fromLatin1(f.readAll());
    return static_cast<int>(text.count(QRegularExpression("/Type\\s*/Page[^s]")));
}

class PrintTest : public ::testing::Test {
protected:
    void SetUp() override { TestApp(); }
};

TEST_F(PrintTest, TwoPagesToPdf) {
    QTemporaryDir dir;
    const QString path = dir.filePath("report.pdf");
    ReportView view;
    EXPECT_EQ(PrintToPdf(view, path), 2);
    EXPECT_EQ(PdfPageCount(path), 2);
    // The page numbers passed to OnPrint start at 1.
    EXPECT_EQ(view.printedPages, (std::vector<unsigned>{1, 2}));
    EXPECT_EQ(view.begun, 1);
    EXPECT_EQ(view.ended, 1);
    EXPECT_TRUE(view.fontMade);
    EXPECT_EQ(view.dpi, 600);
    // A4 less the printer border at 600 dots per inch.
    EXPECT_NEAR(view.width, (210.0 - 2 * 6.35) / 25.4 * 600, 5);
    EXPECT_EQ(view.rectDraw.Width(), view.width);
    // 600 / 72 points per dot, truncated, gives an 80-pixel cell for 10 points.
    EXPECT_EQ(view.line, 80 * 3 / 2);
}

// The page set-up of File > Print Setup is the page of every later print.
TEST_F(PrintTest, CurrentPageSetupIsThePrintedPage) {
    // A copy, because CurrentPageSetup() hands out the shared setting itself. It is put back at
    // the end so that later tests print on the page they expect.
    const PageSetup saved = CurrentPageSetup();
    struct Case {
        PaperSize paper;
        bool landscape;
        // Already turned for landscape: A3 is 297 by 420 mm upright, so its case has 420 across
        // and 297 down.
        double acrossMm, downMm;  // the page as printed
    };
    const Case cases[] = {
        {PaperSize::A4, false, 210.0, 297.0},
        {PaperSize::A3, true, 420.0, 297.0},
        {PaperSize::Letter, false, 215.9, 279.4},
        {PaperSize::Legal, true, 355.6, 215.9},
    };
    QTemporaryDir dir;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.acrossMm);
        // Has to be set before the print starts, as the device takes its page size from it.
        CurrentPageSetup() = {c.paper, c.landscape};
        ReportView view;
        EXPECT_EQ(PrintToPdf(view, dir.filePath("page.pdf")), 2);
        // For A4 across: 210 less two borders of 6.35 leaves 197.3 mm, and 197.3 / 25.4 * 600 is
        // about 4661 dots. The tolerance of 5 dots absorbs rounding.
        EXPECT_NEAR(view.width, (c.acrossMm - 2 * 6.35) / 25.4 * 600, 5);
        EXPECT_NEAR(view.height, (c.downMm - 2 * 6.35) / 25.4 * 600, 5);
    }
    // The checks in the loop are EXPECTs, which don't leave the test, so this line is reached
    // after a failed case too.
    CurrentPageSetup() = saved;
}

TEST_F(PrintTest, TextPositionsOnTheRecordingDevice) {
    ReportView view;
    CRecordingDC dc;
    CPrintInfo info;
    EXPECT_EQ(RunPrintJob(view, dc, info), 2);
    EXPECT_EQ(dc.PageCount(), 2);
    // 600 dots per inch: a cell of 80, characters 40 wide, lines 120 apart.
    ASSERT_EQ(view.line, 120);
    for (int page = 1; page <= 2; ++page) {
        SCOPED_TRACE(page);
        const std::vector<DrawRecord> texts = dc.Texts(page);
        ASSERT_EQ(texts.size(), 4u);
        EXPECT_EQ(texts[0].text, page == 1 ? "Page 1 of 2" : "Page 2 of 2");
        // "Page 1 of 2" has 11 characters of 40 dots, so the box runs from 100 to 540 and is one
        // cell of 80 high.
        EXPECT_EQ(texts[0].rect, CRect(100, 0, 100 + 11 * 40, 80));
        EXPECT_EQ(texts[0].font.lfFaceName, "Arial");
        EXPECT_EQ(texts[0].font.lfHeight, 80);
        EXPECT_EQ(texts[1].rect.TopLeft(), CPoint(100, 120));
        // Records hold the resulting box, not the point given to TextOut. "Title" is 200 wide and
        // centred on 2400, so it starts at 2300.
        EXPECT_EQ(texts[2].rect.TopLeft(), CPoint(4800 / 2 - 5 * 40 / 2, 240));
        // Right-aligned at 4800, the 200 dots of "Right" start at 4600.
        EXPECT_EQ(texts[3].rect.TopLeft(), CPoint(4800 - 5 * 40, 360));
    }
    EXPECT_FALSE(dc.IsPrinting());
}

TEST_F(PrintTest, PreparationCanCancelTheJob) {
    QTemporaryDir dir;
    const QString path = dir.filePath("none.pdf");
    ReportView view;
    view.allow = false;
    // -1 marks a cancelled job, as opposed to a number of printed pages, and no file is created
    // for it.
    EXPECT_EQ(PrintToPdf(view, path), -1);
    EXPECT_FALSE(QFile::exists(path));
    EXPECT_EQ(view.prepared, 1);
    EXPECT_EQ(view.begun, 0);
    EXPECT_EQ(view.ended, 0);
}

TEST_F(PrintTest, UnknownPageCountPrintsOnePage) {
    ReportView view;
    view.pages = 0;
    CRecordingDC dc;
    CPrintInfo info;
    EXPECT_EQ(RunPrintJob(view, dc, info), 1);
    EXPECT_EQ(view.printedPages, (std::vector<unsigned>{1}));
}

TEST_F(PrintTest, SessionPrintsRequestedPagesAndEndsOnce) {
    ReportView view;
    view.pages = 5;
    CRecordingDC dc;
    CPrintInfo info;
    info.m_bPreview = true;
    {
        // The inner block ends the session before the checks on ended: its destructor is what
        // calls OnEndPrinting here.
        CPrintSession session(view, dc, info);
        ASSERT_TRUE(session.Prepare());
        // A page asked for before Begin is refused without reaching OnPrint; the list of printed
        // pages below holds just 4 and 2.
        EXPECT_FALSE(session.PrintPage(1));  // not begun yet
        session.Begin();
        // The second Begin has no effect, so begun stays at 1.
        session.Begin();
        EXPECT_EQ(session.LastPage(), 5u);
        // Pages may be asked for in an arbitrary order, and those left out are not printed.
        EXPECT_TRUE(session.PrintPage(4));
        EXPECT_TRUE(session.PrintPage(2));
    }
    EXPECT_EQ(view.begun, 1);
    EXPECT_EQ(view.ended, 1);
    EXPECT_EQ(view.printedPages, (std::vector<unsigned>{4, 2}));
    // The recording numbers pages in the order they were drawn, so its page 1 is page 4 of the
    // job.
    EXPECT_EQ(dc.Texts(1)[0].text, "Page 4 of 5");

    ReportView ranged;
    ranged.pages = 5;
    CRecordingDC dc2;
    CPrintInfo range;
    // From 2 to 3, both ends included, gives two of the five pages.
    range.m_nFromPage = 2;
    range.m_nToPage = 3;
    EXPECT_EQ(RunPrintJob(ranged, dc2, range), 2);
    EXPECT_EQ(ranged.printedPages, (std::vector<unsigned>{2, 3}));
}

}  // namespace
