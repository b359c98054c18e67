// The plan view's transform: zoom levels and their menu states, scroll codes, the visible-area
// pane, the grid spacing, the frame's size and the routing of the view commands.
#include <QMdiArea>
#include <QMdiSubWindow>

#include "app/PhaseFrame.h"
#include "app/PlanWndOwner.h"
#include "model/Phase.h"
#include "platform/ScrollBars.h"
#include "platform/WindowPaint.h"
#include "resources/CommandIds.h"
#include "tests/app/PlanFixture.h"

namespace {

// A site of 4000 x 2000 m seen at 2 m per pixel through a client area of 600 x 400 pixels:
// 1200 x 800 m visible from the top-left corner.
class PlanViewTest : public PlanFixture {
protected:
    void SetUp() override {
        PlanFixture::SetUp();
        SetClient(600, 400);
        Model().m_worldWidth = 4000;
        Model().m_worldHeight = 2000;
        SetScale(2);
    }
    bool BarEnabled(int bar) {
        auto* w = dynamic_cast<CBufferedWindow*>(Plan().m_hWnd);
        return w && w->ScrollBarState(bar) && w->ScrollBarState(bar)->enabled;
    }
    void Scroll(UINT message, UINT code, int pos = 0) {
        Plan().SendMessage(message, MAKEWPARAM(static_cast<WORD>(code), static_cast<WORD>(pos)), 0);
    }
};

// The program as its plan windows see it, counting the title refreshes it is asked for; the
// application is the owner again when it goes.
class CountingOwner : public CPlanWndOwner {
public:
    CountingOwner() { CPlanWnd::SetOwner(this); }
    ~CountingOwner() override { CPlanWnd::SetOwner(&theApp); }
    CLandfillModel& Model() override { return theApp.Model(); }
    CMainFrame* MainFrame() const override { return theApp.MainFrame(); }
    HMENU MainMenu() const override { return theApp.MainMenu(); }
    void SetWindowTitles() override { ++titles; }
    int titles = 0;
};

// A paint brings the window titles up to date through the owner, never past it.
TEST_F(PlanViewTest, APaintAsksItsOwnerForTheTitles) {
    CountingOwner owner;
    theApp.m_pPlanFrame->SetWindowText("stale");
    Plan().Invalidate(TRUE);
    Plan().UpdateWindow();
    Settle();
    EXPECT_GE(owner.titles, 1);
    EXPECT_EQ(theApp.m_pPlanFrame->GetWindowText().str(), "stale");
}

TEST_F(PlanViewTest, ZoomInFromTheStartKeepsTheCentre) {
    ASSERT_EQ(Plan().Zoom(), 2);
    ASSERT_DOUBLE_EQ(Model().m_viewWidth, 1200);
    Plan().ZoomIn();

    // A quarter of the visible 1200 x 800 m moves the origin; the scale halves.
    const CLandfillModel& m = Model();
    EXPECT_EQ(Plan().Zoom(), 4);
    EXPECT_DOUBLE_EQ(m.m_viewOriginX, 300);
    EXPECT_DOUBLE_EQ(m.m_viewOriginY, 200);
    EXPECT_DOUBLE_EQ(m.m_viewWidth, 600);
    EXPECT_DOUBLE_EQ(m.m_viewHeight, 400);
    EXPECT_DOUBLE_EQ(m.m_metresPerPixelX, 1);
    EXPECT_DOUBLE_EQ(m.m_metresPerPixelY, 1);
    // Thumbs at floor(300 / 4000 x 100) and floor(200 / 2000 x 100), the bars usable from level 4.
    EXPECT_EQ(Plan().GetScrollPos(SB_HORZ), 7);
    EXPECT_EQ(Plan().GetScrollPos(SB_VERT), 10);
    EXPECT_TRUE(BarEnabled(SB_HORZ));
    EXPECT_TRUE(BarEnabled(SB_VERT));
    // Left 300, bottom 2000 - 200 - 400, right 300 + 600, top 2000 - 200, and the site.
    EXPECT_EQ(Pane(0), "T600020 300 1400 900 1800 4000 2000");
    EXPECT_DOUBLE_EQ(m.m_gridSpacing, 100);
    // Phase 1 of the start-up model, 400 x 500 m centred on (700, 1000), at the new scale.
    EXPECT_EQ(m.m_phases[0].m_screenRect, CRect(200, 550, 600, 1050));
}

TEST_F(PlanViewTest, ZoomLevelsOriginsAndMenuStates) {
    enum Action { In, Out, ThumbTo10 };
    struct Step {
        Action action;
        int zoom;
        double originX, originY, viewWidth, metresPerPixel;
        bool barsEnabled, zoomInGreyed, zoomOutGreyed;
    };
    const Step steps[] = {
        {In, 4, 300, 200, 600, 1, true, false, false},
        {In, 8, 450, 300, 300, 0.5, true, true, false},
        {In, 8, 450, 300, 300, 0.5, true, true, false},  // the closest level changes nothing
        {Out, 4, 300, 200, 600, 1, true, false, false},
        {Out, 2, 0, 0, 1200, 2, false, false, false},
        {Out, 1, 0, 0, 2400, 4, false, false, true},  // the origin stays at 0
        {Out, 1, 0, 0, 2400, 4, false, false, true},  // the widest level changes nothing
        {ThumbTo10, 1, 400, 0, 2400, 4, false, false, true},
        {In, 2, 400, 0, 1200, 2, false, false, false},  // from level 1 the top-left corner stays
    };
    // The zoom commands act, and are offered, while the plan frame is the active one.
    ClickIntoPlan();
    int n = 0;
    for (const Step& s : steps) {
        SCOPED_TRACE("step " + std::to_string(n++));
        if (s.action == In) Plan().ZoomIn();
        if (s.action == Out) Plan().ZoomOut();
        if (s.action == ThumbTo10) Scroll(WM_HSCROLL, SB_THUMBPOSITION, 10);
        EXPECT_EQ(Plan().Zoom(), s.zoom);
        EXPECT_DOUBLE_EQ(Model().m_viewOriginX, s.originX);
        EXPECT_DOUBLE_EQ(Model().m_viewOriginY, s.originY);
        EXPECT_DOUBLE_EQ(Model().m_viewWidth, s.viewWidth);
        EXPECT_DOUBLE_EQ(Model().m_metresPerPixelX, s.metresPerPixel);
        EXPECT_EQ(BarEnabled(SB_HORZ), s.barsEnabled);
        EXPECT_EQ(BarEnabled(SB_VERT), s.barsEnabled);
        EXPECT_EQ(Greyed(ID_ZOOM_IN), s.zoomInGreyed);
        EXPECT_EQ(Greyed(ID_ZOOM_OUT), s.zoomOutGreyed);
    }
}

TEST_F(PlanViewTest, ScrollCodesMoveTheOriginInHundredthsOfTheSite) {
    Plan().ZoomIn();
    ASSERT_EQ(Plan().GetScrollPos(SB_HORZ), 7);
    struct Case {
        UINT message, code;
        int pos;
        int expectedPos;
        double expectedOrigin;
    };
    const Case cases[] = {
        {WM_HSCROLL, SB_PAGERIGHT, 0, 17, 680},
        {WM_HSCROLL, SB_LINELEFT, 0, 15, 600},
        {WM_HSCROLL, SB_LEFT, 0, 0, 0},
        {WM_HSCROLL, SB_LINELEFT, 0, 0, 0},
        {WM_HSCROLL, SB_RIGHT, 0, 100, 4000},  // the far edge is not clamped
        {WM_HSCROLL, SB_LINERIGHT, 0, 100, 4000},
        {WM_HSCROLL, SB_PAGELEFT, 0, 90, 3600},
        {WM_HSCROLL, SB_THUMBTRACK, 33, 33, 1320},
        {WM_HSCROLL, SB_THUMBPOSITION, 0xFFFF, 33, 1320},  // a negative position moves nothing
        {WM_HSCROLL, SB_ENDSCROLL, 0, 33, 1320},
        {WM_VSCROLL, SB_PAGEDOWN, 0, 20, 400},
        {WM_VSCROLL, SB_LINEUP, 0, 18, 360},
        {WM_VSCROLL, SB_BOTTOM, 0, 100, 2000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("code " + std::to_string(c.code) + (c.message == WM_HSCROLL ? " horizontal" : " vertical"));
        Scroll(c.message, c.code, c.pos);
        const bool h = c.message == WM_HSCROLL;
        EXPECT_EQ(Plan().GetScrollPos(h ? SB_HORZ : SB_VERT), c.expectedPos);
        EXPECT_DOUBLE_EQ(h ? Model().m_viewOriginX : Model().m_viewOriginY, c.expectedOrigin);
    }
}

TEST_F(PlanViewTest, VisibleAreaPaneAndGridSpacing) {
    struct Case {
        double originX, originY, viewWidth;
        const char* pane;
        double spacing;
    };
    const Case cases[] = {
        // Every edge rounded down to 10 m; only the site size keeps its value.
        {123.4, 56.7, 600, "T600020 120 1540 720 1940 4000 2000", 100},
        // The right edge stops at the site, the bottom may lie below it.
        {3800, 1800, 600, "T600020 3800 -200 4000 200 4000 2000", 100},
        {0, 0, 200, "T600020 0 1600 200 2000 4000 2000", 100},
        {0, 0, 199.9, "T600020 0 1600 190 2000 4000 2000", 10},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pane);
        Model().m_viewOriginX = c.originX;
        Model().m_viewOriginY = c.originY;
        Model().m_viewWidth = c.viewWidth;
        Model().m_viewHeight = 400;
        Plan().UpdateViewState();
        EXPECT_EQ(Pane(0), c.pane);
        EXPECT_DOUBLE_EQ(Model().m_gridSpacing, c.spacing);
    }
}

TEST_F(PlanViewTest, FrameReturnsToTheAreaAboveTheStatusBar) {
    CPlanFrame* frame = theApp.m_pPlanFrame;
    frame->MDIRestore();
    Settle();
    frame->MoveWindow(40, 30, 300, 200);
    Settle();
    const QWidget* area = theApp.MainFrame()->m_hWndMDIClient;
    auto* sub = qobject_cast<QMdiSubWindow*>(frame->m_hWnd);
    ASSERT_NE(sub, nullptr);
    const QWidget* viewport = sub->mdiArea() ? sub->mdiArea()->viewport() : area;
    EXPECT_EQ(frame->m_hWnd->geometry(), QRect(0, 0, viewport->width(), viewport->height()));
}

TEST_F(PlanViewTest, ViewCommandsActOnlyWhileThePlanFrameIsActive) {
    CMainFrame& main = *theApp.MainFrame();
    ClickIntoPlan();
    main.SendMessage(WM_COMMAND, ID_ZOOM_IN);
    EXPECT_EQ(Plan().Zoom(), 4);
    main.SendMessage(WM_COMMAND, ID_ZOOM_OUT);
    EXPECT_EQ(Plan().Zoom(), 2);

    main.MDIActivate(theApp.m_pPhaseFrame);
    Settle();
    main.SendMessage(WM_COMMAND, ID_ZOOM_IN);
    main.SendMessage(WM_COMMAND, ID_SHOW_GRID);
    EXPECT_EQ(Plan().Zoom(), 2);
    EXPECT_TRUE(Model().m_showGrid);
}

// The main menu's view commands reach the plan through its frame only, so they are greyed
// while another frame is the active one: at the start and after the phase view took over.
TEST_F(PlanViewTest, ViewCommandsAreGreyedWhileThePlanFrameIsNotActive) {
    const UINT view[] = {ID_ZOOM_IN, ID_ZOOM_OUT, ID_SHOW_GRID, ID_SNAP, ID_ALIGN_SCALE};
    auto greyed = [&] {
        std::vector<bool> states;
        for (UINT id : view) states.push_back(Greyed(id));
        return states;
    };
    ASSERT_EQ(theApp.MainFrame()->MDIGetActive(), theApp.m_pPhaseFrame);
    EXPECT_EQ(greyed(), std::vector<bool>(5, true)) << "at the start";
    ClickIntoPlan();
    EXPECT_EQ(greyed(), std::vector<bool>(5, false)) << "the plan frame active";
    Plan().m_hoverKind = kPlanPhase;
    Plan().m_hoverIndex = 0;
    Plan().SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, 0);
    Plan().SendMessage(WM_LBUTTONUP, 0, 0);
    EXPECT_FALSE(Greyed(ID_UNDO_DRAG));
    theApp.MainFrame()->MDIActivate(theApp.m_pPhaseFrame);
    Settle();
    EXPECT_EQ(greyed(), std::vector<bool>(5, true)) << "the phase frame active";
    EXPECT_TRUE(Greyed(ID_UNDO_DRAG));
    theApp.MainFrame()->SendMessage(WM_COMMAND, ID_PLAN_VIEW);
    Settle();
    EXPECT_EQ(greyed(), std::vector<bool>(5, false)) << "Window > Plan View";
    EXPECT_FALSE(Greyed(ID_UNDO_DRAG)) << "the drag can still be undone";
}

