// The plan window under scripted mouse input: status texts, hover, dragging a phase or the
// receptor with snap, push and undo, the context menus and the quiet plan during a plume run.
#include <filesystem>

#include "model/Phase.h"
#include "platform/Cursors.h"
#include "resources/CommandIds.h"
#include "resources/Resources.h"
#include "tests/app/PlanFixture.h"
#include "tests/support/gui/ModalScript.h"

namespace fs = std::filesystem;

namespace {

// The start-up model at 2 m per pixel: its three 400 x 500 m phases centred at x = 700, 1150 and
// 1600 m, y = 1000 m, lie at pixels x 250-450, 475-675 and 700-900, y 375-625; their points sit
// 5 m beyond their right edges, and the receptor "Borehole BH4" at (2300, 1000) m is at pixel
// (1150, 500).
class PlanMouseTest : public PlanFixture {
protected:
    void SetUp() override {
        PlanFixture::SetUp();
        SetClient(1200, 700);
        SetScale(2);
        ASSERT_EQ(Model().m_phases.size(), 3u);
        ASSERT_EQ(Model().m_phases[0].m_screenRect, CRect(250, 375, 450, 625));
    }
    void ShowPlume() {
        Model().m_plumeState = PlumeState::Done;
        Model().m_plumeGrid = {{1, 2}, {3, 4}};
        theApp.MainFrame()->EnableMenuCommand(ID_PLUME_LEGEND, true);
        theApp.MainFrame()->EnableMenuCommand(ID_REDRAW_PLUME, true);
    }
    static std::string PathLength(const CPhase& p) { return p.m_aquiferPathLength.m_distribution.Format(); }
    CPhase& Phase(int i) { return Model().m_phases[static_cast<size_t>(i)]; }
    CPlanPoint& Point(int i) { return Model().m_planPoints[static_cast<size_t>(i)]; }
};

TEST_F(PlanMouseTest, DraggedPhaseSnapsIsPushedOffTheOthersAndUndoRestoresIt) {
    Plan().OnSnap();
    ShowPlume();
    theApp.MainFrame()->UpdateResultMenus(true);
    ASSERT_TRUE(Greyed(ID_FILE_SAVE));
    ASSERT_FALSE(Greyed(ID_PRINT_RESULTS));
    const CRect rect = Phase(0).m_screenRect;
    const std::string path = PathLength(Phase(0));

    Mouse(WM_MOUSEMOVE, 350, 500);
    EXPECT_EQ(Pane(2), "Phase: Phase 1");
    EXPECT_TRUE(Phase(0).m_highlighted);
    Mouse(WM_LBUTTONDOWN, 350, 500, MK_LBUTTON);
    EXPECT_FALSE(Greyed(ID_UNDO_DRAG));
    EXPECT_EQ(Model().m_plumeState, PlumeState::Done) << "the plume stays until the mouse moves";

    // 1200 m snaps to 1200 on the 100 m grid, overlaps Phase 2 more in y than in x and so moves
    // on towards larger x, through Phase 3, until it is free of both at 2000 m.
    Mouse(WM_MOUSEMOVE, 600, 500, MK_LBUTTON);
    EXPECT_EQ(Pane(1), "1200m, 1000m");
    EXPECT_EQ(Model().m_plumeState, PlumeState::None);
    EXPECT_TRUE(Model().m_plumeGrid.empty());
    EXPECT_TRUE(Greyed(ID_PLUME_LEGEND));
    EXPECT_TRUE(Greyed(ID_REDRAW_PLUME));
    EXPECT_DOUBLE_EQ(Phase(0).m_x, 2000);

    Mouse(WM_LBUTTONUP, 600, 500);
    EXPECT_DOUBLE_EQ(Phase(0).m_x, 2000);
    EXPECT_DOUBLE_EQ(Phase(0).m_y, 1000);
    EXPECT_EQ(Phase(0).m_screenRect, CRect(900, 375, 1100, 625));
    EXPECT_DOUBLE_EQ(Point(1).m_x, 2205) << "the phase's point follows it";
    EXPECT_NE(PathLength(Phase(0)), path) << "the path to the compliance point is 1300 m shorter";
    EXPECT_FALSE(Greyed(ID_FILE_SAVE));
    EXPECT_TRUE(Greyed(ID_PRINT_RESULTS));

    // What the drag left in the buffer is what a paint of the whole window gives.
    const QImage afterDrag = Buffer();
    Plan().Invalidate(TRUE);
    Plan().UpdateWindow();
    EXPECT_TRUE(afterDrag == Buffer());

    theApp.MainFrame()->SendMessage(WM_COMMAND, ID_UNDO_DRAG);
    EXPECT_DOUBLE_EQ(Phase(0).m_x, 700);
    EXPECT_DOUBLE_EQ(Phase(0).m_y, 1000);
    EXPECT_EQ(Phase(0).m_screenRect, rect);
    EXPECT_DOUBLE_EQ(Point(1).m_x, 905);
    EXPECT_DOUBLE_EQ(Point(1).m_y, 1000);
    EXPECT_EQ(PathLength(Phase(0)), path);
    EXPECT_TRUE(Greyed(ID_UNDO_DRAG));

    // Only one undo: a second one leaves the phase where it now is.
    Phase(0).MoveTo(Model(), 300, 1000, false, true);
    Plan().OnUndoDrag();
    EXPECT_DOUBLE_EQ(Phase(0).m_x, 300);
}

TEST_F(PlanMouseTest, ClickWithoutMovingMovesNothingButOffersUndo) {
    ShowPlume();
    Drag(350, 500, 350, 500);
    EXPECT_DOUBLE_EQ(Phase(0).m_x, 700);
    EXPECT_EQ(Model().m_plumeState, PlumeState::Done);
    EXPECT_TRUE(Greyed(ID_FILE_SAVE));
    EXPECT_FALSE(Greyed(ID_UNDO_DRAG));
}

TEST_F(PlanMouseTest, ReceptorDragKeepsThePlumeAndCarriesThePathLengths) {
    ShowPlume();
    const std::string path = PathLength(Phase(2));
    Mouse(WM_MOUSEMOVE, 1150, 500);
    EXPECT_EQ(Pane(2), "Monitor: Borehole BH4");
    Drag(1150, 500, 1200, 450);
    EXPECT_DOUBLE_EQ(Point(0).m_x, 2400);
    EXPECT_DOUBLE_EQ(Point(0).m_y, 1100);
    EXPECT_EQ(Model().m_plumeState, PlumeState::Done);
    EXPECT_NE(PathLength(Phase(2)), path);

    Plan().OnUndoDrag();
    EXPECT_DOUBLE_EQ(Point(0).m_x, 2300);
    EXPECT_DOUBLE_EQ(Point(0).m_y, 1000);
    EXPECT_EQ(PathLength(Phase(2)), path);
}

TEST_F(PlanMouseTest, OnlyTheReceptorAmongThePointsIsDragged) {
    Drag(452, 500, 452, 300);
    EXPECT_DOUBLE_EQ(Point(1).m_y, 1000);
    EXPECT_TRUE(Greyed(ID_UNDO_DRAG));
}

TEST_F(PlanMouseTest, DoubleClickNeverStartsADrag) {
    Mouse(WM_MOUSEMOVE, 350, 500);
    Mouse(WM_LBUTTONDOWN, 350, 500, MK_LBUTTON);
    Mouse(WM_LBUTTONUP, 350, 500);
    Mouse(WM_LBUTTONDBLCLK, 350, 500, MK_LBUTTON);
    Mouse(WM_MOUSEMOVE, 600, 500, MK_LBUTTON);
    Mouse(WM_LBUTTONUP, 600, 500);
    EXPECT_DOUBLE_EQ(Phase(0).m_x, 700);
}

TEST_F(PlanMouseTest, HoverNamesTheObjectAndLightsOnePhase) {
    HCURSOR arrow = GetCursor();
    struct Step {
        int x, y;
        const char* pane;
        int lit;  // phase highlighted, -1 none
        bool cross;
    };
    const Step steps[] = {
        {350, 500, "Phase: Phase 1", 0, false},
        {500, 500, "Phase: Phase 2", 1, false},
        {460, 500, "", -1, false},
        {452, 500, "Monitor: ", -1, true},   // Phase 1's own point, unnamed
        {1150, 500, "Monitor: ", -1, true},  // straight on to another point keeps the text
        {1000, 100, "", -1, false},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(std::to_string(s.x) + ", " + std::to_string(s.y));
        Mouse(WM_MOUSEMOVE, s.x, s.y);
        EXPECT_EQ(Pane(2), s.pane);
        for (int i = 0; i < 3; ++i) EXPECT_EQ(Phase(i).m_highlighted, i == s.lit) << "phase " << i;
        EXPECT_EQ(GetCursor(), s.cross ? LoadStandardCursor(IDC_CROSS) : arrow);
    }

    // The receptor over a phase wins over it.
    Point(0).m_x = 700;
    Point(0).UpdateScreenBox(Model().GetPlanScale());
    Mouse(WM_MOUSEMOVE, 350, 500);
    EXPECT_EQ(Pane(2), "Monitor: Borehole BH4");
    EXPECT_FALSE(Phase(0).m_highlighted);
}

TEST_F(PlanMouseTest, MousePositionIsRoundedDownAndStaysOnTheSite) {
    struct Case {
        double originX, originY;
        int x, y;
        const char* pane;
    };
    const Case cases[] = {
        {1000, 0, 117, 100, "1230m, 1800m"},  // 1234 m shows 1230
        {1000, 0, -10, 100, "1000m, 1800m"},  // left of the view: its left edge
        {2500, 0, 300, 100, "2800m, 1800m"},  // beyond the site's 2805 m: its edge
        {0, 1500, 100, 300, "200m, 0m"},      // below the site: its bottom edge
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pane);
        SetScale(2, c.originX, c.originY);
        Mouse(WM_MOUSEMOVE, c.x, c.y);
        EXPECT_EQ(Pane(1), c.pane);
    }
}

