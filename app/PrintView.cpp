/*
 * Runs one print job at a time through the framework's printing steps. OnBeginPrinting makes the
 * report printer and learns the number of pages from it, OnPrint passes on one page per call, and
 * OnEndPrinting drops the printer and asks the frame to close. The model and the frame pointer
 * come from the application object.
 */
#include "app/PrintView.h"

#include "app/KelmoraApp.h"
#include "app/PrintFrame.h"
#include "base/TextFormat.h"
#include "language/LanguageTable.h"
#include "language/TextIds.h"
#include "platform/Cursors.h"
#include "platform/MessageBox.h"
#include "platform/WindowPaint.h"
#include "resources/Resources.h"
#include "results/PrintedReports.h"
#include "results/ReportPrinter.h"

const CRuntimeClass CPrintView::classCPrintView = {"CPrintView", nullptr, &CFormView::classCFormView};
const CRuntimeClass* CPrintView::GetRuntimeClass() const { return &classCPrintView; }

BEGIN_MESSAGE_MAP(CPrintView, CFormView)
    ON_COMMAND(ID_FILE_PRINT_PREVIEW, &CView::OnFilePrintPreview)
    ON_COMMAND(ID_FILE_PRINT_DIRECT, &CView::OnFilePrint)
    ON_COMMAND(ID_FILE_PRINT, &CPrintView::OnFilePrint)
END_MESSAGE_MAP()

CPrintView::CPrintView() : CFormView(IDD_PRINT_VIEW) {}

CPrintView::~CPrintView() = default;

BOOL CPrintView::PreCreateWindow(CREATESTRUCT& cs) {
    if (!CWnd::PreCreateWindow(cs)) return FALSE;
    cs.dwExStyle |= WS_EX_CLIENTEDGE;
    cs.style &= ~static_cast<LONG>(WS_BORDER);
    cs.lpszClass = AfxRegisterWndClass(CS_DBLCLKS | CS_HREDRAW | CS_VREDRAW, LoadStandardCursor(IDC_ARROW),
                                       reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1));
    return TRUE;
}

BOOL CPrintView::OnPreparePrinting(CPrintInfo* pInfo) { return DoPreparePrinting(pInfo); }

void CPrintView::OnBeginPrinting(CDC* pDC, CPrintInfo* pInfo) {
    CLandfillModel& model = theApp.m_model;
    m_report = std::make_unique<CReportPrinter>(model, ChoosePrintedReport);
    if (CFrameWnd* frame = GetParentFrame()) frame->SetWindowText(ReportFileName(model.m_filePath).c_str());
    if (CWnd* main = AfxGetMainWnd())
        main->SetWindowText(FormatText("Kelmora %s", theApp.GetVersionText(true, false)).c_str());
    // The job has to begin before the page limit can be set, as BeginJob returns the page count.
    const int pages = m_report->BeginJob(pDC, pInfo->m_bPreview);
    pInfo->SetMaxPage(static_cast<unsigned>(pages));
    CFormView::OnBeginPrinting(pDC, pInfo);
}

void CPrintView::OnPrint(CDC* pDC, CPrintInfo* pInfo) {
    if (m_report) m_report->PrintPage(pDC, pInfo);
}

void CPrintView::OnEndPrinting(CDC* pDC, CPrintInfo* pInfo) {
    if (m_report) m_report->EndJob();
    m_report.reset();
    CFormView::OnEndPrinting(pDC, pInfo);
    // Posted, not sent: the view is a member of the frame, and closing the frame right here could
    // destroy the view while this method is still running.
    if (theApp.m_pPrintFrame) theApp.m_pPrintFrame->PostMessage(WM_CLOSE);
}

void CPrintView::OnFilePrint() { AfxMessageBox(theLanguageTable.GetText(kTextMainPrintingNotAvailable), MB_OK); }