TEST_F(PlanViewTest, GridOffTurnsSnapAndAlignmentOffInBothMenus) {
    CMenu* plan = Plan().m_planMenu.GetSubMenu(0);
    ASSERT_NE(plan, nullptr);
    auto expectChecks = [&](bool grid, bool snap, bool align) {
        EXPECT_EQ(Model().m_showGrid, grid);
        EXPECT_EQ(Model().m_snapToGrid, snap);
        EXPECT_EQ(!Plan().m_scaleNotAligned, align);
        EXPECT_EQ(Checked(MainMenu(), ID_SHOW_GRID), grid);
        EXPECT_EQ(Checked(MainMenu(), ID_SNAP), snap);
        EXPECT_EQ(Checked(MainMenu(), ID_ALIGN_SCALE), align);
        EXPECT_EQ(Checked(*plan, ID_PLAN_SHOW_GRID), grid);
        EXPECT_EQ(Checked(*plan, ID_PLAN_SNAP), snap);
        EXPECT_EQ(Checked(*plan, ID_PLAN_ALIGN_SCALE), align);
    };
    expectChecks(true, false, true);
    Plan().SendMessage(WM_COMMAND, ID_PLAN_SNAP);
    expectChecks(true, true, true);
    Plan().OnShowGrid();
    expectChecks(false, false, false);
    Plan().OnShowGrid();
    expectChecks(true, false, false);
    Plan().OnAlignScale();
    expectChecks(true, false, true);
}

