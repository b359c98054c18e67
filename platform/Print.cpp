/*
 * Holds the current page set-up and prints a view's pages into a PDF file through a CPrintSession
 * and a CPainterDevice.
 */
#include "platform/Print.h"

#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>

#include "platform/PainterDevice.h"

// Returned by reference: the page set-up dialog assigns to it to change later prints.
PageSetup& CurrentPageSetup() {
    static PageSetup current;
    return current;
}

PdfPageSetup PdfPageSetupFor(const PageSetup& setup) {
    PdfPageSetup pdf;
    switch (setup.paper) {
    case PaperSize::A4: pdf.widthMm = 210.0, pdf.heightMm = 297.0; break;
    case PaperSize::A3: pdf.widthMm = 297.0, pdf.heightMm = 420.0; break;
    case PaperSize::Letter: pdf.widthMm = 215.9, pdf.heightMm = 279.4; break;
    case PaperSize::Legal: pdf.widthMm = 215.9, pdf.heightMm = 355.6; break;
    }
    pdf.landscape = setup.landscape;
    return pdf;
}

// Width and height go in upright; Landscape makes Qt swap them, so A4 comes out 297 by 210 mm.
QPageLayout PageLayoutOf(const PdfPageSetup& setup) {
    return QPageLayout(QPageSize(QSizeF(setup.widthMm, setup.heightMm), QPageSize::Millimeter),
                       setup.landscape ? QPageLayout::Landscape : QPageLayout::Portrait,
                       QMarginsF(setup.marginMm, setup.marginMm, setup.marginMm, setup.marginMm),
                       QPageLayout::Millimeter);
}

int PrintToPdf(CPrintSteps& steps, const QString& path, const PdfPageSetup& setup) {
    CPrintInfo info;
    CDC dc;
    CPrintSession session(steps, dc, info);
    // Comes before the painter opens the file, so a job cancelled here leaves none behind.
    if (!session.Prepare()) return -1;

    QPdfWriter writer(path);
    writer.setResolution(setup.dpi);
    writer.setPageLayout(PageLayoutOf(setup));
    QPainter painter;
    if (!painter.begin(&writer)) return -1;
    dc.SetDevice(std::make_shared<CPainterDevice>(&painter, &writer));

    session.Begin();
    int printed = 0;
    for (unsigned page = session.FirstPage(); page <= session.LastPage(); ++page) {
        // A page that fails ends the loop uncounted; the pages before it still count.
        if (!session.PrintPage(page)) break;
        ++printed;
    }
    session.End();
    painter.end();
    return printed;
}
