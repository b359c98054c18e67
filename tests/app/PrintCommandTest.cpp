// Print Model and Print Results from the main menu: the print frame, the preview through the
// modal seam with the report's pages, its Print button, and the frame closed when it ends;
// the results report of a run of the start-up model.
#include <QApplication>

#include "app/KelmoraApp.h"
#include "app/MainFrame.h"
#include "app/PrintFrame.h"
#include "base/RecordingDC.h"
#include "base/TextFormat.h"
#include "platform/Controls.h"
#include "platform/PageSetupDlg.h"
#include "platform/PrintPreview.h"
#include "resources/CommandIds.h"
#include "resources/Resources.h"
#include "results/PrintResultsDlg.h"
#include "tests/support/app/ShellFixture.h"
#include "tests/support/gui/ModalScript.h"

namespace {

void Settle() {
    for (int i = 0; i < 5; ++i) QApplication::processEvents();
}

std::shared_ptr<CDrawDevice> Borrow(CRecordingDC& dc) {
    return std::shared_ptr<CDrawDevice>(dc.GetDevice(), [](CDrawDevice*) {});
}

class PrintCommandTest : public StartedProgram {
protected:
    void Command(UINT id) {
        theApp.MainFrame()->SendMessage(WM_COMMAND, id, 0);
        Settle();
    }
    // The body lines of one recorded page: body-font texts grouped by line.
    static std::vector<std::string> Body(const CRecordingDC& dc, int page) {
        std::vector<std::string> lines;
        int y = -1;
        for (const DrawRecord& r : dc.Texts(page)) {
            if (r.font.lfHeight == 48 || r.text == " ") continue;
            if (lines.empty() || r.rect.top != y) {
                lines.push_back(r.text);
                y = r.rect.top;
            } else {
                lines.back() += " " + r.text;
            }
        }
        return lines;
    }
};

TEST_F(PrintCommandTest, PrintModelShowsThePreviewAndItsEndClosesTheFrame) {
    CLandfillModel& model = theApp.m_model;
    model.m_printSelection = 1;
    CRecordingDC pages;
    unsigned pageCount = 0;
    ModalScript script;
    script.Expect(ModalKind::PrintPreview, [&](ModalRequest& r) {
        ASSERT_NE(theApp.m_pPrintFrame, nullptr);
        EXPECT_EQ(r.owner, &theApp.m_pPrintFrame->m_view);
        EXPECT_EQ(model.m_printSelection, 0);
        EXPECT_EQ(theApp.m_pPrintFrame->GetWindowText().str(), model.m_filePath);
        CPrintPreview* preview = ActivePrintPreview();
        ASSERT_NE(preview, nullptr);
        pageCount = preview->Info().GetMaxPage();
        EXPECT_EQ(pageCount, model.m_pageStarts.size());
        EXPECT_EQ(preview->RenderTo(Borrow(pages)), static_cast<int>(pageCount));
        preview->Print();
    });
    script.MessageBox("T600023").Type(MB_OK);
    Command(ID_PRINT_MODEL);
    EXPECT_TRUE(script.Finished()) << script.Report();
    EXPECT_EQ(theApp.m_pPrintFrame, nullptr) << "the end of the preview closed the frame";
    ASSERT_GT(pageCount, 3u);
    EXPECT_EQ(pages.PageCount(), static_cast<int>(pageCount));
    const std::vector<std::string> first = Body(pages, 1);
    ASSERT_FALSE(first.empty());
    EXPECT_EQ(first[0], "T800001");
    bool footer = false;
    for (const DrawRecord& r : pages.Texts(static_cast<int>(pageCount)))
        if (r.text == FormatText("Page %u of %u", pageCount, pageCount)) footer = true;
    EXPECT_TRUE(footer);

    // A second request makes a fresh frame and paginates afresh.
    model.m_projectInfo[3] = std::string(2000, 'x');  // one word wider than the page: one more header line
    ModalScript again;
    again.Expect(ModalKind::PrintPreview, [&](ModalRequest&) {
        EXPECT_NE(theApp.m_pPrintFrame, nullptr);
        EXPECT_GE(ActivePrintPreview()->Info().GetMaxPage(), pageCount);
    });
    Command(ID_PRINT_MODEL);
    EXPECT_TRUE(again.Finished()) << again.Report();
    EXPECT_EQ(theApp.m_pPrintFrame, nullptr);
}

// File > Print Setup chooses the page the reports are laid out on; Cancel keeps the last choice.
TEST_F(PrintCommandTest, PrintSetupChoosesTheReportsPage) {
    const PageSetup saved = CurrentPageSetup();
    CLandfillModel& model = theApp.m_model;
    ModalScript choose;
    choose.Dialog(CPageSetupDlg::IDD)
        .Do([](CDialog& d) {
            EXPECT_EQ(d.GetWindowText().str(), "T803000");
            EXPECT_EQ(static_cast<CComboBox*>(d.GetDlgItem(CPageSetupDlg::IDC_PAPER))->GetCurSel(), 0) << "A4";
            EXPECT_EQ(d.GetCheckedRadioButton(CPageSetupDlg::IDC_PORTRAIT, CPageSetupDlg::IDC_LANDSCAPE),
                      CPageSetupDlg::IDC_PORTRAIT);
        })
        .Select(CPageSetupDlg::IDC_PAPER, 1)
        .Click(CPageSetupDlg::IDC_LANDSCAPE)
        .Ok();
    Command(ID_FILE_PRINT_SETUP);
    ASSERT_TRUE(choose.Finished()) << choose.Report();

    // Reopened, it shows the choice; a change given up with Cancel is not kept.
    ModalScript cancelled;
    cancelled.Dialog(CPageSetupDlg::IDD)
        .Do([](CDialog& d) {
            EXPECT_EQ(static_cast<CComboBox*>(d.GetDlgItem(CPageSetupDlg::IDC_PAPER))->GetCurSel(), 1) << "A3";
            EXPECT_EQ(d.GetCheckedRadioButton(CPageSetupDlg::IDC_PORTRAIT, CPageSetupDlg::IDC_LANDSCAPE),
                      CPageSetupDlg::IDC_LANDSCAPE);
        })
        .Select(CPageSetupDlg::IDC_PAPER, 2)
        .Click(CPageSetupDlg::IDC_PORTRAIT)
        .Cancel();
    Command(ID_FILE_PRINT_SETUP);
    ASSERT_TRUE(cancelled.Finished()) << cancelled.Report();

    // The model report's preview is laid out on A3 across, less the printer's border.
    int width = 0, height = 0;
    ModalScript preview;
    preview.Expect(ModalKind::PrintPreview, [&](ModalRequest&) {
        width = model.m_pageWidth;
        height = model.m_pageHeight;
    });
    Command(ID_PRINT_MODEL);
    EXPECT_TRUE(preview.Finished()) << preview.Report();
    EXPECT_NEAR(width, (420.0 - 2 * 6.35) / 25.4 * 600, 5);
    EXPECT_NEAR(height, (297.0 - 2 * 6.35) / 25.4 * 600, 5);
    CurrentPageSetup() = saved;
}

TEST_F(PrintCommandTest, PrintResultsAsksForTheResultSetsFirst) {
    CLandfillModel& model = theApp.m_model;
    ModalScript cancelled;
    cancelled.Dialog(IDD_PRINT_RESULTS).Cancel();
    Command(ID_PRINT_RESULTS);
    EXPECT_TRUE(cancelled.Finished()) << cancelled.Report();
    EXPECT_EQ(theApp.m_pPrintFrame, nullptr) << "no preview without a choice";

    // A deterministic run of the start-up model, then its results report.
    model.m_deterministicRun = 1;
    ModalScript run;
    run.Dialog(IDD_RUN_PROGRESS);
    run.MessageBox("T400").Type(MB_OK);
    Command(ID_RUN);
    ASSERT_TRUE(run.Finished()) << run.Report();

    CRecordingDC pages;
    int drawn = 0;
    ModalScript script;
    script.Dialog(IDD_PRINT_RESULTS)
        .Click(CPrintResultsDlg::ID_CLEAR_ALL)
        .Click(CPrintResultsDlg::IDC_COMPLIANCE_POINT)
        .Ok();
    script.Expect(ModalKind::PrintPreview, [&](ModalRequest&) {
        EXPECT_EQ(model.m_printSelection, 1);
        drawn = ActivePrintPreview()->RenderTo(Borrow(pages));
    });
    Command(ID_PRINT_RESULTS);
    EXPECT_TRUE(script.Finished()) << script.Report();
    EXPECT_EQ(model.m_resultsReportSections, 0x4);
    EXPECT_EQ(theApp.m_pPrintFrame, nullptr);

    // One page per included contaminant: its heading, then each slice's year and the
    // deterministic value at the compliance point.
    std::vector<int> included;
    for (size_t i = 0; i < model.m_contaminants.size(); ++i)
        if (model.m_contaminants[i].m_included) included.push_back(static_cast<int>(i));
    ASSERT_FALSE(included.empty());
    ASSERT_EQ(drawn, static_cast<int>(included.size()));
    for (size_t page = 0; page < included.size(); ++page) {
        const int c = included[page];
        std::vector<std::string> expected = {"T801001 " + model.m_contaminants[static_cast<size_t>(c)].m_name};
        for (int k = 0; k < 5; ++k) {
            const int t = model.m_sliceIndices[static_cast<size_t>(k)];
            const int year = model.m_outputTimes[static_cast<size_t>(t)];
            expected.push_back(year == 20000 ? "T801002" : FormatText("T801003 %d", year));
            const CResultStats& s = model.m_planPoints[0].m_concStats[static_cast<size_t>(c)][static_cast<size_t>(t)];
            expected.push_back("T226021 " + FormatText("%.6G", s.GetPercentile(3)));
        }
        EXPECT_EQ(Body(pages, static_cast<int>(page) + 1), expected) << "page " << page + 1;
    }
}

}  // namespace
