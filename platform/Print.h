#pragma once
// Running a view's printing steps on real output: a PDF file (tests and saving a report).
#include <QPageLayout>
#include <QString>

#include "base/PrintJob.h"

struct PdfPageSetup {
    double widthMm = 210.0;  // A4, as the paper stands upright
    double heightMm = 297.0;
    double marginMm = 6.35;  // a printer's unprintable border
    int dpi = 600;
    bool landscape = false;
};

// The paper sizes File > Print Setup offers, in the order of its list.
enum class PaperSize { A4, A3, Letter, Legal };

// The page set-up chosen with File > Print Setup, used by every later print and preview.
struct PageSetup {
    PaperSize paper = PaperSize::A4;
    bool landscape = false;
};

PageSetup& CurrentPageSetup();
// The PDF page of a set-up: its paper's size upright, the orientation apart.
PdfPageSetup PdfPageSetupFor(const PageSetup& setup);
inline PdfPageSetup CurrentPdfPageSetup() { return PdfPageSetupFor(CurrentPageSetup()); }
QPageLayout PageLayoutOf(const PdfPageSetup& setup);

// Prepare, begin, print every page and end, into a PDF file. Returns the pages printed, or -1
// when the view cancelled in its preparation or the file could not be written.
int PrintToPdf(CPrintSteps& steps, const QString& path, const PdfPageSetup& setup = CurrentPdfPageSetup());