TEST_F(PlanMouseTest, ContextMenuByObjectUnderTheMouse) {
    ModalScript script;
    script.ContextMenu(ID_PLAN_ZOOM_IN, ID_PLAN_NEW_PHASE);
    script.ContextMenu(ID_PLAN_DELETE_PHASE, ID_PLAN_EDIT_PHASE);
    script.MessageBox("T600026");
    script.ContextMenu(ID_PLAN_EDIT_PHASE, ID_PLAN_DELETE_PHASE);
    script.Dialog(IDD_PHASE).Cancel();
    script.ContextMenu(0, ID_PLAN_CONTAMINANT_PLUME);

    Mouse(WM_MOUSEMOVE, 1000, 100);
    Mouse(WM_RBUTTONDOWN, 1000, 100);
    Settle();
    EXPECT_EQ(Plan().Zoom(), 4);
    SetScale(2);

    Mouse(WM_MOUSEMOVE, 500, 500);
    Mouse(WM_RBUTTONDOWN, 500, 500);
    Settle();
    EXPECT_EQ(Plan().m_hoverKind, kPlanNone) << "the next move finds the object again";
    Mouse(WM_MOUSEMOVE, 500, 500);
    Mouse(WM_RBUTTONDOWN, 500, 500);
    Settle();
    EXPECT_EQ(Model().m_currentPhase, 1) << "Edit Phase takes the phase under the mouse";

    Mouse(WM_MOUSEMOVE, 1150, 500);
    Mouse(WM_RBUTTONDOWN, 1150, 500);
    // A phase's own point has no menu.
    Mouse(WM_MOUSEMOVE, 452, 500);
    Mouse(WM_RBUTTONDOWN, 452, 500);
    Settle();
    EXPECT_TRUE(script.Finished()) << script.Report();
}

