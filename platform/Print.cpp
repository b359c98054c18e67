#include "Print.h"

#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>

#include "PainterDevice.h"

int PrintToPdf(CPrintSteps& steps, const QString& path, const PdfPageSetup& setup)
{
    CPrintInfo info;
    CDC dc;
    CPrintSession session(steps, dc, info);
    if (!session.Prepare()) return -1;

    QPdfWriter writer(path);
    writer.setResolution(setup.dpi);
    writer.setPageLayout(QPageLayout(QPageSize(QSizeF(setup.widthMm, setup.heightMm), QPageSize::Millimeter),
                                     QPageLayout::Portrait,
                                     QMarginsF(setup.marginMm, setup.marginMm, setup.marginMm, setup.marginMm),
                                     QPageLayout::Millimeter));
    QPainter painter;
    if (!painter.begin(&writer)) return -1;
    dc.SetDevice(std::make_shared<CPainterDevice>(&painter, &writer));

    session.Begin();
    int printed = 0;
    for (unsigned page = session.FirstPage(); page <= session.LastPage(); ++page) {
        if (!session.PrintPage(page)) break;
        ++printed;
    }
    session.End();
    painter.end();
    return printed;
}
