#pragma once
// The print preview of a view: its printing steps on the preview printer, run as a modal
// interaction through the modal seam. The program shows Qt's print preview widget in the
// view's frame with Print, page and zoom buttons and Close; a test script answers the request
// and may render the pages onto any device meanwhile.
#include <QPrinter>
#include <memory>

#include "platform/Print.h"

class CView;
class CDrawDevice;

class CPrintPreview {
public:
    explicit CPrintPreview(CView& view, const PdfPageSetup& setup = CurrentPdfPageSetup());
    ~CPrintPreview();

    // OnPreparePrinting, then OnBeginPrinting on the preview printer's metrics.
    bool Begin();
    // Every page in order, until the view stops; returns the pages drawn.
    int Render(QPrinter* printer);
    int RenderTo(std::shared_ptr<CDrawDevice> device);
    // The preview's Print button: the view gets ID_FILE_PRINT.
    void Print();
    void End();

    QPrinter& Printer() { return m_printer; }
    CPrintInfo& Info() { return m_info; }
    CView& View() { return m_view; }
    int RenderCount() const { return m_renders; }

private:
    int RenderPages(std::shared_ptr<CDrawDevice> device);
    CView& m_view;
    QPrinter m_printer;
    CDC m_dc;
    CPrintInfo m_info;
    CPrintSession m_session;
    std::shared_ptr<CDrawDevice> m_measure;
    int m_renders = 0;
};

// The preview being shown, for the seam's handlers; null when none is.
CPrintPreview* ActivePrintPreview();

// Runs the preview of a view to its end. False when the view cancelled in its preparation.
bool RunPrintPreview(CView& view);
