#pragma once
// Running a view's printing steps on real output: a PDF file (tests and saving a report).
#include <QString>

#include "PrintJob.h"

struct PdfPageSetup {
    double widthMm = 210.0;  // A4
    double heightMm = 297.0;
    double marginMm = 6.35;  // a printer's unprintable border
    int dpi = 600;
};

// Prepare, begin, print every page and end, into a PDF file. Returns the pages printed, or -1
// when the view cancelled in its preparation or the file could not be written.
int PrintToPdf(CPrintSteps& steps, const QString& path, const PdfPageSetup& setup = {});