// The plan's menu offers the legend and the redraw of a plume only while one is drawn: after a
// drag has cleared it, both are greyed and a legend command that still comes opens nothing.
TEST_F(PlanMouseTest, ContextMenuOffersThePlumeOnlyWhileItIsDrawn) {
    auto expectPlumeItems = [](ModalScript& script, bool offered) {
        script.Expect(ModalKind::ContextMenu, [offered](ModalRequest& r) {
            ASSERT_NE(r.menu, nullptr);
            for (UINT id : {ID_PLAN_PLUME_LEGEND, ID_PLAN_REDRAW_PLUME}) {
                const UINT state = r.menu->GetMenuState(id, MF_BYCOMMAND);
                ASSERT_NE(state, static_cast<UINT>(-1));
                EXPECT_EQ((state & MF_GRAYED) == 0, offered) << id;
            }
            r.result = 0;
        });
    };
    ShowPlume();
    ModalScript script;
    expectPlumeItems(script, true);
    expectPlumeItems(script, false);
    Mouse(WM_MOUSEMOVE, 1000, 100);
    Mouse(WM_RBUTTONDOWN, 1000, 100);
    Settle();
    Drag(350, 500, 600, 500);
    ASSERT_EQ(Model().m_plumeState, PlumeState::None);
    Mouse(WM_MOUSEMOVE, 1000, 100);
    Mouse(WM_RBUTTONDOWN, 1000, 100);
    Settle();
    Plan().SendMessage(WM_COMMAND, ID_PLAN_PLUME_LEGEND);
    Settle();
    EXPECT_TRUE(script.Finished()) << script.Report();
}

