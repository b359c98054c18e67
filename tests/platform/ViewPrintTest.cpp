// A view in a print frame: the print preview through the modal seam, the real preview window,
// and printing to a PDF file chosen in the file dialog.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QMdiSubWindow>
#include <QPrintPreviewWidget>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTimer>

#include "base/RecordingDC.h"
#include "platform/FileDialog.h"
#include "platform/MdiFrame.h"
#include "platform/MessageBox.h"
#include "platform/PrintPreview.h"
#include "platform/View.h"
#include "tests/platform/QtTestApp.h"
#include "tests/support/gui/ModalScript.h"

namespace {

constexpr UINT kPrintMessage = 600023;

// Several rounds, because handling one posted message can post another, as the end of a print
// posts a close.
void Settle() {
    for (int i = 0; i < 5; ++i) QApplication::processEvents();
}

// Counts page objects but not the "/Pages" tree node; -1 means that the file couldn't be opened.
int PdfPages(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return -1;
    return static_cast<int>(QString::fromLatin1(f.readAll()).count(QRegularExpression("/Type\\s*/Page[^s]")));
}

class ReportFrame;
// The frame under test, or null once it has closed. OnClose clears it, so the tests can see that
// the frame is gone and TearDown doesn't delete it twice.
ReportFrame* g_reportFrame = nullptr;

// Kept outside the view, which goes with its frame.
struct Steps {
    int begun = 0;
    int ended = 0;
    bool preview = false;
} g_steps;

// Two pages of three lines; ends the preview by closing its frame, as the program's print view does.
class ReportView : public CFormView {
    DECLARE_MESSAGE_MAP()
public:
    ReportView() : CFormView(197) {}
    BOOL OnPreparePrinting(CPrintInfo* pInfo) override { return allow && DoPreparePrinting(pInfo); }
    void OnBeginPrinting(CDC* pDC, CPrintInfo* pInfo) override {
        ++g_steps.begun;
        g_steps.preview = pInfo->m_bPreview;
        // At 600 dots per inch 600 / 72 truncates to 8, so the font is 80 high and m_line becomes
        // 120.
        m_font.CreateFont(pDC->GetDeviceCaps(LOGPIXELSY) / 72 * 10, 0, 0, 0, FW_NORMAL, 0, 0, 0, 0, 5, 0, 0, 4,
                          "Arial");
        pDC->SelectObject(&m_font);
        m_line = pDC->GetTextExtent("#").cy * 3 / 2;
        // Set while printing begins, so the page count is known before the first page is drawn.
        pInfo->SetMaxPage(2);
    }
    void OnPrint(CDC* pDC, CPrintInfo* pInfo) override {
        for (int i = 0; i < 3; ++i) {
            CString s;
            s.Format("Page %d line %d", static_cast<int>(pInfo->m_nCurPage), i + 1);
            pDC->TextOut(0, i * m_line, s);
        }
    }
    void OnEndPrinting(CDC*, CPrintInfo*) override;
    // Stands in for the print command with a message box, so a test can tell from the box that the
    // preview's Print reached this handler.
    void OnFilePrint() { AfxMessageBox("T600023", MB_OK); }

