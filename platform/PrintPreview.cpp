/*
 * Shows a view's printed pages on screen, inside the view's frame or in a window of their own.
 * RunPrintPreview prepares the session, makes the preview the active one and sends a request
 * through the modal seam; RunPreviewWindow then finds it through ActivePrintPreview, builds the
 * panel and runs an event loop until the panel closes. Whenever the preview widget asks for pages,
 * Render runs the session over them with a fresh painter. Between renders the device context holds
 * a measuring device without a painter.
 */
#include "platform/PrintPreview.h"

#include <QAction>
#include <QEvent>
#include <QEventLoop>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPointer>
#include <QPrintPreviewWidget>
#include <QShortcut>
#include <QToolBar>
#include <QVBoxLayout>

#include "platform/CmdTarget.h"
#include "platform/MdiFrame.h"
#include "platform/ModalInput.h"
#include "platform/ModalSeam.h"
#include "platform/PainterDevice.h"
#include "platform/View.h"

namespace {

CPrintPreview* g_active = nullptr;

// Keeps the preview panel over the whole client area of the frame it is shown in.
class FollowSize : public QObject {
public:
    // Owned by the panel and so deleted with it.
    FollowSize(QWidget* host, QWidget* panel) : QObject(panel), m_panel(panel) { host->installEventFilter(this); }
    bool eventFilter(QObject* o, QEvent* e) override {
        if (e->type() == QEvent::Resize && m_panel) m_panel->setGeometry(static_cast<QWidget*>(o)->rect());
        return false;
    }

private:
    QPointer<QWidget> m_panel;
};

void RunPreviewWindow(ModalRequest&) {
    CPrintPreview* preview = ActivePrintPreview();
    if (!preview) return;
    CFrameWnd* frame = preview->View().GetParentFrame();
    QWidget* host = frame ? frame->ClientWidget() : nullptr;
    // Maximised before the host's size is read for the panel.
    if (auto* child = dynamic_cast<CMDIChildWnd*>(frame)) child->MDIMaximize();

    // The host owns the panel and may destroy it while the loop runs; the pointer then turns null
    // and the final delete does nothing.
    QPointer<QWidget> panel = new QWidget(host, host ? Qt::Widget : Qt::Window);
    auto* layout = new QVBoxLayout(panel);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* bar = new QToolBar(panel);
    auto* view = new QPrintPreviewWidget(&preview->Printer(), panel);
    layout->addWidget(bar);
    layout->addWidget(view, 1);
    QEventLoop loop;
    bar->addAction("Print...", [preview] { preview->Print(); });
    bar->addAction("Next Page", view, [view] { view->setCurrentPage(view->currentPage() + 1); });
    bar->addAction("Prev Page", view, [view] { view->setCurrentPage(view->currentPage() - 1); });
    bar->addAction("Two Page", view, [view] {
        view->viewMode() == QPrintPreviewWidget::SinglePageView ? view->setFacingPagesViewMode()
                                                                : view->setSinglePageViewMode();
    });
    bar->addAction("Zoom In", view, [view] { view->zoomIn(); });
    bar->addAction("Zoom Out", view, [view] { view->zoomOut(); });
    QAction* close = bar->addAction("Close", &loop, [&loop] { loop.quit(); });
    close->setObjectName("closePreview");
    // Escape leaves the preview as Close does, wherever the focus is in the frame.
    auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), panel, [&loop] { loop.quit(); });
    escape->setContext(Qt::WindowShortcut);
    QObject::connect(view, &QPrintPreviewWidget::paintRequested, view,
                     [preview](QPrinter* printer) { GuardedCall([&] { preview->Render(printer); }); });
    // Without this the loop would keep running after the host took the panel with it.
    QObject::connect(panel, &QObject::destroyed, &loop, [&loop] { loop.quit(); });
    if (host) {
        panel->setGeometry(host->rect());
        new FollowSize(host, panel);
    } else {
        panel->resize(800, 900);
    }
    panel->show();
    panel->raise();
    // Asks for the pages at once, so paintRequested has to be connected before.
    view->updatePreview();
    // The pages refer to the model: nothing else of the program takes input meanwhile.
    ModalInputScope input(panel);
    loop.exec();
    delete panel.data();
}

struct Registration {
    Registration() { RegisterModalRunner(ModalKind::PrintPreview, RunPreviewWindow); }
} g_registration;

}  // namespace

CPrintPreview* ActivePrintPreview() { return g_active; }

CPrintPreview::CPrintPreview(CView& view, const PdfPageSetup& setup)
    : m_view(view), m_printer(QPrinter::HighResolution), m_session(view, m_dc, m_info) {
    // PDF output takes the page size from the set-up, with no need of an installed printer.
    m_printer.setOutputFormat(QPrinter::PdfFormat);
    m_printer.setResolution(setup.dpi);
    m_printer.setPageLayout(PageLayoutOf(setup));
    // Set before Begin, so the view's preparation can tell a preview from a print.
    m_info.m_bPreview = true;
    // Measures with the printer's metrics outside a paint; draws nothing.
    m_measure = std::make_shared<CPainterDevice>(nullptr, &m_printer);
    m_dc.SetDevice(m_measure);
}

// RunPrintPreview may have ended the session already, so its End must accept a second call, and
// also one after a failed Prepare.
CPrintPreview::~CPrintPreview() { End(); }

bool CPrintPreview::Begin() {
    if (!m_session.Prepare()) return false;
    m_session.Begin();
    return true;
}

int CPrintPreview::RenderPages(std::shared_ptr<CDrawDevice> device) {
    ++m_renders;
    m_dc.SetDevice(std::move(device));
    int drawn = 0;
    for (unsigned page = m_session.FirstPage(); page <= m_session.LastPage(); ++page) {
        if (!m_session.PrintPage(page)) break;
        ++drawn;
    }
    // The device Render passes in points at a painter that ends with Render, so it must not stay
    // in m_dc.
    m_dc.SetDevice(m_measure);
    return drawn;
}

int CPrintPreview::Render(QPrinter* printer) {
    if (!printer) return 0;
    QPainter painter;
    if (!painter.begin(printer)) return 0;
    const int drawn = RenderPages(std::make_shared<CPainterDevice>(&painter, printer));
    painter.end();
    return drawn;
}

int CPrintPreview::RenderTo(std::shared_ptr<CDrawDevice> device) { return device ? RenderPages(std::move(device)) : 0; }

void CPrintPreview::Print() {
    // Runs the view's own print command and returns when it is done; the preview's printer is not
    // handed over.
    GuardedCall([this] { m_view.SendMessage(WM_COMMAND, ID_FILE_PRINT, 0); });
}

void CPrintPreview::End() { m_session.End(); }

bool RunPrintPreview(CView& view) {
    CPrintPreview preview(view);
    if (!preview.Begin()) return false;
    ModalRequest request;
    request.kind = ModalKind::PrintPreview;
    request.owner = &view;
    // For a preview, id carries the highest page number, not a dialog template.
    request.id = preview.Info().GetMaxPage();
    // Kept so that a preview opened from within another hands back the outer one.
    CPrintPreview* outer = g_active;
    g_active = &preview;
    CurrentModalHandler().Run(request);
    g_active = outer;
    preview.End();
    return true;
}
