// What the plan view draws: a render of the default model checked pixel by pixel, the grid, the
// drag outlines, and the plume with messages handled while it is drawn.
#include <QMetaObject>

#include "app/PlanDrawing.h"
#include "model/Phase.h"
#include "platform/ImageDC.h"
#include "resources/CommandIds.h"
#include "resources/Resources.h"
#include "tests/app/PlanFixture.h"
#include "tests/support/TestLanguage.h"
#include "tests/support/gui/ModalScript.h"

namespace {

COLORREF ImagePixel(const QImage& img, int x, int y) {
    const QRgb p = img.pixel(x, y);
    return RGB(qRed(p), qGreen(p), qBlue(p));
}

constexpr COLORREF kBlack = RGB(0, 0, 0);
constexpr COLORREF kWhite = RGB(255, 255, 255);

// The default model at 2 m per pixel in 800 x 700 pixels: its 900 x 500 m phase centred on
// (1000, 1000) fills pixels 275-724 x 375-624, the receptor "1" at (1550, 1000) has the box
// 772-776 x 497-501, and the 100 m scale bar is 50 pixels long.
class DefaultModelRender : public PlanFixture {
protected:
    void SetUp() override {
        PlanFixture::SetUp();
        ASSERT_TRUE(Model().Reset());
        theApp.m_pPlanFrame->ModelReplaced();
        SetClient(800, 700);
        SetScale(2);
        ASSERT_EQ(Model().m_phases[0].m_screenRect, CRect(275, 375, 725, 625));
    }
};

TEST_F(DefaultModelRender, PhaseFrameAndFill) {
    for (CPoint p : {CPoint(275, 375), CPoint(724, 375), CPoint(275, 624), CPoint(724, 624), CPoint(500, 375)})
        EXPECT_EQ(Pixel(p.x, p.y), kBlack) << p.x << ", " << p.y;
    EXPECT_NE(Pixel(274, 500), kBlack) << "outside the frame";
    EXPECT_NE(Pixel(725, 500), kBlack) << "the right edge is excluded";
    const COLORREF fill = Pixel(290, 390);
    EXPECT_NE(fill, kBlack);
    EXPECT_NE(fill, kGridColour);

    // Under the mouse the phase takes the other fill.
    Mouse(WM_MOUSEMOVE, 290, 390);
    EXPECT_NE(Pixel(290, 390), fill);
    Mouse(WM_MOUSEMOVE, 100, 100);
    EXPECT_EQ(Pixel(290, 390), fill);
}

TEST_F(DefaultModelRender, ReceptorWithItsName) {
    EXPECT_EQ(Pixel(774, 499), kPointColour);
    EXPECT_NE(Pixel(772, 497), kPointColour) << "the corner of the box lies outside the ellipse";
    // The name "1" starts two pixels right of the box, its top at the box's bottom.
    int dark = 0;
    for (int y = 502; y < 520; ++y)
        for (int x = 779; x < 792; ++x) dark += Pixel(x, y) == kBlack;
    EXPECT_GT(dark, 3);
}

// A plume over the whole view, in any class colour, lies under the phase's frame and name and
// under the receptor's name: every black pixel they have without the plume stays black.
TEST_F(DefaultModelRender, APlumeLiesUnderTheOutlinesAndNames) {
    const CRect phase = Model().m_phases[0].m_screenRect;
    const CRect label(778, 501, 800, 520);
    auto blacks = [&] {
        std::vector<CPoint> points;
        for (const CRect& r : {phase, label})
            for (int y = r.top; y < r.bottom; ++y)
                for (int x = r.left; x < r.right; ++x)
                    if (Pixel(x, y) == kBlack) points.emplace_back(x, y);
        return points;
    };
    const std::vector<CPoint> before = blacks();
    ASSERT_GT(before.size(), 2u * (phase.Width() + phase.Height())) << "the frame and the names";
    CLandfillModel& m = Model();
    m.m_plumeCellSize = 50;
    m.m_plumeOrigin = {25, 25};
    for (int cls : {0, 7, 14, 15}) {
        m.m_plumeGrid.assign(60, std::vector<int>(45, cls));
        m.m_plumeState = PlumeState::Done;
        Plan().Invalidate(TRUE);
        Plan().UpdateWindow();
        ASSERT_EQ(Pixel(300, 450), m.m_plumeColours[static_cast<size_t>(cls)]) << "the plume covers the phase";
        int covered = 0;
        for (CPoint p : before) covered += Pixel(p.x, p.y) != kBlack;
        EXPECT_EQ(covered, 0) << "class " << cls;
    }
}

TEST_F(DefaultModelRender, ScaleBarOnTheGridUnlessAlignmentIsOff) {
    // Aligned: the corner at floor(80 / 50) x 50 = 50 and floor(665 / 50) x 50 = 650.
    EXPECT_EQ(Pixel(50, 620), kBlack) << "upright of the L";
    EXPECT_EQ(Pixel(75, 650), kBlack) << "foot of the L";
    EXPECT_EQ(Pixel(55, 649), kBlack) << "first tenth tick";
    // Unaligned: the corner at (80, 665), and x = 50 shows the grid again.
    Plan().OnAlignScale();
    EXPECT_EQ(Pixel(80, 640), kBlack);
    EXPECT_EQ(Pixel(50, 640), kGridColour);
    EXPECT_EQ(Pixel(110, 665), kBlack) << "foot of the L, now 80 to 130";
}

TEST_F(DefaultModelRender, SiteFrameAndGrid) {
    EXPECT_EQ(Pixel(0, 300), kBlack) << "the site's left edge";
    EXPECT_EQ(Pixel(100, 20), kGridColour) << "a vertical line every 50 pixels";
    EXPECT_NE(Pixel(101, 20), kGridColour);
    Plan().OnShowGrid();
    EXPECT_NE(Pixel(100, 20), kGridColour);
}

// A plan of 1000 x 1000 m at 1 m per pixel, all of it visible in 300 x 300 pixels.
class PlanPictures : public ::testing::Test {
protected:
    void SetUp() override {
        // Phases take their default names and messages from the language.
        InstallTestLanguage();
        m.m_worldWidth = m.m_worldHeight = 1000;
        m.m_metresPerPixelX = m.m_metresPerPixelY = 1;
        m.m_viewWidth = m.m_viewHeight = 300;
        m.m_gridSpacing = 100;
        m.m_showGrid = true;
    }
    CLandfillModel m;
    QImage img = MakeDrawingImage(300, 300);
};

TEST_F(PlanPictures, GridLinesFollowTheWindowEdgeAcrossAndTheSiteTopDown) {
    m.m_worldHeight = 1030;  // horizontal lines from 30 pixels down, every 100
    {
        CImageDC dc(img);
        DrawPlanGrid(dc, m, 50, 20, 250, 280);
    }
    struct Probe {
        int x, y;
        bool line;
    };
    const Probe probes[] = {
        {100, 60, true},   {200, 60, true},   {101, 60, false},                    // vertical at multiples of 100
        {60, 30, true},    {60, 130, true},   {60, 230, true},  {60, 100, false},  // at 30 + 100 k
        {0, 60, false},    {20, 130, false},                                       // outside the rectangle
        {100, 280, false}, {250, 130, false},                                      // right and bottom edges excluded
    };
    for (const Probe& p : probes) EXPECT_EQ(ImagePixel(img, p.x, p.y) == kGridColour, p.line) << p.x << ", " << p.y;
}

TEST_F(PlanPictures, DragOutlinesVanishWhenDrawnTwice) {
    CPhase phase(150, 850, 100, 60, "P");
    phase.UpdateScreenRect(m.GetPlanScale());
    CPlanPoint point(150, 700, "R", m.GetPlanScale());
    point.m_index = 0;
    CImageDC dc(img);
    const QImage blank = img.copy();

    DrawPhase(dc, m, phase, false, false);
    EXPECT_EQ(ImagePixel(img, 100, 120), RGB(0, 0, 0)) << "white XOR white";
    DrawPhase(dc, m, phase, false, false);
    EXPECT_TRUE(img == blank);

    DrawPlanPoint(dc, m, point, false, false);
    EXPECT_FALSE(img == blank);
    DrawPlanPoint(dc, m, point, false, false);
    EXPECT_TRUE(img == blank);

    // An overlay puts the grid back over the whole cells around the phase.
    DrawPhase(dc, m, phase, true, true);
    EXPECT_EQ(ImagePixel(img, 100, 110), kGridColour);
    EXPECT_EQ(ImagePixel(img, 200, 110), kGridColour);
    EXPECT_NE(ImagePixel(img, 300 - 1, 110), kGridColour);
}

TEST_F(PlanPictures, PlumeCellsSmallAndBlack) {
    CImageDC dc(img);
    DrawPlumeCell(dc, 10.2, 10.7, 0.5, 0.9, RGB(200, 0, 0));
    EXPECT_EQ(ImagePixel(img, 10, 10), RGB(200, 0, 0));
    EXPECT_EQ(ImagePixel(img, 11, 10), kWhite);
    EXPECT_EQ(ImagePixel(img, 10, 11), kWhite);

    DrawPlumeCell(dc, 100, 100, 40, 40, kBlack);
    int black = 0, white = 0;
    for (int y = 81; y < 119; ++y)
        for (int x = 81; x < 119; ++x) (ImagePixel(img, x, y) == kBlack ? black : white)++;
    EXPECT_GT(black, 0) << "a cross-hatch";
    EXPECT_GT(white, black);
    int frame = 0;
    for (int y = 80; y < 120; ++y) frame += ImagePixel(img, 80, y) == kBlack;
    EXPECT_LT(frame, 30) << "no pen around the hatch";
}

// The plume of a 3 x 3 grid of 100 m cells from (50, 750): columns at pixels 50, 150 and 250,
// rows up from 250 to 50.
class PlumeDrawing : public PlanFixture {
protected:
    void SetUp() override {
        PlanFixture::SetUp();
        CLandfillModel& m = Model();
        m.m_worldWidth = m.m_worldHeight = 1000;
        m.m_metresPerPixelX = m.m_metresPerPixelY = 1;
        m.m_viewOriginX = m.m_viewOriginY = 0;
        m.m_viewWidth = m.m_viewHeight = 300;
        m.m_plumeCellSize = 100;
        m.m_plumeOrigin = {50, 750};
        m.m_plumeGrid = {{0, 5, -1}, {7, 15, 3}, {-1, 2, 9}};
        m.m_plumeState = PlumeState::Done;
    }
    COLORREF Colour(int cls) const { return theApp.m_model.m_plumeColours[static_cast<size_t>(cls)]; }
    COLORREF Cell(int i, int j) const { return ImagePixel(img, 50 + 100 * i + 10, 250 - 100 * j + 10); }
    // Whether the drawing went to its end.
    bool Draw() {
        CImageDC dc(img);
        return Plan().DrawPlume(&dc, Model());
    }
    QImage img = MakeDrawingImage(300, 300);
};

TEST_F(PlumeDrawing, CellsInTheirClassColours) {
    EXPECT_TRUE(Draw());
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) {
            const int cls = Model().m_plumeGrid[static_cast<size_t>(i)][static_cast<size_t>(j)];
            EXPECT_EQ(Cell(i, j), cls < 0 ? kWhite : Colour(cls)) << i << ", " << j;
        }
}

