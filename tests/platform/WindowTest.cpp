// Windows of the program's own classes: back buffer, paints, erasing, sizes, mouse, focus and
// scroll bars.
#include <gtest/gtest.h>

#include <QApplication>
#include <QMouseEvent>

#include "platform/Controls.h"
#include "platform/ScrollBars.h"
#include "platform/WinApp.h"
#include "platform/WindowDC.h"
#include "platform/WindowPaint.h"
#include "platform/Wnd.h"
#include "tests/platform/QtTestApp.h"

namespace {

// Handles events in several rounds, as one event may queue the next, such as a size change that
// leads to a paint.
void Settle() {
    for (int i = 0; i < 5; ++i) QApplication::processEvents();
}

// Reads the window's back buffer, not the screen. The channels are taken apart because QRgb and
// COLORREF store red and blue in opposite order.
COLORREF BufferPixel(CWnd& w, int x, int y) {
    const QRgb p = WindowSurfaceOf(w.m_hWnd)->Image().pixel(x, y);
    return RGB(qRed(p), qGreen(p), qBlue(p));
}

class PaintWnd : public CWnd {
    DECLARE_MESSAGE_MAP()
public:
    void OnPaint() {
        ++paints;
        // Opening the paint context takes over the pending update; rcPaint is the rectangle around
        // it.
        CPaintDC dc(this);
        lastPaint = dc.m_ps.rcPaint;
        CBrush fill(paintColour);
        CRect all;
        GetClientRect(&all);
        dc.FillRect(&all, &fill);  // clipped to the update area
        // Invalidates and pumps while dc is still open, to try for a second paint inside this one.
        if (pumpInPaint) {
            InvalidateRect(nullptr, FALSE);
            PumpMessages();
            PumpMessages();
        }
    }
    void OnSize(UINT, int cx, int cy) { sizes.emplace_back(cx, cy); }
    void OnLButtonDown(UINT, CPoint p) { presses.push_back(p); }
    void OnMouseMove(UINT flags, CPoint p) {
        moves.push_back(p);
        moveFlags = flags;
    }
    void OnSetFocus(CWnd*) { ++focused; }
    void OnHScroll(UINT code, UINT pos, CScrollBar*) {
        scrolls.emplace_back(static_cast<int>(code), static_cast<int>(pos));
        // Reacts to a page step and to the final thumb position only. Line steps and tracking are
        // left alone on purpose of the tests, which check that the thumb then stays put or settles
        // later.
        if (code == SB_PAGEDOWN) SetScrollPos(SB_HORZ, GetScrollPos(SB_HORZ) + 10);
        if (code == SB_THUMBPOSITION) SetScrollPos(SB_HORZ, static_cast<int>(pos));
    }

    int paints = 0;
    CRect lastPaint;
    COLORREF paintColour = RGB(0, 0, 255);
    bool pumpInPaint = false;
    std::vector<CSize> sizes;
    std::vector<CPoint> presses, moves;
    UINT moveFlags = 0;
    int focused = 0;
    std::vector<std::pair<int, int>> scrolls;
};

BEGIN_MESSAGE_MAP(PaintWnd, CWnd)
    ON_WM_PAINT()
    ON_WM_SIZE()
    ON_WM_LBUTTONDOWN()
    ON_WM_MOUSEMOVE()
    ON_WM_SETFOCUS()
    ON_WM_HSCROLL()
END_MESSAGE_MAP()

// A window that only erases: its class background shows.
class PlainWnd : public CWnd {};

class WindowTest : public ::testing::Test {
protected:
    void SetUp() override { TestApp(); }
    // A class background may be a system colour index plus one in place of a brush handle, which
    // is what the default passes.
    void Make(CWnd& w, DWORD style, HBRUSH background = reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1)) {
        const char* cls = AfxRegisterWndClass(CS_HREDRAW | CS_VREDRAW, nullptr, background);
        ASSERT_TRUE(w.CreateEx(0, cls, "test", style | WS_VISIBLE, CRect(0, 0, 120, 90), nullptr, 1));
        // The first paint is done when Make returns, so tests start with paints at 1.
        Settle();
    }
};