TEST_F(PlanMouseTest, PlumeRunLeavesOnlyTheAquiferButtonAlive) {
    Model().m_plumeState = PlumeState::LaterPoints;
    ModalScript script;  // no context menu may open
    Mouse(WM_MOUSEMOVE, 350, 500);
    EXPECT_EQ(Pane(2), "");
    EXPECT_FALSE(Phase(0).m_highlighted);
    Plan().m_hoverKind = kPlanPhase;
    Plan().m_hoverIndex = 0;
    Drag(350, 500, 600, 500);
    EXPECT_DOUBLE_EQ(Phase(0).m_x, 700);
    EXPECT_TRUE(Greyed(ID_UNDO_DRAG));
    Mouse(WM_RBUTTONDOWN, 350, 500);
    Settle();
    EXPECT_TRUE(script.Finished()) << script.Report();

    const CRect button(static_cast<int>(Plan().m_aquiferRect[0]), static_cast<int>(Plan().m_aquiferRect[2]),
                       static_cast<int>(Plan().m_aquiferRect[1]), static_cast<int>(Plan().m_aquiferRect[3]));
    // Below the phases and between grid lines.
    const CPoint probe(720, 630);
    ASSERT_TRUE(button.PtInRect(probe));
    const COLORREF cold = Pixel(probe.x, probe.y);
    Mouse(WM_MOUSEMOVE, button.CenterPoint().x, button.CenterPoint().y);
    EXPECT_TRUE(Plan().m_aquiferHot);
    EXPECT_NE(Pixel(probe.x, probe.y), cold) << "the button shows its hot picture";
    Mouse(WM_MOUSEMOVE, 10, 10);
    EXPECT_FALSE(Plan().m_aquiferHot);
}