    bool allow = true;

private:
    CFont m_font;
    int m_line = 0;
};

BEGIN_MESSAGE_MAP(ReportView, CFormView)
    ON_COMMAND(ID_FILE_PRINT_PREVIEW, &CView::OnFilePrintPreview)
    ON_COMMAND(ID_FILE_PRINT_DIRECT, &CView::OnFilePrint)
    ON_COMMAND(ID_FILE_PRINT, &ReportView::OnFilePrint)
END_MESSAGE_MAP()

class ReportFrame : public CMDIChildWnd {
    DECLARE_DYNCREATE(ReportFrame)
    DECLARE_MESSAGE_MAP()
public:
    // -1 makes the creation of the frame fail, either from the base class or because the view
    // couldn't be made.
    int OnCreate(LPCREATESTRUCT cs) {
        if (CMDIChildWnd::OnCreate(cs) == -1) return -1;
        return m_view.Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE | WS_MAXIMIZE | WS_BORDER, CRect(), this,
                             AFX_IDW_PANE_FIRST)
                   ? 0
                   : -1;
    }
    // The view is asked first, then the frame. This is how the print commands sent to the main
    // window find their handlers in the view.
    BOOL OnCmdMsg(UINT nID, int nCode) override {
        if (m_view.OnCmdMsg(nID, nCode)) return TRUE;
        return CFrameWnd::OnCmdMsg(nID, nCode);
    }
    void OnClose() {
        // The base call may destroy this frame, so nothing but the global pointer is touched after
        // it.
        CFrameWnd::OnClose();
        g_reportFrame = nullptr;
    }
    ReportView m_view;
};
IMPLEMENT_DYNCREATE(ReportFrame, CMDIChildWnd)
BEGIN_MESSAGE_MAP(ReportFrame, CMDIChildWnd)
    ON_WM_CREATE()
    ON_WM_CLOSE()
END_MESSAGE_MAP()

void ReportView::OnEndPrinting(CDC*, CPrintInfo*) {
    ++g_steps.ended;
    m_font.DeleteObject();
    // Posted, not sent: the view is a member of the frame, and closing it at once would destroy
    // the view inside its own handler. The frame may already be gone, hence the test for null.
    if (g_reportFrame) g_reportFrame->PostMessage(WM_CLOSE);
}

class ViewPrintTest : public ::testing::Test {
protected:
    void SetUp() override {
        TestApp();
        g_steps = Steps();
        // The main window has to be loaded before it can make the child frame, whose view is
        // created in OnCreate.
        m_main = new CMDIFrameWnd;
        ASSERT_TRUE(m_main->LoadFrame(0));
        m_main->ShowWindow(SW_SHOW);
        g_reportFrame = static_cast<ReportFrame*>(m_main->CreateNewChild(RUNTIME_CLASS(ReportFrame), 129));
        ASSERT_NE(g_reportFrame, nullptr);
        Settle();
    }
    void TearDown() override {
        // The child goes before its main window. If the test has closed it already, the pointer is
        // null and the delete does nothing.
        delete g_reportFrame;
        g_reportFrame = nullptr;
        delete m_main;
        Settle();
    }
    CMDIFrameWnd* m_main = nullptr;
};

TEST_F(ViewPrintTest, PreviewRunsThePrintingStepsAndClosesItsFrame) {
    // Refers to a member of the frame, so it must not be used once the frame has closed; the later
    // checks read g_steps instead.
    ReportView& view = g_reportFrame->m_view;
    EXPECT_EQ(g_reportFrame->GetActiveView(), &view);
    ModalScript script;
    CRecordingDC pages(4661, 6775, 600);
    // Runs in place of the preview window, while the preview is active and OnBeginPrinting has
    // already been called.
    script.Expect(ModalKind::PrintPreview, [&](ModalRequest& r) {
        EXPECT_EQ(r.owner, &view);
        CPrintPreview* preview = ActivePrintPreview();
        ASSERT_NE(preview, nullptr);
        EXPECT_EQ(preview->Info().GetMaxPage(), 2u);
        // The pages may be drawn any number of times while the preview is open.
        EXPECT_EQ(preview->RenderTo(std::shared_ptr<CDrawDevice>(pages.GetDevice(), [](CDrawDevice*) {})), 2);
        // The empty deleter only lends the device: pages owns it, so the shared pointer must not
        // free it.
        EXPECT_EQ(preview->RenderTo(std::shared_ptr<CDrawDevice>(pages.GetDevice(), [](CDrawDevice*) {})), 2);
        // Goes through ID_FILE_PRINT to the view's own handler, whose message box is the next step
        // of the script.
        preview->Print();
    });
    script.MessageBox("T600023");
    // Posted to the main window; the Settle below delivers it and also the close that the end of
    // the preview posts.
    m_main->PostMessage(WM_COMMAND, ID_FILE_PRINT_PREVIEW);
    Settle();
    EXPECT_TRUE(script.Finished()) << script.Report();
    EXPECT_EQ(g_steps.begun, 1);
    EXPECT_EQ(g_steps.ended, 1);
    EXPECT_TRUE(g_steps.preview);
    EXPECT_EQ(g_reportFrame, nullptr) << "the preview's end closed the frame";
    // Two renders of two pages each, from a single OnBeginPrinting.
    ASSERT_EQ(pages.PageCount(), 4);
    const std::vector<DrawRecord> first = pages.Texts(1);
    ASSERT_EQ(first.size(), 3u);
    EXPECT_EQ(first[0].text, "Page 1 line 1");
    // The third line of the page has index 2, so it lies two line heights of 120 down.
    EXPECT_EQ(first[2].rect.TopLeft(), CPoint(0, 2 * 120));
    EXPECT_EQ(pages.Texts(2)[0].text, "Page 2 line 1");
}

