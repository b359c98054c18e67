/*
 * Exercises a plan point, and near the end a phase, against a small fake site that records what it
 * is told. A move may snap the receptor, point 0, to the grid and push the point off its
 * neighbours; it then either fails and leaves the point as it was, or reports the edit, shifts the
 * pathway lengths and extends the plan. The flags of a point's MoveTo are, in order: extend the
 * plan, keep the pathway lengths, push off other points. Further tests fix the screen box, hit
 * testing, copying, equality and the stream form.
 */
#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "model/DefaultJustifications.h"
#include "model/Phase.h"
#include "model/PlanPoint.h"
#include "tests/model/StreamFixture.h"
#include "tests/support/TestLanguage.h"

namespace {

// A plan of 1000 x 1000 m at 1 m per pixel unless a test says otherwise.
class FakeSite : public PlanSite {
public:
    FakeSite() { scale.worldHeight = 1000; }
    PlanScale GetPlanScale() const override { return scale; }
    bool SnapToGrid() const override { return snap; }
    double GridSpacing() const override { return grid; }
    std::vector<CPlanPoint>& PlanPoints() override { return points; }
    std::vector<CPhase>& Phases() override { return phases; }
    void ShiftPathwayLengths(double dx) override { shifts.push_back(dx); }
    void OnPlanEdited() override { ++edits; }
    void ExtendPlan(double x, double y, double mx, double my) override { extends.push_back({x, y, mx, my}); }

    // Appends a point numbered as the model numbers them, with its box on this plan.
    CPlanPoint& Add(double x, double y) {
        // Growing the vector may move its elements, so a reference to a point is good only until
        // the next Add; the tests take theirs after the last one.
        points.emplace_back(x, y, "p", scale);
        points.back().m_index = static_cast<int>(points.size()) - 1;
        return points.back();
    }

