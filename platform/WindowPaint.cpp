/*
 * Gives a window its own back buffer, border and scroll bars, and turns Qt's events into WM_PAINT,
 * WM_SIZE and scroll messages for its CWnd. An invalidation marks part of the buffer; the surface
 * later calls back, WM_PAINT goes out, and a CPaintDC takes the marked area, draws into the buffer
 * and on its end has the client widget show it. Layout hangs on SyncSize, which WindowSurfaceOf
 * runs before handing out a buffer, so that drawing meets the current client size. Scroll
 * positions belong to the program: Bar holds them and the Qt bars are set back to match.
 */
#include "platform/WindowPaint.h"

#include <QMainWindow>
#include <QPaintEvent>
#include <QPainter>
#include <deque>
#include <map>
#include <string>

#include "base/GdiObjects.h"
#include "platform/CmdTarget.h"
#include "platform/WindowDC.h"
#include "platform/Wnd.h"
#include "platform/WndRegistry.h"

namespace {

struct WindowClass {
    UINT style = CS_HREDRAW | CS_VREDRAW | CS_DBLCLKS;
    bool hasBackground = true;
    LOGBRUSH background{BS_SOLID, RGB(255, 255, 255), 0};
};

// Built on first use, so a class can be registered even while other static objects are still being
// constructed.
std::map<std::string, WindowClass>& Classes() {
    static std::map<std::string, WindowClass> c;
    return c;
}

// A window made without a registered class has no background: it shows its parent until drawn.
WindowClass ClassOf(const char* name) {
    if (name) {
        auto it = Classes().find(name);
        if (it != Classes().end()) return it->second;
    }
    WindowClass none;
    none.hasBackground = false;
    return none;
}

CWnd* g_capture = nullptr;

}  // namespace

// The name is spelled from the four arguments, so the same arguments give back the same name and
// the same pointer. Cursor and icon serve only to tell names apart here; style and background are
// what the class keeps.
const char* AfxRegisterWndClass(UINT nClassStyle, HCURSOR hCursor, HBRUSH hbrBackground, HICON hIcon) {
    WindowClass wc;
    wc.style = nClassStyle;
    if (const CBrush* brush = CBrush::FromHandle(hbrBackground))
        wc.background = brush->Spec();
    else
        wc.hasBackground = false;
    const std::string name = FormatText("Afx:%x:%p:%p:%p", nClassStyle, hCursor, hbrBackground, hIcon);
    // Growing a deque at its end does not move its strings, so pointers handed out earlier stay
    // valid. A vector could move short strings and break them.
    static std::deque<std::string> names;
    auto it = Classes().find(name);
    if (it == Classes().end()) {
        Classes().emplace(name, wc);
        names.push_back(name);
        return names.back().c_str();
    }
    for (const std::string& n : names)
        if (n == name) return n.c_str();
    return nullptr;
}

namespace {

// Shows the buffer; its events reach the window through the layer's bridge.
class ClientArea : public QWidget {
public:
    ClientArea(CBufferedWindow* owner, bool seeThrough) : QWidget(owner), m_owner(owner) {
        // An opaque client tells Qt not to paint what lies beneath it. A see-through one must
        // leave this off, or the parent would not appear behind its clear pixels.
        if (!seeThrough) setAttribute(Qt::WA_OpaquePaintEvent);
        setMouseTracking(true);
        setFocusPolicy(Qt::ClickFocus);
    }

protected:
    // No program drawing runs inside Qt's paint event: it only copies the exposed part of the
    // finished buffer.
    void paintEvent(QPaintEvent* e) override {
        QPainter p(this);
        m_owner->Surface().Show(p, e->rect());
    }

private:
    CBufferedWindow* m_owner;
};

// Must equal the number of one-pixel rings that paintEvent draws for the same styles, or the
// client area would cover the frame or leave a gap. WS_DLGFRAME wins over WS_BORDER, so both
// together give 3; WS_BORDER with WS_EX_CLIENTEDGE gives 1 + 2 = 3.
int BorderWidth(DWORD style, DWORD exStyle) {
    int b = 0;
    if (style & WS_DLGFRAME)
        b += 3;
    else if (style & WS_BORDER)
        b += 1;
    if (exStyle & WS_EX_CLIENTEDGE) b += 2;
    if (exStyle & WS_EX_STATICEDGE) b += 1;
    return b;
}

}  // namespace