TEST_F(WindowTest, PaintsTheUpdateAreaOnceAndClipsToIt) {
    PaintWnd w;
    Make(w, 0);
    EXPECT_EQ(w.paints, 1);
    EXPECT_EQ(w.lastPaint, CRect(0, 0, 120, 90));
    EXPECT_EQ(BufferPixel(w, 60, 45), RGB(0, 0, 255));

    // Updates collect into one paint, which is clipped to them.
    w.paintColour = RGB(255, 0, 0);
    // The rectangle around both is (10, 10)-(40, 20): the left, top and bottom come from a, the
    // right from b.
    CRect a(10, 10, 20, 20), b(30, 12, 40, 18);
    w.InvalidateRect(&a, FALSE);
    w.InvalidateRect(&b, FALSE);
    Settle();
    EXPECT_EQ(w.paints, 2);
    EXPECT_EQ(w.lastPaint, CRect(10, 10, 40, 20));
    EXPECT_EQ(BufferPixel(w, 15, 15), RGB(255, 0, 0));
    // OnPaint fills the whole client area in red, yet this pixel stays blue because it lies
    // outside the update.
    EXPECT_EQ(BufferPixel(w, 60, 45), RGB(0, 0, 255));

    // UpdateWindow paints at once; without an update it does nothing.
    CRect c(0, 80, 5, 90);
    w.InvalidateRect(&c, FALSE);
    w.UpdateWindow();
    EXPECT_EQ(w.paints, 3);
    w.UpdateWindow();
    EXPECT_EQ(w.paints, 3);
    // A null rectangle and region mean the whole client area, and RDW_UPDATENOW paints before the
    // call returns.
    EXPECT_EQ(w.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW), TRUE);
    EXPECT_EQ(w.paints, 4);
    EXPECT_EQ(w.lastPaint, CRect(0, 0, 120, 90));
    w.DestroyWindow();
}

TEST_F(WindowTest, ClientContextDrawsOutsideAPaint) {
    PaintWnd w;
    Make(w, 0);
    const int paints = w.paints;
    {
        CClientDC dc(&w);
        // White XORed onto blue (0, 0, 255) gives yellow (255, 255, 0). Drawing the same line
        // again gives the blue back.
        dc.SetROP2(R2_XORPEN);
        dc.SelectStockObject(WHITE_PEN);
        dc.MoveTo(5, 5);
        dc.LineTo(50, 5);
        EXPECT_EQ(BufferPixel(w, 20, 5), RGB(255, 255, 0));
        // LineTo has moved the pen position to (50, 5), so the start has to be set again.
        dc.MoveTo(5, 5);
        dc.LineTo(50, 5);
    }
    EXPECT_EQ(BufferPixel(w, 20, 5), RGB(0, 0, 255));
    CDC* got = w.GetDC();
    got->SetPixel(1, 1, RGB(1, 2, 3));
    EXPECT_EQ(w.ReleaseDC(got), 1);
    EXPECT_EQ(BufferPixel(w, 1, 1), RGB(1, 2, 3));
    Settle();
    // Drawing through a client context changes the buffer directly and asks for no repaint.
    EXPECT_EQ(w.paints, paints);
    w.DestroyWindow();
}

TEST_F(WindowTest, PaintPumpedFromInsideAPaintWaitsForIt) {
    PaintWnd w;
    Make(w, 0);
    // Set after Make, so that the first paint runs without pumping.
    w.pumpInPaint = true;
    w.Invalidate(FALSE);
    w.UpdateWindow();  // invalidates again and pumps: no paint inside the paint
    EXPECT_EQ(w.paints, 2);
    // Cleared before the waiting paint runs; otherwise that paint would invalidate the window
    // again and the count wouldn't settle.
    w.pumpInPaint = false;
    Settle();
    EXPECT_EQ(w.paints, 3);  // the update made during the paint comes afterwards
    Settle();
    EXPECT_EQ(w.paints, 3);
    w.DestroyWindow();
}

