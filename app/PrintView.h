#pragma once
// The empty form view inside the print frame. Its printing steps hand the page work to the
// report printer; the print preview is the report's output, and its end closes the frame.
#include <memory>

#include "platform/View.h"

class CReportPrinter;

class CPrintView : public CFormView {
    DECLARE_MESSAGE_MAP()
public:
    static const CRuntimeClass classCPrintView;
    const CRuntimeClass* GetRuntimeClass() const override;

    CPrintView();
    ~CPrintView() override;

    BOOL PreCreateWindow(CREATESTRUCT& cs) override;
    // The view lives inside its frame, so it never deletes itself.
    void PostNcDestroy() override {}

    BOOL OnPreparePrinting(CPrintInfo* pInfo) override;
    void OnBeginPrinting(CDC* pDC, CPrintInfo* pInfo) override;
    void OnPrint(CDC* pDC, CPrintInfo* pInfo) override;
    void OnEndPrinting(CDC* pDC, CPrintInfo* pInfo) override;
    // The preview's Print button: printing is not offered.
    void OnFilePrint();

private:
    // The fonts and report of the job that runs; none between jobs.
    std::unique_ptr<CReportPrinter> m_report;
};