// The background is settled first because SeeThrough() reads m_background, and both the client
// widget and the surface are built from its answer.
CBufferedWindow::CBufferedWindow(QWidget* parent, const char* className, DWORD style, DWORD exStyle)
    : QWidget(parent), m_style(style), m_exStyle(exStyle), m_border(BorderWidth(style, exStyle)) {
    const WindowClass wc = ClassOf(className);
    if (wc.hasBackground) {
        // A deque keeps its elements in place as it grows, so the m_background pointers of earlier
        // windows stay good.
        static std::deque<CBrush> brushes;  // class backgrounds live as long as the program
        brushes.emplace_back();
        brushes.back().CreateBrushIndirect(&wc.background);
        m_background = &brushes.back();
    }
    m_client = new ClientArea(this, SeeThrough());
    m_client->setProperty(kClientOfProperty, QVariant::fromValue<QObject*>(this));
    WndRegistry::Track(m_client);
    setFocusProxy(m_client);
    m_surface = std::make_unique<CWindowSurface>(m_client, SeeThrough());
    // Which bars exist is fixed here. ScrollBarState gives null for a bar not asked for in the
    // style, and later calls can only show or hide one that was.
    m_hasBar[0] = (style & WS_HSCROLL) != 0;
    m_hasBar[1] = (style & WS_VSCROLL) != 0;
    for (int n = 0; n < 2; ++n) {
        if (!m_hasBar[n]) continue;
        Bar& b = m_bars[static_cast<size_t>(n)];
        b.shown = true;
        b.widget = new QScrollBar(n == 0 ? Qt::Horizontal : Qt::Vertical, this);
        connect(b.widget, &QAbstractSlider::actionTriggered, this, [this, n](int a) { OnScrollAction(n, a); });
        connect(b.widget, &QAbstractSlider::sliderReleased, this, [this, n] { OnSliderReleased(n); });
    }
    // Has to follow the creation of the surface: for a bar that exists, UpdateScrollBar goes on to
    // SyncSize, which resizes the buffer.
    for (int n = 0; n < 2; ++n) UpdateScrollBar(n);
    // The CWnd is looked up at each paint, so a widget with none attached sends nothing.
    m_surface->SetPaintHandler([this] {
        if (CWnd* wnd = CWnd::FromHandlePermanent(this)) GuardedCall([wnd] { wnd->SendMessage(WM_PAINT); });
    });
}

CBufferedWindow::~CBufferedWindow() = default;

// A 200 x 100 widget with WS_BORDER and both bars shown has a client area at (1, 1) of 200 - 2 -
// 17 = 181 by 100 - 2 - 17 = 81. A widget too small for its frame gets 0, not a negative size.
QRect CBufferedWindow::ClientRect() const {
    int w = width() - 2 * m_border;
    int h = height() - 2 * m_border;
    if (m_hasBar[1] && m_bars[1].shown) w -= kBarThickness;
    if (m_hasBar[0] && m_bars[0].shown) h -= kBarThickness;
    return QRect(m_border, m_border, std::max(w, 0), std::max(h, 0));
}