// Both pictures of the aquifer button leave the plan showing outside its rounded shape.
TEST_F(PlanMouseTest, AquiferButtonCornersShowThePlan) {
    SetScale(4);  // the phases well above the button
    const CRect button(static_cast<int>(Plan().m_aquiferRect[0]), static_cast<int>(Plan().m_aquiferRect[2]),
                       static_cast<int>(Plan().m_aquiferRect[1]), static_cast<int>(Plan().m_aquiferRect[3]));
    // The plan as it is without the button.
    const double place[4] = {Plan().m_aquiferRect[0], Plan().m_aquiferRect[1], Plan().m_aquiferRect[2],
                             Plan().m_aquiferRect[3]};
    for (double& edge : Plan().m_aquiferRect) edge = 0;
    Plan().Invalidate(TRUE);
    Plan().UpdateWindow();
    const QImage bare = Buffer();
    std::copy(std::begin(place), std::end(place), std::begin(Plan().m_aquiferRect));

    for (const bool hot : {false, true}) {
        SCOPED_TRACE(hot ? "hot" : "cold");
        const CPoint at = hot ? button.CenterPoint() : CPoint(10, 10);
        Mouse(WM_MOUSEMOVE, at.x, at.y);
        Plan().Invalidate(TRUE);
        Plan().UpdateWindow();
        ASSERT_EQ(Plan().m_aquiferHot, hot);
        const QImage shown = Buffer();
        if (hot) {
            fs::create_directories(std::string(KELMORA_BINARY_DIR) + "/screenshots");
            shown.copy(button.left - 20, button.top - 20, button.Width() + 40, button.Height() + 40)
                .save(QString::fromStdString(std::string(KELMORA_BINARY_DIR) + "/screenshots/plan-aquifer-hot.png"));
        }
        // A 3-pixel square at each corner lies outside the rounded shape.
        const CPoint corners[4] = {button.TopLeft(),
                                   {button.right - 3, button.top},
                                   {button.left, button.bottom - 3},
                                   {button.right - 3, button.bottom - 3}};
        for (const CPoint& c : corners)
            for (int dy = 0; dy < 3; ++dy)
                for (int dx = 0; dx < 3; ++dx)
                    EXPECT_EQ(shown.pixel(c.x + dx, c.y + dy), bare.pixel(c.x + dx, c.y + dy))
                        << "corner pixel " << c.x + dx << ", " << c.y + dy;
        const CPoint middle = button.CenterPoint();
        EXPECT_NE(shown.pixel(middle.x, middle.y), bare.pixel(middle.x, middle.y)) << "the button is drawn";
    }
}

// A click on the aquifer button opens the aquifer dialog on the model.
TEST_F(PlanMouseTest, AquiferButtonOpensTheAquiferDialog) {
    const CRect button(static_cast<int>(Plan().m_aquiferRect[0]), static_cast<int>(Plan().m_aquiferRect[2]),
                       static_cast<int>(Plan().m_aquiferRect[1]), static_cast<int>(Plan().m_aquiferRect[3]));
    ASSERT_TRUE(button.PtInRect(CPoint(720, 630))) << "below the phases";
    const bool saveGreyed = Greyed(ID_FILE_SAVE);
    ModalScript script;
    script.Dialog(IDD_AQUIFER).Cancel();
    Mouse(WM_MOUSEMOVE, 720, 630);
    Mouse(WM_LBUTTONDOWN, 720, 630);
    Mouse(WM_LBUTTONUP, 720, 630);
    Settle();
    EXPECT_TRUE(script.Finished()) << script.Report();
    EXPECT_EQ(Greyed(ID_FILE_SAVE), saveGreyed) << "the dialog's result changes no menu";
}

TEST_F(PlanMouseTest, NewModelForgetsTheLastDrag) {
    Drag(350, 500, 350, 300);
    ASSERT_FALSE(Greyed(ID_UNDO_DRAG));
    ModalScript script;
    script.Expect(ModalKind::FileDialog, [this](ModalRequest& r) {
        r.result = IDOK;
        r.answerText = WorkFolder() + "/new.kmr";
    });
    script.Dialog(IDD_PROJECT_INFO).Cancel();  // the wizard's first page
    theApp.OnFileNew();
    EXPECT_TRUE(script.Finished()) << script.Report();
    ASSERT_EQ(Model().m_phases.size(), 1u);
    const double x = Phase(0).m_x, y = Phase(0).m_y;
    EXPECT_TRUE(Greyed(ID_UNDO_DRAG));
    Plan().OnUndoDrag();
    EXPECT_DOUBLE_EQ(Phase(0).m_x, x);
    EXPECT_DOUBLE_EQ(Phase(0).m_y, y);
}

}  // namespace
