// The rubber band on a window: follows the mouse inverted, leaves nothing behind, confirms on
// release with the minimum size, cancels on Escape or the right button.
#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>

#include "platform/RectTracker.h"
#include "platform/WindowDC.h"
#include "platform/WindowPaint.h"
#include "platform/Wnd.h"
#include "tests/platform/QtTestApp.h"

namespace {

class ChartWnd : public CWnd {
    DECLARE_MESSAGE_MAP()
public:
    // Counts the moves that reach the window's own handler; while a band is tracked there should
    // be none.
    void OnMouseMove(UINT, CPoint) { ++moves; }
    int moves = 0;
};
BEGIN_MESSAGE_MAP(ChartWnd, CWnd)
    ON_WM_MOUSEMOVE()
END_MESSAGE_MAP()

void PostMouse(QWidget* w, QEvent::Type type, int x, int y, Qt::MouseButton button = Qt::LeftButton) {
    // Qt reports the buttons held after the event, so a release has none left, while a move names
    // no button of its own but still reports the held one.
    const Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::MouseButtons(button);
    // Posted, not sent: TrackRubberBand blocks in its own event loop, so its input has to be
    // waiting in the queue before the call. The queue takes ownership of the event.
    QCoreApplication::postEvent(
        w, new QMouseEvent(type, QPointF(x, y), w->mapToGlobal(QPointF(x, y)),
                           type == QEvent::MouseMove ? Qt::NoButton : button, held, Qt::NoModifier));
}

class RectTrackerTest : public ::testing::Test {
protected:
    void SetUp() override {
        TestApp();
        ASSERT_TRUE(m_wnd.CreateEx(0, nullptr, "chart", WS_VISIBLE, CRect(0, 0, 120, 100), nullptr, 1));
        // Lets the first paints finish; a late one would draw over the pattern set below.
        for (int i = 0; i < 5; ++i) QApplication::processEvents();
        // A background that shows any pixel left inverted.
        CClientDC dc(&m_wnd);
        for (int y = 0; y < 100; ++y)
            for (int x = 0; x < 120; ++x) dc.SetPixel(x, y, RGB(x * 2, y * 2, 77));
        // A deep copy, since Image() is the live buffer that the tracker draws into.
        m_before = WindowSurfaceOf(m_wnd.m_hWnd)->Image().copy();
    }
    void TearDown() override { m_wnd.DestroyWindow(); }
    const QImage& Buffer() { return WindowSurfaceOf(m_wnd.m_hWnd)->Image(); }

    ChartWnd m_wnd;
    QImage m_before;
};

TEST_F(RectTrackerTest, ConfirmedBandFollowsTheMouseAndLeavesNothing) {
    CRectTracker tracker(nullptr, CRectTracker::solidLine);
    tracker.m_sizeMin = CSize(20, 20);
    QWidget* w = m_wnd.ClientWidget();
    bool outlineShown = false;
    PostMouse(w, QEvent::MouseMove, 40, 30);
    PostMouse(w, QEvent::MouseMove, 70, 60);
    // Queued between the last move and the release, so it runs inside the tracker's loop while the
    // band is still drawn. Inverting a pixel also clears its alpha, so 0xFF000000 is put back
    // before comparing. Right and bottom are exclusive: a band to (70, 60) has its last outline
    // pixel at (69, 59).
    QMetaObject::invokeMethod(
        qApp,
        [&] {
            // The outline of (10, 10)-(70, 60) is inverted; its inside is not.
            outlineShown = Buffer().pixel(10, 30) == (~m_before.pixel(10, 30) | 0xFF000000u) &&
                           Buffer().pixel(69, 59) == (~m_before.pixel(69, 59) | 0xFF000000u) &&
                           Buffer().pixel(30, 30) == m_before.pixel(30, 30);
        },
        Qt::QueuedConnection);
    PostMouse(w, QEvent::MouseButtonRelease, 70, 60);
    EXPECT_TRUE(tracker.TrackRubberBand(&m_wnd, CPoint(10, 10)));
    EXPECT_TRUE(outlineShown);
    EXPECT_EQ(tracker.m_rect, CRect(10, 10, 70, 60));
    // Drawing the inverted outline a second time restores the pixels, so the whole buffer has to
    // match the copy.
    EXPECT_EQ(Buffer(), m_before);
    EXPECT_EQ(m_wnd.moves, 0) << "the tracker takes the mouse while it runs";
}

// One way to end a drag. post queues the input before tracking starts; rect is what the tracker
// should hold afterwards, confirmed or not.
struct EndCase {
    const char* name;
    std::function<void(QWidget*)> post;
    BOOL result;
    CRect rect;
};

TEST_F(RectTrackerTest, SmallOrCancelledBandsAreNotConfirmed) {
    const std::vector<EndCase> cases = {
        {"smaller than the minimum",
         [](QWidget* w) {
             // 15 wide and 50 high: one side below the minimum of 20 is enough to refuse the band.
             PostMouse(w, QEvent::MouseMove, 25, 60);
             PostMouse(w, QEvent::MouseButtonRelease, 25, 60);
         },
         FALSE, CRect(10, 10, 25, 60)},
        {"dragged up and left", [](QWidget* w) { PostMouse(w, QEvent::MouseButtonRelease, 0, 0); }, FALSE,
         CRect(10, 10, 0, 0)},
        {"escape",
         [](QWidget* w) {
             // Cancelling keeps the last position in m_rect; only the return value tells that the
             // band was refused.
             PostMouse(w, QEvent::MouseMove, 80, 80);
             QCoreApplication::postEvent(w, new QKeyEvent(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier));
         },
         FALSE, CRect(10, 10, 80, 80)},
        {"right button",
         [](QWidget* w) {
             PostMouse(w, QEvent::MouseMove, 80, 80);
             PostMouse(w, QEvent::MouseButtonPress, 80, 80, Qt::RightButton);
         },
         FALSE, CRect(10, 10, 80, 80)},
        {"inverted band of the minimum size",
         [](QWidget* w) {
             // From (70, 70) back to (50, 50) both sides are -20. The size counts without its sign
             // and a side equal to the minimum passes, but m_rect keeps its right below its left.
             PostMouse(w, QEvent::MouseMove, 50, 50);
             PostMouse(w, QEvent::MouseButtonRelease, 50, 50);
         },
         TRUE, CRect(70, 70, 50, 50)},
    };
    for (const EndCase& c : cases) {
        SCOPED_TRACE(c.name);
        CRectTracker tracker(nullptr, CRectTracker::solidLine);
        tracker.m_sizeMin = CSize(20, 20);
        c.post(m_wnd.ClientWidget());
        // The confirmed case is the one dragged backwards, so it needs a start further down and
        // right.
        const CPoint start = c.result ? CPoint(70, 70) : CPoint(10, 10);
        EXPECT_EQ(tracker.TrackRubberBand(&m_wnd, start), c.result);
        EXPECT_EQ(tracker.m_rect, c.rect);
        EXPECT_EQ(Buffer(), m_before);
    }
    CRectTracker none;
    // Without a window there is nothing to track on, and the call returns FALSE instead of waiting
    // for input.
    EXPECT_FALSE(none.TrackRubberBand(nullptr, CPoint()));
}

}  // namespace