TEST_F(PlumeDrawing, PlumeClearedWhileDrawingEndsIt) {
    QMetaObject::invokeMethod(
        qApp, [] { theApp.m_model.m_plumeState = PlumeState::None; }, Qt::QueuedConnection);
    EXPECT_FALSE(Draw());
    EXPECT_EQ(Cell(0, 0), Colour(0));
    EXPECT_EQ(Cell(0, 1), kWhite);
    EXPECT_EQ(Cell(1, 0), kWhite);
}

TEST_F(PlumeDrawing, GridRebuiltWhileDrawingIsReadWithinItsNewBounds) {
    QMetaObject::invokeMethod(
        qApp, [] { theApp.m_model.m_plumeGrid = {{4}}; }, Qt::QueuedConnection);
    Draw();
    EXPECT_EQ(Cell(0, 0), Colour(0));
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            if (i || j) {
                EXPECT_EQ(Cell(i, j), kWhite) << i << ", " << j;
            }
}

TEST_F(PlumeDrawing, PaintDrawsThePlumeUnderThePhaseOutlines) {
    Model().m_phases.clear();
    Model().m_planPoints.clear();
    SetClient(300, 300);
    Plan().Invalidate(TRUE);
    Plan().UpdateWindow();
    EXPECT_EQ(Pixel(60, 160), Colour(5));
    Model().m_plumeState = PlumeState::None;
    Plan().Invalidate(TRUE);
    Plan().UpdateWindow();
    EXPECT_NE(Pixel(60, 160), Colour(5));
}