TEST_F(PlanViewTest, CentringZoomsOutUntilTheObjectFitsAndFittingResetsTheZoom) {
    for (int i = 0; i < 3; ++i) Plan().ZoomIn();
    ASSERT_EQ(Plan().Zoom(), 8);
    // 1000 m wide does not fit the 300 m at level 8 nor the 600 m at level 4.
    EXPECT_TRUE(Model().CentrePlanOn(2000, 1000, 1000, 500));
    EXPECT_EQ(Plan().Zoom(), 2);
    EXPECT_DOUBLE_EQ(Model().m_viewOriginX, 2000 - 150 - 150 - 300);
    EXPECT_DOUBLE_EQ(Model().m_viewOriginY, 1000 - 100 - 100 - 200);
    EXPECT_EQ(Plan().GetScrollPos(SB_HORZ), 35);

    Plan().ZoomIn();
    Model().FitPlan();
    EXPECT_EQ(Plan().Zoom(), 2);
    EXPECT_EQ(Pane(0).rfind("T600020 0 ", 0), 0u) << Pane(0);
    const CPhase& first = Model().m_phases[0];
    CPhase placed = first;
    placed.UpdateScreenRect(Model().GetPlanScale());
    EXPECT_EQ(first.m_screenRect, placed.m_screenRect) << "the geometry follows the new scale";
}

