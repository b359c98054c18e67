/*
 * Turns the print selection into a new report body, owned by the caller, that prints through the
 * given printer.
 */
#include "results/PrintedReports.h"

#include "results/ModelReport.h"
#include "results/ResultsReport.h"

std::unique_ptr<CReportBody> ChoosePrintedReport(CReportPrinter& printer, int selection) {
    switch (selection) {
    case 0: return std::make_unique<CModelReport>(printer);
    case 1: return std::make_unique<CResultsReport>(printer);
    default: return nullptr;
    }
}