// Every run but the plume run replaces the plume: the plan shows none as soon as the run starts,
// and neither the legend nor the redraw is offered, whatever the run's outcome.
TEST_F(PlumeDrawing, OtherRunsTakeThePlumeOffThePlan) {
    struct Case {
        UINT command;
        bool asksToSave;
    };
    // Calculate Head goes the way of Calculate Hydraulics (the start-up model has no drainage
    // design for it).
    for (const Case& c : {Case{ID_RUN, false}, Case{ID_CALC_HYDRAULICS, true}}) {
        SCOPED_TRACE(c.command);
        Model().m_deterministicRun = 0;
        Model().m_plumeGrid = {{0, 5, -1}, {7, 15, 3}, {-1, 2, 9}};
        Model().m_plumeState = PlumeState::Done;
        theApp.MainFrame()->UpdatePlumeMenus();
        SetClient(300, 300);
        // The phases lie right of the plume's first column at this scale.
        Plan().RefreshGeometry();
        Plan().Invalidate(TRUE);
        Plan().UpdateWindow();
        ASSERT_EQ(Pixel(60, 160), Colour(5));

        COLORREF during = 0;
        ScriptedRun run;
        run.afterProgress = [&](int, RunObserver&) { during = Pixel(60, 160); };
        RunInstalled installed(run);
        ModalScript script;
        script.Dialog(IDD_RUN_PROGRESS);
        if (c.asksToSave) script.MessageBox("T600022").Answer(IDNO);
        theApp.MainFrame()->SendMessage(WM_COMMAND, c.command, 0);
        EXPECT_TRUE(script.Finished()) << script.Report();
        EXPECT_NE(during, Colour(5)) << "the plume stayed on the plan during the run";
        EXPECT_NE(Pixel(60, 160), Colour(5)) << "the plume stayed on the plan after the run";
        EXPECT_EQ(Model().m_plumeState, PlumeState::None);
        EXPECT_TRUE(Greyed(ID_PLUME_LEGEND));
        EXPECT_TRUE(Greyed(ID_REDRAW_PLUME));
    }
}

}  // namespace