TEST_F(PlanViewTest, ContextMenuTextsComeFromTheLanguage) {
    struct Text {
        CMenu* menu;
        UINT command;
        const char* text;
    };
    const Text texts[] = {
        {&Plan().m_phaseMenu, ID_PLAN_EDIT_PHASE, "T500302"},
        {&Plan().m_phaseMenu, ID_PLAN_DELETE_PHASE, "T500303"},
        {&Plan().m_pointMenu, ID_PLAN_EDIT_RECEPTOR, "T500401"},
        {&Plan().m_pointMenu, ID_PLAN_CONTAMINANT_PLUME, "T500502"},
        {&Plan().m_planMenu, ID_PLAN_ZOOM_IN, "T500203"},
        {&Plan().m_planMenu, ID_PLAN_ZOOM_OUT, "T500204"},
        {&Plan().m_planMenu, ID_PLAN_SHOW_GRID, "T500211"},
        {&Plan().m_planMenu, ID_PLAN_SNAP, "T500212"},
        {&Plan().m_planMenu, ID_PLAN_ALIGN_SCALE, "T500213"},
        {&Plan().m_planMenu, ID_PLAN_PLUME_LEGEND, "T500503"},
        {&Plan().m_planMenu, ID_PLAN_REDRAW_PLUME, "T500504"},
        {&Plan().m_planMenu, ID_PLAN_NEW_PHASE, "T500301"},
    };
    for (const Text& t : texts) {
        CString text;
        t.menu->GetMenuString(t.command, text, MF_BYCOMMAND);
        EXPECT_EQ(text.str(), t.text) << t.command;
    }
}

}  // namespace