    PlanScale scale;
    bool snap = false;
    double grid = 100;
    std::vector<CPlanPoint> points;
    std::vector<CPhase> phases;
    std::vector<double> shifts;
    int edits = 0;
    std::vector<std::array<double, 4>> extends;
};

// Filled beyond name and position so that the tests can see which members a copy or a comparison
// takes in.
CPlanPoint WithResults(double x, double y) {
    CPlanPoint p(x, y, "Monitor 1");
    p.m_index = 3;
    p.m_screenBox = CRect(1, 2, 6, 7);
    p.m_concStats.assign(2, std::vector<CResultStats>(5));
    p.m_peakTimeStats.assign(2, CResultStats());
    return p;
}

TEST(PlanPoint, BoxIsFivePixelsAroundThePosition) {
    struct Case {
        double x, y, originX, originY, metresPerPixel;
        CRect box;
    };
    // The box starts at floor(pixel - 2.5) and is 5 wide: 100 m at 2 m per pixel is 50, so 47..52.
    // In the third case 1 - 2.5 = -1.5 gives -2, where truncation would give -1.
    const Case cases[] = {
        {100, 990, 0, 0, 2, {47, 2, 52, 7}},
        {100, 990, 50, 4, 2, {22, 0, 27, 5}},
        {1, 999, 0, 0, 1, {-2, -2, 3, 3}},  // floor, not truncation, left of the origin
        {100, 990, 0, 0, 0, {0, 0, 0, 0}},  // no scale, no box
    };
    for (const Case& c : cases) {
        PlanScale s;
        s.viewOriginX = c.originX;
        s.viewOriginY = c.originY;
        s.worldHeight = 1000;
        s.metresPerPixelX = s.metresPerPixelY = c.metresPerPixel;
        CPlanPoint p(c.x, c.y, "", s);
        EXPECT_EQ(p.m_screenBox, c.box) << c.x << ", " << c.y << " at " << c.metresPerPixel;
    }
}

TEST(PlanPoint, HitTestIncludesLeftAndTopEdgesOnly) {
    CPlanPoint p;
    // A new point has an empty box, which no pixel hits, not even its own corner.
    EXPECT_FALSE(p.HasScreenBox());
    EXPECT_FALSE(p.HitTest(0, 0));
    p.m_screenBox = CRect(47, 2, 52, 7);
    struct Case {
        int x, y;
        bool hit;
    };
    const Case cases[] = {{47, 2, true}, {51, 6, true}, {52, 4, false}, {49, 7, false}, {46, 4, false}};
    for (const Case& c : cases) EXPECT_EQ(p.HitTest(c.x, c.y), c.hit) << c.x << ", " << c.y;
}

TEST(PlanPoint, CopyLeavesTheResultsBehindButMovesKeepThem) {
    const CPlanPoint original = WithResults(10, 20);
    const CPlanPoint copy(original);
    EXPECT_EQ(copy, original);
    EXPECT_EQ(copy.m_index, 3);
    EXPECT_EQ(copy.m_screenBox, original.m_screenBox);
    EXPECT_TRUE(copy.m_concStats.empty());
    EXPECT_TRUE(copy.m_peakTimeStats.empty());

    // Growing the model's list must not drop the results of the points already in it.
    std::vector<CPlanPoint> points;
    points.push_back(WithResults(10, 20));
    // std::vector moves its elements on growth only when a copyable type's move constructor is
    // noexcept; otherwise it copies them, and here a copy would lose the results. Twenty more
    // points force that growth.
    for (int i = 0; i < 20; ++i) points.emplace_back(i, i, "x");
    EXPECT_EQ(points[0].m_concStats.size(), 2u);
    EXPECT_EQ(points[0].m_peakTimeStats.size(), 2u);

    CPlanPoint assigned;
    // Assignment, unlike copy construction, takes the results along.
    assigned = original;
    EXPECT_EQ(assigned.m_concStats.size(), 2u);
}

TEST(PlanPoint, EqualityIsNameAndPosition) {
    CPlanPoint a = WithResults(10, 20);
    // This one shares neither the index, the box nor the results of the first, and still counts as
    // equal.
    CPlanPoint b(10, 20, "Monitor 1");
    EXPECT_EQ(a, b);
    EXPECT_FALSE(a == CPlanPoint(10, 20.5, "Monitor 1"));
    EXPECT_FALSE(a == CPlanPoint(10.5, 20, "Monitor 1"));
    EXPECT_FALSE(a == CPlanPoint(10, 20, "Monitor 2"));
}

TEST(PlanPoint, ReadsItsStreamForm) {
    StreamFixture f;
    // The sentinel after the last edge shows that the point read exactly its own eight values and
    // left the stream at whatever comes next.
    f.Writer() << 1550.5 << 1000.25 << std::string("Borehole 3") << 2 << 10 << 20 << 15 << 25 << kSentinel;
    CPlanPoint p;
    f.Reader() >> p;
    EXPECT_EQ(p.m_x, 1550.5);
    EXPECT_EQ(p.m_y, 1000.25);
    EXPECT_EQ(p.m_name, "Borehole 3");
    EXPECT_EQ(p.m_index, 2);
    EXPECT_EQ(p.m_screenBox, CRect(20, 10, 25, 15));  // top, left, bottom, right in the file
    EXPECT_TRUE(f.SentinelFollows());
}

TEST(PlanPoint, OnlyTheReceptorSnapsToTheGrid) {
    struct Case {
        int index;
        bool snap;
        double grid;
        double x, y;
    };
    // Snapping rounds down, not to the nearest line: 251 on a grid of 100 becomes 200, not 300.
    const Case cases[] = {
        {0, true, 100, 100, 200},
        {0, false, 100, 149, 251},
        {1, true, 100, 149, 251},
        {0, true, 0, 149, 251},  // a zero spacing cannot snap
    };
    for (const Case& c : cases) {
        FakeSite site;
        site.snap = c.snap;
        site.grid = c.grid;
        CPlanPoint p;
        p.m_index = c.index;
        EXPECT_TRUE(p.MoveTo(site, 149, 251, false, true, false));
        EXPECT_EQ(p.m_x, c.x) << c.index << " " << c.snap << " " << c.grid;
        EXPECT_EQ(p.m_y, c.y);
        EXPECT_EQ(p.m_screenBox, CRect(static_cast<int>(c.x) - 3, 1000 - static_cast<int>(c.y) - 3,
                                       static_cast<int>(c.x) + 2, 1000 - static_cast<int>(c.y) + 2));
    }
}

TEST(PlanPoint, PushesOffOtherPointsInSteps) {
    struct Case {
        bool snap;
        double grid;
        double toX, toY;
        double x, y;
    };
    // At 102 the box spans 99..104 against 97..102 for the other point: 3 wide and 5 high in
    // common, so it steps 5 m along x, to 107, where 104..109 is clear. Boxes that only touch do
    // not overlap.
    const Case cases[] = {
        {false, 100, 102, 100, 107, 100},  // narrower overlap than high: along x, away from the other
        {false, 100, 98, 100, 93, 100},
        {false, 100, 100, 100, 100, 105},  // square overlap: along y, upwards when not below
        {false, 100, 100, 98, 100, 93},
        {true, 10, 100, 100, 100, 110},  // the snapping receptor steps a grid spacing
    };
    for (const Case& c : cases) {
        FakeSite site;
        site.snap = c.snap;
        site.grid = c.grid;
        site.Add(500, 500);
        site.Add(100, 100);
        CPlanPoint& receptor = site.points[0];
        EXPECT_TRUE(receptor.MoveTo(site, c.toX, c.toY, false, true, true));
        EXPECT_EQ(receptor.m_x, c.x) << c.toX << ", " << c.toY;
        EXPECT_EQ(receptor.m_y, c.y) << c.toX << ", " << c.toY;
        CRect common;
        EXPECT_FALSE(common.IntersectRect(receptor.m_screenBox, site.points[1].m_screenBox));
    }
}

TEST(PlanPoint, PushDirectionHoldsForTheRestOfThePass) {
    FakeSite site;
    site.Add(500, 500);
    site.Add(100, 100);
    site.Add(98, 105);  // on its own it would push along x
    CPlanPoint& receptor = site.points[0];
    // The square overlap with the point at (100, 100) pushes the receptor up to 105, where it
    // meets the third point with 3 wide and 5 high in common. Choosing again there would send it
    // along x; it keeps going up, to 110.
    EXPECT_TRUE(receptor.MoveTo(site, 100, 100, false, true, true));
    EXPECT_EQ(receptor.m_x, 100);
    EXPECT_EQ(receptor.m_y, 110);
}

TEST(PlanPoint, PointThatCannotBeFreedStaysWhereItWas) {
    FakeSite site;
    // At this scale a 5 m step moves the box far less than a pixel.
    site.scale.metresPerPixelX = site.scale.metresPerPixelY = 1e9;
    site.scale.worldHeight = 4e9;
    site.Add(1e9, 1e9);
    site.Add(2e9, 2e9);
    CPlanPoint& receptor = site.points[0];
    const CRect box = receptor.m_screenBox;
    // Extension and pathway shift are both asked for, so the empty lists below show that a failed
    // move has no side effects. The pushing also has to end by itself, as no number of small steps
    // is sure to clear the box.
    EXPECT_FALSE(receptor.MoveTo(site, 2e9, 2e9, true, false, true));
    EXPECT_EQ(receptor.m_x, 1e9);
    EXPECT_EQ(receptor.m_y, 1e9);
    EXPECT_EQ(receptor.m_screenBox, box);
    EXPECT_EQ(site.edits, 0);
    EXPECT_TRUE(site.shifts.empty());
    EXPECT_TRUE(site.extends.empty());
}

TEST(PlanPoint, MovingTheReceptorCarriesThePathwayLengths) {
    struct Case {
        int index;
        bool keepPathwayLengths;
        std::vector<double> shifts;
    };
    // The shift is the change in x alone, 230 - 200 = 30; the 10 m in y play no part.
    const Case cases[] = {{0, false, {30}}, {0, true, {}}, {1, false, {}}};
    for (const Case& c : cases) {
        FakeSite site;
        CPlanPoint p(200, 300, "");
        p.m_index = c.index;
        p.MoveTo(site, 230, 310, false, c.keepPathwayLengths, false);
        EXPECT_EQ(site.shifts, c.shifts) << c.index << " " << c.keepPathwayLengths;
    }
}

TEST(PlanPoint, EditIsReportedOnlyWhenThePointMoved) {
    FakeSite site;
    CPlanPoint p(200, 300, "");
    p.m_index = 0;
    p.MoveTo(site, 200, 300, false, false, false);
    EXPECT_EQ(site.edits, 0);
    EXPECT_TRUE(site.shifts.empty());
    p.MoveTo(site, 200, 301, false, false, false);
    EXPECT_EQ(site.edits, 1);
}

TEST(PlanPoint, ExtendsThePlanAroundTheFinalPosition) {
    FakeSite site;
    site.Add(500, 500);
    site.Add(100, 100);
    site.points[0].MoveTo(site, 102, 100, true, false, true);
    ASSERT_EQ(site.extends.size(), 1u);
    // The plan is extended for 107, where the push left the point, not for the 102 asked for, with
    // 20 m of room on either axis.
    EXPECT_EQ(site.extends[0], (std::array<double, 4>{107, 100, 20, 20}));

    site.points[0].MoveTo(site, 300, 300, false, false, true);
    EXPECT_EQ(site.extends.size(), 1u);
}

// A phase needs only the site it stands on: it is pushed off the site's other phases, carries
// its plan point along and reports the edit and the plan's growth to the site.
TEST(PlanSite, APhaseMovesOnTheSiteAlone) {
    // A phase's defaults fetch the justification texts.
    InstallTestLanguage();
    LoadJustificationCategories();
    FakeSite site;
    site.phases.emplace_back(100, 100, 50, 50, "A");
    site.phases.emplace_back(0, 0, 50, 50, "B");
    site.phases[0].m_id = 0;
    site.phases[1].m_id = 1;
    site.Add(0, 0);
    CPhase& b = site.phases[1];
    b.m_planPointIndex = 0;

    // Overlapping A by 30 m across and 50 m along y: pushed right in 5 m steps until clear.
    ASSERT_TRUE(b.MoveTo(site, 120, 100, true, true));
    // B's left edge has to reach A's right edge at 125, so its centre stops at 125 + 25 = 150. The
    // point then stands at 150 + 25 + 5 = 180.
    EXPECT_EQ(b.m_x, 150);
    EXPECT_EQ(b.m_y, 100);
    EXPECT_EQ(site.points[0].m_x, 180);
    EXPECT_EQ(site.points[0].m_y, 100);
    EXPECT_EQ(site.edits, 2);  // the phase and its point
    // Only the phase asks for growth; moving its point along adds no second request.
    ASSERT_EQ(site.extends.size(), 1u);
    EXPECT_EQ(site.extends[0], (std::array<double, 4>{150, 100, 50, 50}));
}

TEST(PlanPoint, GridCellsAroundCoverTheBox) {
    CPlanPoint p;
    p.m_screenBox = CRect(47, 2, 52, 7);
    // Edges round outwards to grid lines and then to whole pixels: with 2.5, 52 goes to 52.5 and
    // on to 53, and 47 goes to 45. A zero spacing has no lines, so the box comes back as it is.
    EXPECT_EQ(p.GridCellsAround(10), CRect(40, 0, 60, 10));
    EXPECT_EQ(p.GridCellsAround(2.5), CRect(45, 0, 53, 8));
    EXPECT_EQ(p.GridCellsAround(0), p.m_screenBox);
}

}  // namespace