// Repeating this at an unchanged size leaves the buffer and its update area alone, which lets
// callers run it freely before each use.
void CBufferedWindow::SyncSize() {
    const QRect c = ClientRect();
    if (m_client->geometry() != c) m_client->setGeometry(c);
    // QRect::bottom() is the last row inside, hence the + 1: a client area with top 1 and height
    // 81 ends at row 81 and the bar starts at 82.
    if (m_bars[0].widget) m_bars[0].widget->setGeometry(c.left(), c.bottom() + 1, c.width(), kBarThickness);
    if (m_bars[1].widget) m_bars[1].widget->setGeometry(c.right() + 1, c.top(), kBarThickness, c.height());
    const CSize before = m_surface->Size();
    // The buffer is at least 1 x 1 even when the client area is empty, so there is an image to
    // draw on.
    const int w = std::max(c.width(), 1);
    const int h = std::max(c.height(), 1);
    if (before.cx != w || before.cy != h) {
        m_surface->Resize(w, h);
        m_surface->Invalidate(nullptr, true);  // the window classes redraw all on a size change
    }
}

// The size is filled in even when the answer is false. As m_reported starts at -1, -1, the first
// call answers true even for an empty client area. The new size is recorded before the caller
// sends WM_SIZE, so a nested call does not report it again.
bool CBufferedWindow::TakeSizeReport(CSize* size) {
    SyncSize();
    const CSize now(ClientSize().width(), ClientSize().height());
    if (size) *size = now;
    if (now == m_reported) return false;
    m_reported = now;
    return true;
}

CBufferedWindow::Bar* CBufferedWindow::ScrollBarState(int nBar) {
    if (nBar < 0 || nBar > 1 || !m_hasBar[static_cast<size_t>(nBar)]) return nullptr;
    return &m_bars[static_cast<size_t>(nBar)];
}

void CBufferedWindow::UpdateScrollBar(int nBar) {
    Bar* b = ScrollBarState(nBar);
    if (!b) return;
    QScrollBar* q = b->widget;
    // Moving the slider from code would otherwise raise actionTriggered and come back to the
    // program as a scroll message.
    const QSignalBlocker block(q);
    // The last position is the one where the final page just fits: with max 100 and page 10 it is
    // 100 - 9 = 91, showing 91 to 100. Page 0 leaves it at max, and a page larger than the range
    // pins the thumb at min.
    const int top = b->max - std::max(static_cast<int>(b->page) - 1, 0);
    q->setRange(b->min, std::max(b->min, top));
    // Without a page size a tenth of the range is used, at least 1: the default 0 to 100 pages by
    // 10.
    q->setPageStep(b->page > 0 ? static_cast<int>(b->page) : std::max(1, (b->max - b->min) / 10));
    q->setSingleStep(1);
    q->setSliderPosition(b->pos);
    q->setValue(b->pos);
    q->setEnabled(b->enabled);
    q->setVisible(b->shown);
    // A bar shown or hidden changes the client area: the window hears of it as of a resize.
    CSize client;
    if (m_client && TakeSizeReport(&client))
        if (CWnd* wnd = CWnd::FromHandlePermanent(this))
            GuardedCall([&] {
                // Width goes in the low word and height in the high word, each cut to 16 bits.
                wnd->SendMessage(
                    WM_SIZE, SIZE_RESTORED,
                    static_cast<LPARAM>(MAKEWPARAM(static_cast<WORD>(client.cx), static_cast<WORD>(client.cy))));
            });
}

