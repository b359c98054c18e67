/*
 * Ties a view to the frame around it and routes painting and printing to the view's own drawing
 * steps. Creation may make the view the frame's active one; destroying the window or the object
 * clears that pointer, so the frame is not left with a dead view.
 */
#include "platform/View.h"

#include "platform/FileDialog.h"
#include "platform/PrintPreview.h"
#include "platform/WindowDC.h"

// The null base ends the chain that IsDerivedFrom walks.
const CRuntimeClass CView::classCView = {"CView", nullptr, nullptr};
const CRuntimeClass* CView::GetRuntimeClass() const { return &classCView; }
const CRuntimeClass CFormView::classCFormView = {"CFormView", nullptr, &CView::classCView};
const CRuntimeClass* CFormView::GetRuntimeClass() const { return &classCFormView; }

BEGIN_MESSAGE_MAP(CView, CWnd)
    ON_WM_PAINT()
END_MESSAGE_MAP()

CView::CView() = default;

CView::~CView() {
    if (CFrameWnd* frame = GetParentFrame())
        if (frame->GetActiveView() == this) frame->SetActiveView(nullptr);
}

BOOL CView::Create(const char* lpszClassName, const char* lpszWindowName, DWORD dwStyle, const CRect& rect,
                   CWnd* pParentWnd, UINT nID, CCreateContext*) {
    if (!CWnd::Create(lpszClassName, lpszWindowName, dwStyle, rect, pParentWnd, nID)) return FALSE;
    if (auto* frame = dynamic_cast<CFrameWnd*>(pParentWnd)) {
        // Only the first pane becomes active by itself, and it does not displace a view that is
        // already active.
        if (nID == AFX_IDW_PANE_FIRST && !frame->GetActiveView()) frame->SetActiveView(this);
        frame->RecalcLayout();
    }
    return TRUE;
}

BOOL CView::DestroyWindow() {
    if (CFrameWnd* frame = GetParentFrame())
        if (frame->GetActiveView() == this) frame->SetActiveView(nullptr);
    const BOOL done = CWnd::DestroyWindow();
    // The result is held in a local, so no member is read after PostNcDestroy.
    if (done) PostNcDestroy();
    return done;
}

CFrameWnd* CView::GetParentFrame() const {
    // The nearest frame wins, however many plain windows lie between.
    for (CWnd* p = GetParent(); p; p = p->GetParent())
        if (auto* f = dynamic_cast<CFrameWnd*>(p)) return f;
    return nullptr;
}

void CView::OnPaint() {
    CPaintDC dc(this);
    OnPrepareDC(&dc);
    OnDraw(&dc);
}

void CView::OnFilePrint() {
    CFileDialog dlg(FALSE, "pdf", "report.pdf", OFN_OVERWRITEPROMPT | OFN_PATHMUSTEXIST, "PDF (*.pdf)|*.pdf||", this);
    if (dlg.DoModal() != IDOK) return;
    PrintToPdf(*this, QString::fromUtf8(dlg.GetPathName().GetString()));
}

void CView::OnFilePrintPreview() { RunPrintPreview(*this); }