TEST_F(WindowTest, DefaultPaintErasesWithTheClassBackground) {
    PlainWnd grey;
    // COLOR_SCROLLBAR is index 0, so without the + 1 it couldn't be told from a null brush.
    Make(grey, 0, reinterpret_cast<HBRUSH>(COLOR_SCROLLBAR + 1));
    EXPECT_EQ(BufferPixel(grey, 50, 50), GetSysColor(COLOR_SCROLLBAR));
    // The default paint has used up the update area, even with no OnPaint in the class.
    EXPECT_FALSE(grey.GetUpdateRect(nullptr));
    CBrush green(RGB(0, 200, 0));
    PlainWnd brushed;
    // A real brush handle this time, not a colour index. The brush is declared before the window
    // and outlives it.
    Make(brushed, 0, green);
    EXPECT_EQ(BufferPixel(brushed, 5, 5), RGB(0, 200, 0));
    PlainWnd face;
    Make(face, 0, GetSysColorBrush(COLOR_BTNFACE));
    EXPECT_EQ(BufferPixel(face, 5, 5), GetSysColor(COLOR_BTNFACE));
    // The index-plus-one form also works where a handle is turned into a brush object.
    EXPECT_EQ(CBrush::FromHandle(reinterpret_cast<HBRUSH>(COLOR_INFOBK + 1))->Spec().lbColor,
              GetSysColor(COLOR_INFOBK));
    grey.DestroyWindow();
    brushed.DestroyWindow();
    face.DestroyWindow();
}

TEST_F(WindowTest, SizeMessagesCarryTheClientSizeWithoutScrollBars) {
    PaintWnd w;
    Make(w, WS_HSCROLL | WS_VSCROLL);
    const int bar = CBufferedWindow::kBarThickness;
    CRect client;
    w.GetClientRect(&client);
    // The client area is the window less one bar thickness on the right and one at the bottom.
    EXPECT_EQ(client, CRect(0, 0, 120 - bar, 90 - bar));
    ASSERT_FALSE(w.sizes.empty());
    // Only the last entry is checked, since creating the window may report more than one size.
    EXPECT_EQ(w.sizes.back(), CSize(120 - bar, 90 - bar));
    const int paints = w.paints;
    w.MoveWindow(0, 0, 200, 100);
    Settle();
    EXPECT_EQ(w.sizes.back(), CSize(200 - bar, 100 - bar));
    // The resize leads to one more paint, and that paint covers the whole new client area, not
    // just the added strip.
    EXPECT_EQ(w.paints, paints + 1);
    EXPECT_EQ(w.lastPaint, CRect(0, 0, 200 - bar, 100 - bar));
    // An empty range hides a bar and gives its room to the client area.
    w.SetScrollRange(SB_VERT, 0, 0);
    Settle();
    w.GetClientRect(&client);
    EXPECT_EQ(client.Width(), 200);
    // The width is back to the full 200, while the height still leaves room for the horizontal
    // bar.
    EXPECT_EQ(w.sizes.back(), CSize(200, 100 - bar));
    w.DestroyWindow();
}

