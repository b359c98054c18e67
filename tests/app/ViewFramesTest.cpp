// The two view frames as the program starts them: whatever is clicked or brought to the front,
// the plan frame fills the main window's client area and the phase frame stays 552 x 685 at its
// right edge, so the plan's picture and a drag's end stay where the mouse is.
#include <QImage>
#include <QMdiSubWindow>
#include <QTest>
#include <filesystem>

#include "app/PhaseFrame.h"
#include "model/PhasePlacement.h"
#include "resources/CommandIds.h"
#include "tests/app/PlanFixture.h"
#include "tests/support/gui/Screenshot.h"

namespace fs = std::filesystem;

namespace {

class ViewFramesTest : public PlanFixture {
protected:
    struct Layout {
        QRect plan, phase;
        CSize planClient, phaseClient;
        std::string viewFrom;
        bool operator==(const Layout&) const = default;
    };
    static Layout Now() {
        Layout l;
        l.plan = theApp.m_pPlanFrame->SubWindow()->geometry();
        l.phase = theApp.m_pPhaseFrame->SubWindow()->geometry();
        CRect c;
        theApp.m_pPlanFrame->m_planWnd.GetClientRect(&c);
        l.planClient = c.Size();
        theApp.m_pPhaseFrame->m_phaseWnd.GetClientRect(&c);
        l.phaseClient = c.Size();
        l.viewFrom = Pane(0);
        return l;
    }
    static std::string Describe(const Layout& l) {
        auto r = [](const QRect& q) {
            return std::to_string(q.x()) + "," + std::to_string(q.y()) + " " + std::to_string(q.width()) + "x" +
                   std::to_string(q.height());
        };
        return "plan " + r(l.plan) + " client " + std::to_string(l.planClient.cx) + "x" +
               std::to_string(l.planClient.cy) + ", phase " + r(l.phase) + " client " +
               std::to_string(l.phaseClient.cx) + "x" + std::to_string(l.phaseClient.cy) + ", " + l.viewFrom;
    }
    void SavePlan(const std::string& name) {
        const std::string folder = std::string(KELMORA_BINARY_DIR) + "/screenshots";
        fs::create_directories(folder);
        ASSERT_TRUE(SaveWindowImage(Plan(), folder + "/" + name));
    }
    QWidget* PlanWidget() { return Plan().ClientWidget(); }
    // An empty spot of the plan: no phase, no point, not the aquifer button.
    QPoint EmptySpot() { return QPoint(8, 8); }
};

TEST_F(ViewFramesTest, FramesKeepTheirPlaceWhateverIsActive) {
    const QSize area = theApp.MainFrame()->m_hWndMDIClient->size();
    const Layout start = Now();
    EXPECT_EQ(start.plan, QRect(QPoint(0, 0), area)) << Describe(start);
    EXPECT_EQ(start.phase, QRect(area.width() - 552, 0, 552, 685)) << Describe(start);
    const QImage first = Buffer();
    SavePlan("plan-after-start-up.png");

    struct Step {
        const char* name;
        std::function<void()> act;
    };
    const std::vector<Step> steps = {
        {"first click into the plan", [&] { QTest::mouseClick(PlanWidget(), Qt::LeftButton, {}, EmptySpot()); }},
        {"Window > Source View", [] { ASSERT_TRUE(ClickMenu("T500800", "T500802")); }},
        {"click into the phase view",
         [] { QTest::mouseClick(theApp.m_pPhaseFrame->m_phaseWnd.m_hWnd, Qt::LeftButton, {}, QPoint(300, 390)); }},
        {"Window > Plan View", [] { ASSERT_TRUE(ClickMenu("T500800", "T500801")); }},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        step.act();
        SettleEvents();
        const Layout now = Now();
        EXPECT_EQ(now, start) << Describe(now) << "\nat start: " << Describe(start);
        if (step.name == steps.front().name) {
            SavePlan("plan-after-first-click.png");
            EXPECT_EQ(Buffer(), first) << "the plan's picture did not move";
        }
    }
}

// The first drag after the start, with the phase view active, lands where the same drag lands
// once the plan is the active frame: where the mouse was let go (rounded down to 10 m).
TEST_F(ViewFramesTest, FirstDragEndsWhereTheMouseWasReleased) {
    CLandfillModel& m = Model();
    const CPhasePlacement& phase = m.PhasePlacement(0);
    const CPoint centre = phase.m_screenRect.CenterPoint();
    const QPoint from(centre.x, centre.y), to = from + QPoint(-30, 25);
    const QPoint screenFrom = PlanWidget()->mapToGlobal(from), screenTo = PlanWidget()->mapToGlobal(to);
    MouseDrag(PlanWidget(), from, to);
    SettleEvents();
    const std::pair<double, double> first(phase.m_x, phase.m_y);
    const std::string shown = Pane(1);
    EXPECT_EQ(shown, std::to_string(static_cast<int>(first.first)) + "m, " +
                         std::to_string(static_cast<int>(first.second)) + "m");
    EXPECT_NEAR(first.first, to.x() * m.m_metresPerPixelX + m.m_viewOriginX, 10 + m.m_metresPerPixelX);
    EXPECT_NEAR(first.second, m.m_worldHeight - (to.y() * m.m_metresPerPixelY + m.m_viewOriginY),
                10 + m.m_metresPerPixelY);

    theApp.MainFrame()->SendMessage(WM_COMMAND, ID_UNDO_DRAG);
    ASSERT_NE(std::make_pair(phase.m_x, phase.m_y), first);
    MouseDrag(PlanWidget(), PlanWidget()->mapFromGlobal(screenFrom), PlanWidget()->mapFromGlobal(screenTo));
    SettleEvents();
    EXPECT_EQ(std::make_pair(phase.m_x, phase.m_y), first) << "the same drag with the plan already active";
}

}  // namespace
