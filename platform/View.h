#pragma once
// Views: a window of the program's own class inside a frame, drawn by OnDraw, with the printing
// steps. Print (ID_FILE_PRINT_DIRECT) writes the pages to a PDF file chosen in a save dialog;
// the print preview (ID_FILE_PRINT_PREVIEW) shows them in the view's frame (PrintPreview.h).
#include "base/PrintJob.h"
#include "platform/Frame.h"

struct CCreateContext;

class CView : public CWnd, public CPrintSteps {
    DECLARE_MESSAGE_MAP()
public:
    static const CRuntimeClass classCView;
    virtual const CRuntimeClass* GetRuntimeClass() const;

    CView();
    ~CView() override;

    virtual BOOL Create(const char* lpszClassName, const char* lpszWindowName, DWORD dwStyle, const CRect& rect,
                        CWnd* pParentWnd, UINT nID, CCreateContext* pContext);
    BOOL Create(const char* lpszClassName, const char* lpszWindowName, DWORD dwStyle, const CRect& rect,
                CWnd* pParentWnd, UINT nID) override {
        return Create(lpszClassName, lpszWindowName, dwStyle, rect, pParentWnd, nID, nullptr);
    }
    BOOL DestroyWindow() override;
    // Called once the window is gone; a view never deletes itself here.
    virtual void PostNcDestroy() {}
    CFrameWnd* GetParentFrame() const;

    virtual void OnDraw(CDC*) {}
    void OnPrint(CDC* pDC, CPrintInfo*) override { OnDraw(pDC); }

    void OnPaint();
    void OnFilePrint();
    void OnFilePrintPreview();
};

// A view made from a dialog template; the forms the program uses are empty.
class CFormView : public CView {
public:
    static const CRuntimeClass classCFormView;
    const CRuntimeClass* GetRuntimeClass() const override;
    explicit CFormView(UINT nIDTemplate) : m_nIDTemplate(nIDTemplate) {}
    UINT GetTemplateId() const { return m_nIDTemplate; }

protected:
    UINT m_nIDTemplate;
};