TEST_F(WindowTest, ScrollBarsSendCodesAndKeepTheProgramsThumb) {
    PaintWnd w;
    Make(w, WS_HSCROLL);
    // The Qt scroll bar behind SB_HORZ. The test drives it as a user would and compares it with
    // the position kept by the window.
    QScrollBar* bar = static_cast<CBufferedWindow*>(w.m_hWnd)->ScrollBarState(SB_HORZ)->widget;
    ASSERT_NE(bar, nullptr);
    w.SetScrollRange(SB_HORZ, 0, 100);
    // SetScrollPos returns the position before the call, here the initial 0.
    EXPECT_EQ(w.SetScrollPos(SB_HORZ, 30), 0);
    EXPECT_EQ(w.SetScrollPos(SB_HORZ, 130), 30);  // clamped to the range
    EXPECT_EQ(w.GetScrollPos(SB_HORZ), 100);
    w.SetScrollPos(SB_HORZ, 30);

    // Acts like a click beside the thumb. The handler gets SB_PAGEDOWN with the old position 30
    // and moves to 40 itself; SB_ENDSCROLL then closes the action.
    bar->triggerAction(QAbstractSlider::SliderPageStepAdd);
    ASSERT_EQ(w.scrolls.size(), 2u);
    EXPECT_EQ(w.scrolls[0], std::make_pair(static_cast<int>(SB_PAGEDOWN), 30));
    EXPECT_EQ(w.scrolls[1].first, static_cast<int>(SB_ENDSCROLL));
    EXPECT_EQ(w.GetScrollPos(SB_HORZ), 40);
    EXPECT_EQ(bar->value(), 40);
    // A line step the handler ignores leaves the thumb where it was.
    bar->triggerAction(QAbstractSlider::SliderSingleStepAdd);
    // Index 2, because the page step before it left two entries.
    EXPECT_EQ(w.scrolls[2].first, static_cast<int>(SB_LINEDOWN));
    EXPECT_EQ(bar->value(), 40);
    EXPECT_EQ(w.GetScrollPos(SB_HORZ), 40);

    // Dragging the thumb: tracking positions, then the final one.
    w.scrolls.clear();
    // Slider down, moved and up again plays a drag: the move sends SB_THUMBTRACK, and letting go
    // sends the final position.
    bar->setSliderDown(true);
    bar->setSliderPosition(70);
    bar->setSliderDown(false);
    ASSERT_GE(w.scrolls.size(), 3u);
    EXPECT_EQ(w.scrolls.front(), std::make_pair(static_cast<int>(SB_THUMBTRACK), 70));
    // The final position is the last entry but one, after the tracking and before the message that
    // ends the scroll.
    EXPECT_EQ(w.scrolls[w.scrolls.size() - 2], std::make_pair(static_cast<int>(SB_THUMBPOSITION), 70));
    EXPECT_EQ(w.GetScrollPos(SB_HORZ), 70);

    // A page of 20 stops the thumb at 81; disabled bars grey out.
    SCROLLINFO si;
    // Only the page size is marked as given, so the range of 0 to 100 stays as it was.
    si.fMask = SIF_PAGE;
    si.nPage = 20;
    w.SetScrollInfo(SB_HORZ, &si);
    // The last position at which a full page still fits: 100 - 20 + 1 = 81.
    EXPECT_EQ(w.GetScrollLimit(SB_HORZ), 81);
    w.SetScrollPos(SB_HORZ, 95);
    // 95 lies within the range but past the limit, so it is cut to 81.
    EXPECT_EQ(w.GetScrollPos(SB_HORZ), 81);
    w.EnableScrollBarCtrl(SB_BOTH, FALSE);
    EXPECT_FALSE(bar->isEnabled());
    // Turns on the horizontal bar by itself, after both were turned off together.
    w.EnableScrollBar(SB_HORZ, ESB_ENABLE_BOTH);
    EXPECT_TRUE(bar->isEnabled());
    // A window without a vertical bar ignores calls for it.
    EXPECT_EQ(w.SetScrollPos(SB_VERT, 5), 0);
    EXPECT_EQ(w.GetScrollPos(SB_VERT), 0);
    w.DestroyWindow();
}

TEST_F(WindowTest, MouseAndFocusReachTheHandlers) {
    PaintWnd w;
    Make(w, 0);
    QWidget* widget = w.ClientWidget();
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(12, 34), widget->mapToGlobal(QPointF(12, 34)), Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
    // sendEvent returns after the handlers have run, so no Settle is needed before the checks.
    QApplication::sendEvent(widget, &press);
    QMouseEvent move(QEvent::MouseMove, QPointF(40, 20), widget->mapToGlobal(QPointF(40, 20)), Qt::NoButton,
                     Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(widget, &move);
    ASSERT_EQ(w.presses.size(), 1u);
    EXPECT_EQ(w.presses[0], CPoint(12, 34));
    ASSERT_FALSE(w.moves.empty());
    EXPECT_EQ(w.moves.back(), CPoint(40, 20));
    // The move event names no button of its own; the flag comes from the buttons held during it.
    EXPECT_EQ(w.moveFlags & MK_LBUTTON, MK_LBUTTON);
    // Qt gives a widget the keyboard focus only in an active window, so the window is activated
    // first.
    widget->activateWindow();
    w.SetFocus();
    Settle();
    // At least once, since activating the window may bring the focus before SetFocus does.
    EXPECT_GE(w.focused, 1);
    w.DestroyWindow();
}

}  // namespace