// Turns a Qt slider action into a scroll code; actions without one are dropped. A drag sends its
// end from OnSliderReleased, while the other actions send SB_ENDSCROLL at once.
void CBufferedWindow::OnScrollAction(int nBar, int action) {
    Bar* b = ScrollBarState(nBar);
    if (!b) return;
    int code = -1;
    switch (action) {
    case QAbstractSlider::SliderSingleStepSub: code = 0; break;  // SB_LINEUP
    case QAbstractSlider::SliderSingleStepAdd: code = 1; break;  // SB_LINEDOWN
    case QAbstractSlider::SliderPageStepSub: code = 2; break;    // SB_PAGEUP
    case QAbstractSlider::SliderPageStepAdd: code = 3; break;    // SB_PAGEDOWN
    case QAbstractSlider::SliderMove: code = 5; break;           // SB_THUMBTRACK
    case QAbstractSlider::SliderToMinimum: code = 6; break;      // SB_TOP
    case QAbstractSlider::SliderToMaximum: code = 7; break;      // SB_BOTTOM
    default: break;
    }
    if (code < 0) return;
    if (code == 5) {
        // While dragged the thumb follows the mouse; the program hears each position.
        SendScroll(nBar, code, b->widget->sliderPosition());
        return;
    }
    // Qt has already moved the slider position when this signal arrives, and takes it as the value
    // after the slot returns. The program is told its own pos instead, and putting the slider back
    // below keeps Qt from adopting the step.
    SendScroll(nBar, code, b->pos);
    // Read again after the first message: if the handler moved pos from 10 to 11, this carries 11.
    SendScroll(nBar, 8, b->pos);  // SB_ENDSCROLL
    // Otherwise the thumb moves only where the program puts it.
    if (Bar* after = ScrollBarState(nBar)) after->widget->setSliderPosition(after->pos);
}

// The drop position is offered to the program first. If its handler leaves pos alone, the thumb
// goes back to where it was before the drag.
void CBufferedWindow::OnSliderReleased(int nBar) {
    Bar* b = ScrollBarState(nBar);
    if (!b) return;
    SendScroll(nBar, 4, b->widget->sliderPosition());  // SB_THUMBPOSITION
    SendScroll(nBar, 8, b->pos);
    if (Bar* after = ScrollBarState(nBar)) {
        // Setting the slider back would otherwise send another SB_THUMBTRACK after the scroll has
        // ended.
        const QSignalBlocker block(after->widget);
        after->widget->setSliderPosition(after->pos);
        after->widget->setValue(after->pos);
    }
}

// The position travels in 16 bits, so 70000 arrives as 4464.
void CBufferedWindow::SendScroll(int nBar, int code, int pos) {
    CWnd* wnd = CWnd::FromHandlePermanent(this);
    if (!wnd) return;
    const UINT message = nBar == 0 ? WM_HSCROLL : WM_VSCROLL;
    GuardedCall([&] { wnd->SendMessage(message, MAKEWPARAM(static_cast<WORD>(code), static_cast<WORD>(pos)), 0); });
}

// With a brush the fill goes through dc. Without one the pixels are cleared directly in the
// buffer, bounded by area and the buffer's size, not by dc's clip.
void CBufferedWindow::EraseBackground(CDC& dc, const CRect& area) {
    if (m_background) {
        dc.FillRect(&area, const_cast<CBrush*>(static_cast<const CBrush*>(m_background)));
        return;
    }
    CRect c;
    if (!c.IntersectRect(area, CRect(0, 0, m_surface->Size().cx, m_surface->Size().cy))) return;
    QImage& img = const_cast<QImage&>(m_surface->Image());
    QPainter p(&img);
    // Source mode replaces the pixels; blending a transparent colour over them would change
    // nothing.
    p.setCompositionMode(QPainter::CompositionMode_Source);
    p.fillRect(QRect(c.left, c.top, c.Width(), c.Height()), Qt::transparent);
}