TEST_F(ViewPrintTest, PreviewWindowShowsThePagesUntilClosed) {
    ReportView& view = g_reportFrame->m_view;
    int shownPages = -1;
    int renders = 0;
    // RunPrintPreview blocks until the window is closed, so the inspection is queued first and
    // runs in the preview's own event loop.
    QTimer::singleShot(0, [&] {
        CPrintPreview* preview = ActivePrintPreview();
        if (!preview) return;
        renders = preview->RenderCount();
        auto* widget = g_reportFrame->ClientWidget()->findChild<QPrintPreviewWidget*>();
        if (widget) shownPages = widget->pageCount();
        // Closing through the action is what lets RunPrintPreview return.
        if (auto* close = g_reportFrame->ClientWidget()->findChild<QAction*>("closePreview")) close->trigger();
    });
    EXPECT_TRUE(RunPrintPreview(view));
    EXPECT_GE(renders, 1);
    EXPECT_EQ(shownPages, 2);
    EXPECT_EQ(g_steps.begun, 1);
    EXPECT_EQ(g_steps.ended, 1);
    // The frame's close is still waiting in the queue when the preview returns.
    Settle();
    EXPECT_EQ(g_reportFrame, nullptr);
}

TEST_F(ViewPrintTest, CancelledPreparationShowsNoPreview) {
    g_reportFrame->m_view.allow = false;
    // A script with no steps: Finished() holds although no dialog is announced to it.
    ModalScript script;
    EXPECT_FALSE(RunPrintPreview(g_reportFrame->m_view));
    EXPECT_TRUE(script.Finished()) << script.Report();
    EXPECT_EQ(g_steps.begun, 0);
}

TEST_F(ViewPrintTest, PrintWritesThePagesToTheChosenPdf) {
    QTemporaryDir dir;
    // Chosen without an extension; the file is expected below with ".pdf" added.
    const std::string chosen = dir.filePath("report").toStdString();
    ModalScript script;
    script.Expect(ModalKind::FileDialog, [&](ModalRequest& r) {
        // False asks for a save dialog, not an open one.
        EXPECT_FALSE(r.open);
        EXPECT_EQ(r.filter, "PDF (*.pdf)|*.pdf||");
        r.result = IDOK;
        r.answerText = chosen;
    });
    m_main->SendMessage(WM_COMMAND, ID_FILE_PRINT_DIRECT);
    EXPECT_TRUE(script.Finished()) << script.Report();
    EXPECT_EQ(PdfPages(QString::fromStdString(chosen + ".pdf")), 2);
    EXPECT_FALSE(g_steps.preview);

    // There is no Settle between the two commands. The first job has posted a close to the frame,
    // and delivering it would take away the view that the second command needs.
    ModalScript cancel;
    cancel.Expect(ModalKind::FileDialog, [](ModalRequest& r) { r.result = IDCANCEL; });
    m_main->SendMessage(WM_COMMAND, ID_FILE_PRINT_DIRECT);
    EXPECT_TRUE(cancel.Finished()) << cancel.Report();
    // Still 1, from the first job: cancelling the file dialog stops the second one before
    // OnBeginPrinting.
    EXPECT_EQ(g_steps.begun, 1);
}

}  // namespace
