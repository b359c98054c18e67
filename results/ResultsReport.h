#pragma once
// The results report: the percentiles and summary statistics of the last run's result sets
// that the results selection chose, at the time slices or per contaminant, page by page.
#include "results/ReportBody.h"

class CReportPrinter;
class CResultStats;

class CResultsReport : public CReportBody {
public:
    explicit CResultsReport(CReportPrinter& printer) : m_printer(printer) {}

    // Builds the model's page-start records; the page count.
    int Paginate(CDC* pDC) override;
    // The body of page m_nCurPage.
    void PrintPage(CDC* pDC, CPrintInfo* pInfo) override;
    // One statistics block; a missing record prints its labels without values.
    void PrintStatistics(CDC* pDC, const CResultStats* stats);
    // The lines of a statistics block, fixed by the run's realisations.
    int StatisticsLines() const;

private:
    CReportPrinter& m_printer;
};