void CBufferedWindow::paintEvent(QPaintEvent*) {
    QPainter p(this);
    const QRect c = ClientRect();
    if (m_hasBar[0] && m_hasBar[1] && m_bars[0].shown && m_bars[1].shown)
        p.fillRect(QRect(c.right() + 1, c.bottom() + 1, kBarThickness, kBarThickness), palette().button());
    if (m_border == 0) return;
    // The frame: a dialog frame or a black line outside, sunken edges inside.
    QRect r = rect();
    // Draws one ring and shrinks r for the next, so calls run from outside in. The lower right
    // colour comes last and takes the two shared corners.
    auto line = [&](const QColor& tl, const QColor& br) {
        p.setPen(tl);
        p.drawLine(r.topLeft(), r.topRight());
        p.drawLine(r.topLeft(), r.bottomLeft());
        p.setPen(br);
        p.drawLine(r.bottomLeft(), r.bottomRight());
        p.drawLine(r.topRight(), r.bottomRight());
        r.adjust(1, 1, -1, -1);
    };
    const QColor face(240, 240, 240), light(227, 227, 227), shadow(160, 160, 160), dark(105, 105, 105);
    if (m_style & WS_DLGFRAME) {
        line(light, dark);
        line(Qt::white, shadow);
        line(face, face);
    } else if (m_style & WS_BORDER) {
        line(Qt::black, Qt::black);
    }
    if (m_exStyle & WS_EX_CLIENTEDGE) {
        line(shadow, Qt::white);
        line(dark, light);
    }
    if (m_exStyle & WS_EX_STATICEDGE) line(shadow, Qt::white);
}

// PaintNow passes over a hidden widget and leaves its update area pending, so the paint is asked
// for again here.
void CBufferedWindow::showEvent(QShowEvent* e) {
    QWidget::showEvent(e);
    SyncSize();
    m_surface->RequestPaint();
}

QWidget* CreateWindowWidget(QWidget* parent, const char* className, DWORD style, DWORD exStyle) {
    return new CBufferedWindow(parent, className, style, exStyle);
}

QWidget* WindowClientWidget(QWidget* w) {
    if (auto* b = dynamic_cast<CBufferedWindow*>(w)) return b->Client();
    return w;
}

// Can invalidate the whole buffer as a side effect, when the size has changed since the last
// layout. The surface stays owned by its window.
CWindowSurface* WindowSurfaceOf(QWidget* w) {
    auto* b = dynamic_cast<CBufferedWindow*>(WndRegistry::WindowOf(w));
    if (!b) return nullptr;
    b->SyncSize();
    return &b->Surface();
}

CSize WindowClientSize(QWidget* w) {
    if (auto* b = dynamic_cast<CBufferedWindow*>(WndRegistry::WindowOf(w))) {
        const QSize c = b->ClientSize();
        return CSize(c.width(), c.height());
    }
    // A main window's client area lies below its menu bar, status bar included.
    if (auto* main = qobject_cast<QMainWindow*>(w)) {
        int h = main->height();
        // Before the main window is shown its menu bar is not visible, yet not hidden either; the
        // size hint then stands in for a height not laid out yet.
        if (QWidget* bar = main->menuWidget(); bar && !bar->isHidden())
            h -= bar->isVisible() ? bar->height() : bar->sizeHint().height();
        return CSize(main->width(), std::max(h, 0));
    }
    return w ? CSize(w->width(), w->height()) : CSize();
}

bool WindowResized(QWidget* w, CSize* clientSize) {
    if (auto* b = dynamic_cast<CBufferedWindow*>(w)) return b->TakeSizeReport(clientSize);
    if (clientSize) *clientSize = WindowClientSize(w);
    return true;
}