namespace {

// Draws its text and no background, so whatever lies beneath has to show around the letters.
class LabelWnd : public CWnd {
    DECLARE_MESSAGE_MAP()
public:
    void OnPaint() {
        CPaintDC dc(this);
        dc.SetBkMode(TRANSPARENT);
        dc.SetTextColor(RGB(255, 255, 0));
        dc.TextOut(0, 0, "Link");
    }
};
BEGIN_MESSAGE_MAP(LabelWnd, CWnd)
    ON_WM_PAINT()
END_MESSAGE_MAP()

TEST_F(WindowTest, BordersLieOutsideTheClientAreaAndClasslessChildrenShowTheirParent) {
    PaintWnd parent;
    const char* cls = AfxRegisterWndClass(CS_HREDRAW | CS_VREDRAW, nullptr, reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1));
    ASSERT_TRUE(
        parent.CreateEx(WS_EX_CLIENTEDGE, cls, "panel", WS_VISIBLE | WS_BORDER, CRect(0, 0, 160, 120), nullptr, 1));
    Settle();
    CRect client;
    parent.GetClientRect(&client);
    // The client edge and the border together take 3 pixels on each side, 6 in each direction.
    EXPECT_EQ(client, CRect(0, 0, 160 - 6, 120 - 6));
    CPoint origin(0, 0);
    parent.ClientToScreen(&origin);
    // Widget coordinates start at the outer edge, so the client origin is the widget's point (3,
    // 3).
    const QPoint widgetOrigin = parent.m_hWnd->mapToGlobal(QPoint(3, 3));
    EXPECT_EQ(origin, CPoint(widgetOrigin.x(), widgetOrigin.y()));

    LabelWnd label;
    // Created without a window class, so the label has no background brush to erase with.
    ASSERT_TRUE(label.Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(10, 10, 90, 40), &parent, 104));
    Settle();
    EXPECT_EQ(parent.GetDlgItem(104), &label);
    EXPECT_EQ(label.GetParent(), &parent);
    // Renders the parent with its child over it. Positions in the image include the border: the
    // label starts at (13, 13), and the pixel checked next, (83, 38), lies inside it, clear of the
    // text.
    const QImage shown = parent.m_hWnd->grab().toImage();
    // Blue from the parent's paint around the label's text, the text itself in yellow.
    EXPECT_EQ(QColor(shown.pixel(3 + 80, 3 + 35)), QColor(0, 0, 255));
    // Searches the area around the text for one pure yellow pixel, because the exact shape of the
    // letters depends on the font, and smoothed edges are blended with the blue.
    bool yellow = false;
    for (int y = 13; y < 33 && !yellow; ++y)
        for (int x = 13; x < 60 && !yellow; ++x) yellow = QColor(shown.pixel(x, y)) == QColor(255, 255, 0);
    EXPECT_TRUE(yellow);
    EXPECT_EQ(QColor(shown.pixel(0, 0)), QColor(Qt::black)) << "the border";
    // Children are destroyed before their parent, while their window still exists.
    label.DestroyWindow();
    parent.DestroyWindow();
}

// Redrawing a tree paints the program's own child windows at once and passes over controls.
TEST_F(WindowTest, RedrawOfAllChildrenPaintsOwnWindowsAndSkipsControls) {
    PaintWnd parent;
    Make(parent, 0);
    PaintWnd child;
    const char* cls = AfxRegisterWndClass(CS_HREDRAW | CS_VREDRAW, nullptr, reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1));
    ASSERT_TRUE(child.CreateEx(0, cls, "child", WS_CHILD | WS_VISIBLE, CRect(5, 5, 50, 40), &parent, 2));
    CButton button;
    ASSERT_TRUE(button.Create("OK", WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON, CRect(60, 5, 110, 30), &parent, 3));
    Settle();
    // Taken after Settle, so the first paints don't count towards the redraw.
    const int parentPaints = parent.paints, childPaints = child.paints;
    // RDW_ALLCHILDREN extends the redraw to the child windows, and RDW_UPDATENOW finishes it
    // before the call returns, so the counts are checked without a Settle. The button is there to
    // show that a control among the children doesn't disturb this.
    EXPECT_EQ(parent.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN), TRUE);
    EXPECT_EQ(parent.paints, parentPaints + 1);
    EXPECT_EQ(child.paints, childPaints + 1);
    button.DestroyWindow();
    child.DestroyWindow();
    parent.DestroyWindow();
}

}  // namespace
