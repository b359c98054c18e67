#pragma once
// The reports the print selection chooses among (CLandfillModel::m_printSelection).
#include <memory>

#include "results/ReportBody.h"

class CReportPrinter;

// 0 the model report, 1 the results report, each on the printer's page machinery; null for any
// other selection.
std::unique_ptr<CReportBody> ChoosePrintedReport(CReportPrinter& printer, int selection);