void RedrawWindowTree(QWidget* w, const CRect* rect, UINT flags) {
    if (!w) return;
    CWindowSurface* s = WindowSurfaceOf(w);
    if (flags & RDW_INVALIDATE) {
        if (s)
            s->Invalidate(rect, (flags & RDW_ERASE) != 0);
        else if (rect)
            w->update(rect->left, rect->top, rect->Width(), rect->Height());
        else
            w->update();
    }
    // Children are invalidated whole, as rect is in the parent's coordinates. RDW_UPDATENOW is
    // held back so that nothing paints until the entire tree is marked.
    if (flags & RDW_ALLCHILDREN)
        for (QWidget* child : w->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
            RedrawWindowTree(child, nullptr, flags & ~RDW_UPDATENOW);
    if (flags & RDW_UPDATENOW) {
        if (s)
            s->PaintNow();
        else if (w->isVisible())
            w->repaint();
        if (flags & RDW_ALLCHILDREN)
            // CBufferedWindow has no meta-object of its own, so findChildren would match any widget.
            for (QWidget* child : w->findChildren<QWidget*>())
                if (auto* b = dynamic_cast<CBufferedWindow*>(child)) b->Surface().PaintNow();
    }
}

// The context is made for its side effects: its constructor takes the update area and sends any
// pending erase, and its destructor shows the buffer.
bool DefaultPaint(CWnd* wnd) {
    if (!wnd || !WindowSurfaceOf(wnd->m_hWnd)) return false;
    CPaintDC dc(wnd);
    return true;
}

// A see-through window is cleared but still answers FALSE, which leaves fErase set in the paint
// context.
BOOL EraseWindowBackground(CWnd* wnd, CDC* dc) {
    auto* b = wnd ? dynamic_cast<CBufferedWindow*>(wnd->m_hWnd) : nullptr;
    if (!b || !dc) return FALSE;
    CRect box;
    dc->GetClipBox(&box);
    b->EraseBackground(*dc, box);
    return b->HasBackground() ? TRUE : FALSE;
}

// ---- CWnd ----

BOOL CWnd::PreCreateWindow(CREATESTRUCT&) { return TRUE; }

// The caller owns the context and must hand it to ReleaseDC, whose delete also shows what was
// drawn.
CDC* CWnd::GetDC() { return new CClientDC(this); }

int CWnd::ReleaseDC(CDC* pDC) {
    if (!pDC) return 0;
    delete pDC;
    return 1;
}

void CWnd::ValidateRect(const CRect* rect) {
    if (CWindowSurface* s = m_hWnd ? WindowSurfaceOf(m_hWnd) : nullptr) s->Validate(rect);
}

BOOL CWnd::GetUpdateRect(CRect* rect, BOOL) {
    CWindowSurface* s = m_hWnd ? WindowSurfaceOf(m_hWnd) : nullptr;
    const CRect box = s ? s->UpdateBox() : CRect();
    if (rect) *rect = box;
    return box.IsRectEmpty() ? FALSE : TRUE;
}

CWnd* CWnd::SetCapture() {
    // Qt keeps sending the mouse to the widget it was pressed on; the capture is only recorded.
    CWnd* old = g_capture;
    g_capture = this;
    return old;
}

CWnd* GetCapture() { return g_capture; }

BOOL ReleaseCapture() {
    g_capture = nullptr;
    return TRUE;
}

// ---- contexts ----

CClientDC::CClientDC(CWnd* pWnd, bool) : m_hWnd(pWnd ? pWnd->m_hWnd : nullptr) {
    // A window without a buffer leaves the context with no surface and no device set.
    m_surface = m_hWnd ? WindowSurfaceOf(m_hWnd) : nullptr;
    if (m_surface) SetDevice(m_surface->Device());
}

CClientDC::CClientDC(CWnd* pWnd) : CClientDC(pWnd, false) {}

CClientDC::~CClientDC() {
    // The QPointer turns null if the window's surface went away while the context was open.
    if (m_surface) m_surface->Present();
}

CPaintDC::CPaintDC(CWnd* pWnd) : CClientDC(pWnd, true) {
    if (!m_surface) return;
    bool erase = false;
    // Taking the area before any drawing means that whatever is invalidated during the paint
    // counts as new. The result is a bounding box: updates at (0,0)-(10,10) and (50,50)-(60,60)
    // give (0,0)-(60,60). The clip is set before the erase message to confine the erase to that
    // box.
    m_ps.rcPaint = m_surface->BeginPaint(&erase);
    SetBaseClip(m_ps.rcPaint);
    // The cast to CDC* comes first because the receiver turns the WPARAM back into a CDC*.
    if (erase) m_ps.fErase = pWnd->SendMessage(WM_ERASEBKGND, reinterpret_cast<WPARAM>(static_cast<CDC*>(this))) == 0;
}
