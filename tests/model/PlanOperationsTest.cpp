/*
 * Checks plan editing on a model that starts with one phase, its plan point and a receptor at
 * point 0, with a host that records the calls made to it. The tests change sizes and positions,
 * then read back the model's coordinates, view and path ranges together with the host's counters.
 * World y runs upwards while pixel y and the view origin count down from the top, so several
 * expected values are flipped by the plan height. The numbers assume a plan of 4000 x 2000 m
 * unless a test sets its own.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "model/Phase.h"
#include "tests/model/ModelFixture.h"

namespace {

class PlanOperations : public ModelFixture {
protected:
    CPlanPoint& Point(int i) { return m_model.m_planPoints.at(static_cast<size_t>(i)); }
    const CDistribution& PathLength(int i) { return Phase(i).m_aquiferPathLength.m_distribution; }
};

TEST_F(PlanOperations, SetSizeNarrowsThePathRangeAndMovesThePoint) {
    CPhase& p = Phase(0);
    p.m_lengthX = 200;
    // The range narrows at both ends by half the loss in length: (200 - 100) / 2 = 50 turns
    // 100..300 into 150..250. The peak at 120 is lost, as the result is uniform.
    p.m_aquiferPathLength.m_distribution.SetTriangular(100, 120, 300);
    p.SetSize(m_model, 100, 80, false);
    EXPECT_EQ(p.m_lengthX, 100);
    EXPECT_EQ(p.m_lengthY, 80);
    EXPECT_EQ(PathLength(0).m_type, UNIFORM);
    EXPECT_EQ(PathLength(0).GetMin(), 150);
    EXPECT_EQ(PathLength(0).GetMax(), 250);
    // The lower limit is 0.6 of the y length, 0.6 x 80 = 48 here and 0.6 x 50 = 30 further down;
    // the upper one is the diagonal of the phase.
    EXPECT_EQ(p.m_aquiferPathWidth.m_distribution.m_lowerLimit, 48);
    EXPECT_EQ(p.m_aquiferPathWidth.m_distribution.m_upperLimit, std::sqrt(100.0 * 100 + 80 * 80));
    // The plan point stands 5 m beyond the right edge, which is half the x length from the centre.
    EXPECT_EQ(Point(p.m_planPointIndex).m_x, 1000 + 50 + 5);
    EXPECT_EQ(Point(p.m_planPointIndex).m_y, 1000);
    // 800 x 400 pixels show 4000 x 2000 m.
    EXPECT_EQ(p.m_screenRect, CRect(190, 192, 210, 208));
    EXPECT_EQ(m_host.m_menuCommands.back(), std::make_pair(ModelHost::CommandSave, true));
    EXPECT_EQ(m_host.m_resultMenus.back(), false);

    // A negative x length counts as its size; the range may be kept as it is.
    p.SetSize(m_model, -200, 50, true);
    EXPECT_EQ(p.m_lengthX, 200);
    EXPECT_EQ(p.m_lengthY, 50);
    EXPECT_EQ(PathLength(0).GetMin(), 150);
    EXPECT_EQ(PathLength(0).GetMax(), 250);
    EXPECT_EQ(p.m_aquiferPathWidth.m_distribution.m_lowerLimit, 30);
}

TEST_F(PlanOperations, HitTestIncludesLeftAndTopEdgesOnly) {
    CPhase& p = Phase(0);
    p.m_screenRect = CRect(10, 20, 30, 40);
    const struct {
        int x, y;
        bool hit;
    } cases[] = {{10, 20, true}, {29, 39, true}, {30, 25, false}, {15, 40, false}, {9, 25, false}};
    for (const auto& c : cases) EXPECT_EQ(p.HitTest(CPoint(c.x, c.y)), c.hit) << c.x << ", " << c.y;
    // A rectangle of no width has no inside, so even its own corner misses.
    p.m_screenRect = CRect(10, 20, 10, 40);
    EXPECT_FALSE(p.HitTest(CPoint(10, 20)));
}

TEST_F(PlanOperations, ExtendPlanGrowsByTheLargerOfLengthAndOverhang) {
    const struct {
        double x, y, length, growX, growY;
    } cases[] = {
        {40, 1000, 100, 100, 0},    // left edge at -10: the length
        {-300, 1000, 100, 200, 0},  // centre far outside: -(x + length)
        {2000, 30, 100, 0, 100},    // bottom edge below 0
    };
    for (const auto& c : cases) {
        Restart();
        const double width = m_model.m_worldWidth, height = m_model.m_worldHeight;
        const double x0 = Phase(0).m_x, y0 = Phase(0).m_y;
        // Room is added on the left or below, so the phase's coordinates rise by the growth to
        // keep its place. In the second case the overhang -(-300 + 100) = 200 exceeds the length
        // of 100 and wins.
        m_model.ExtendPlan(c.x, c.y, c.length, c.length);
        EXPECT_EQ(Phase(0).m_x, x0 + c.growX) << c.x;
        EXPECT_EQ(Phase(0).m_y, y0 + c.growY) << c.x;
        if (c.growX != 0) {
            EXPECT_EQ(m_model.m_worldWidth, width + c.growX) << c.x;
        } else {
            EXPECT_EQ(m_model.m_worldHeight, height + c.growY) << c.x;
        }
        EXPECT_DOUBLE_EQ(m_model.m_worldWidth / m_model.m_worldHeight, width / height);
    }
}

TEST_F(PlanOperations, FitPlanMovesEverythingIntoASnugPlan) {
    // A plan of ratio 1.4.
    m_model.m_worldWidth = 2800;
    m_model.m_worldHeight = 2000;
    CPhase& p = Phase(0);
    p.m_lengthX = 200;
    p.m_lengthY = 100;
    ASSERT_TRUE(p.MoveTo(m_model, 1000, 500, false, false));
    ASSERT_TRUE(Point(0).MoveTo(m_model, 1500, 500, false, true, false));
    p.m_aquiferPathLength.m_distribution.SetUniform(400, 600);
    ClearHost();

    // The box takes a full length either side of the phase centre, 1000 - 200 = 800, and 20 m
    // around the receptor, 1500 + 20 = 1520.
    m_model.FitPlan();
    // Box 800..1520 by 400..600; 720 wide is wider than 1.4 x 200, so the height becomes
    // 720 / 1.4 and the box is centred in it.
    const double height = 720 / 1.4, minY = 400 - (height - 200) / 2;
    EXPECT_EQ(p.m_x, 200);
    EXPECT_DOUBLE_EQ(p.m_y, 500 - minY);
    EXPECT_EQ(Point(0).m_x, 700);
    EXPECT_DOUBLE_EQ(Point(0).m_y, 500 - minY);
    EXPECT_DOUBLE_EQ(Point(p.m_planPointIndex).m_x, 305);
    EXPECT_DOUBLE_EQ(m_model.m_worldHeight, height);
    EXPECT_DOUBLE_EQ(m_model.m_worldWidth, height * 1.4);
    EXPECT_EQ(m_model.m_viewWidth, m_model.m_worldWidth);
    EXPECT_EQ(m_model.m_viewHeight, m_model.m_worldHeight);
    EXPECT_EQ(m_model.m_viewOriginX, 0);
    EXPECT_EQ(m_model.m_viewOriginY, 0);
    EXPECT_DOUBLE_EQ(m_model.m_metresPerPixelY, height / 400);
    EXPECT_EQ(m_host.m_zoomResets, 1);
    EXPECT_EQ(m_host.m_geometryRefreshes, 1);
    // Phase and receptor moved together: the path between them is as long as before.
    EXPECT_EQ(PathLength(0).GetMin(), 400);
    EXPECT_EQ(PathLength(0).GetMax(), 600);
}

TEST_F(PlanOperations, FitPlanOfTallContentKeepsItAtTheLeft) {
    m_model.m_worldWidth = 2800;
    m_model.m_worldHeight = 2000;
    CPhase& p = Phase(0);
    p.m_lengthX = 100;
    p.m_lengthY = 400;
    ASSERT_TRUE(p.MoveTo(m_model, 1000, 1000, false, false));
    ASSERT_TRUE(Point(0).MoveTo(m_model, 1000, 300, false, true, false));
    // The receptor's 20 m margin sets the lower side, 300 - 20 = 280, and the phase sets the other
    // three, so x falls by 900 and y by 280.
    m_model.FitPlan();
    // Box 900..1100 by 280..1400 (the receptor): 1120 high, so the width follows the height.
    EXPECT_EQ(p.m_x, 100);
    EXPECT_EQ(p.m_y, 720);
    EXPECT_DOUBLE_EQ(m_model.m_worldHeight, 1120);
    EXPECT_DOUBLE_EQ(m_model.m_worldWidth, 1120 * 1.4);
}

TEST_F(PlanOperations, FitPlanOfAnEmptyPlanChangesNothing) {
    m_model.m_phases.clear();
    m_model.m_planPoints.clear();
    const double width = m_model.m_worldWidth;
    // With no phase and no point there is no box to fit, so the plan keeps its size and no zoom
    // reset reaches the host.
    m_model.FitPlan();
    EXPECT_EQ(m_model.m_worldWidth, width);
    EXPECT_EQ(m_host.m_zoomResets, 0);
}

class CentrePlan : public PlanOperations {
protected:
    void SetUp() override {
        PlanOperations::SetUp();
        // Zoomed in to a quarter of the 4000 x 2000 m plan, two steps above the widest zoom.
        m_model.m_viewWidth = 1000;
        m_model.m_viewHeight = 500;
        // Plays the plan window: a call doubles the view until it is 4000 m wide, then refuses.
        // The refusal is what ends the zooming for an object that never fits.
        m_host.m_zoomOut = [this] {
            if (m_model.m_viewWidth >= 4000) return false;
            m_model.m_viewWidth *= 2;
            m_model.m_viewHeight *= 2;
            return true;
        };
    }
};

TEST_F(CentrePlan, OriginStaysInsideThePlan) {
    const struct {
        double x, y, originX, originY;
    } cases[] = {{2000, 1000, 1500, 750}, {3900, 100, 3000, 1500}, {100, 1950, 0, 0}};
    // The origin is the centre less half the view, held between 0 and plan less view. For (3900,
    // 100) x gives 3400, cut to 3000; y is taken from the top, 2000 - 100 - 250 = 1650, cut to
    // 1500.
    for (const auto& c : cases) {
        EXPECT_TRUE(m_model.CentrePlanOn(c.x, c.y, 10, 10));
        EXPECT_EQ(m_model.m_viewOriginX, c.originX) << c.x;
        EXPECT_EQ(m_model.m_viewOriginY, c.originY) << c.x;
    }
    EXPECT_EQ(m_host.m_geometryRefreshes, 3);
    EXPECT_EQ(m_host.m_zoomOuts, 0);
}

TEST_F(CentrePlan, ZoomsOutUntilTheObjectFits) {
    EXPECT_TRUE(m_model.CentrePlanOn(2000, 1000, 1500, 100));
    EXPECT_EQ(m_host.m_zoomOuts, 1);
    EXPECT_EQ(m_model.m_viewWidth, 2000);

    // Larger than the plan at the widest zoom: the zooming ends there.
    EXPECT_FALSE(m_model.CentrePlanOn(2000, 1000, 9000, 100));
    EXPECT_EQ(m_model.m_viewWidth, 4000);
    // The first call widens 2000 to 4000 and the second is refused; a refused call is counted too.
    EXPECT_EQ(m_host.m_zoomOuts, 1 + 2);

    // A plan window that reports steps without growing the view is not zoomed for ever.
    m_host.m_zoomOut = [] { return true; };
    EXPECT_FALSE(m_model.CentrePlanOn(2000, 1000, 9000, 100));
}

TEST_F(PlanOperations, ChoosersReportTheAnswer) {
    EXPECT_FALSE(m_model.SelectCurrentPhase());
    EXPECT_EQ(m_model.ChoosePlanPoint(), -1);
    m_host.m_chooserAnswer = ModelHost::AnswerOk;
    m_host.m_chosenPoint = 1;
    EXPECT_TRUE(m_model.SelectCurrentPhase());
    EXPECT_EQ(m_model.ChoosePlanPoint(), 1);
    EXPECT_EQ(m_host.m_chooserModes, (std::vector<bool>{false, true, false, true}));
}

TEST_F(PlanOperations, FindPhaseByPlanPoint) {
    m_model.AddPhase(3000, 1000, 200, 200, "North");
    EXPECT_EQ(m_model.FindPhaseByPlanPoint(Phase(1).m_planPointIndex), 1);
    EXPECT_EQ(m_model.FindPhaseByPlanPoint(Phase(0).m_planPointIndex), 0);
    // Point 0 is the receptor and belongs to no phase.
    EXPECT_EQ(m_model.FindPhaseByPlanPoint(0), -1);
    EXPECT_EQ(m_model.FindPhaseByPlanPoint(-1), -1);
    // The search compares indices without treating -1 specially, so a phase that has no point is
    // what a search for -1 finds.
    Phase(1).m_planPointIndex = -1;
    EXPECT_EQ(m_model.FindPhaseByPlanPoint(-1), 1);
    m_model.m_phases.clear();
    EXPECT_EQ(m_model.FindPhaseByPlanPoint(1), -1);
}

}  // namespace
