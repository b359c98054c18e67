#pragma once
// A printed report's body as the page machinery (CReportPrinter) sees it, so that the machinery
// needs to know none of the reports that use it.
class CDC;
class CPrintInfo;

class CReportBody {
public:
    virtual ~CReportBody() = default;
    // Builds the model's page-start records; the page count.
    virtual int Paginate(CDC* pDC) = 0;
    // The body of page m_nCurPage.
    virtual void PrintPage(CDC* pDC, CPrintInfo* pInfo) = 0;
};
