// The site layout dialogs opened from the started program: the main menu's phase, receptor
// and perimeter commands, the chooser behind the model's host and the plan's Edit Phase.
#include "app/PhaseFrame.h"
#include "model/PhaseIdentity.h"
#include "model/PhasePlacement.h"
#include "platform/Dialog.h"
#include "resources/CommandIds.h"
#include "resources/Resources.h"
#include "resources/SiteIds.h"
#include "tests/app/PlanFixture.h"
#include "tests/support/gui/ModalScript.h"

namespace {

// Drives the site layout dialogs by script and checks what they leave in the model. A test queues
// the dialogs in the order they open, with the choices and texts to enter, and then triggers them
// by a menu command, by the model's ChoosePlanPoint or by a right click in the plan. Afterwards it
// compares the model's fields and often the Save command, which is greyed until an edit is
// accepted.
class SiteCommandsTest : public PlanFixture {
protected:
    void Command(UINT id) { theApp.MainFrame()->SendMessage(WM_COMMAND, id, 0); }
    // The script must be filled in before the call, because the dialogs open and close within
    // Command. Finished then tells whether the expected ones came up.
    void RunCommand(UINT id, ModalScript& script) {
        Command(id);
        EXPECT_TRUE(script.Finished()) << script.Report();
    }
};

TEST_F(SiteCommandsTest, EditPhaseChoosesThePhaseThenEditsIt) {
    // Save has to start out greyed, or its being available at the end would prove nothing about
    // the edit.
    ASSERT_TRUE(Greyed(ID_FILE_SAVE));
    ModalScript script;
    // Rows sorted: Phase 1, Phase 2, Phase 3.
    script.Dialog(IDD_SELECT_PHASE).Select(CSelectPhaseIds::IDC_LIST, 1).Ok();
    script.Dialog(IDD_PHASE)
        .Do([](CDialog& d) { EXPECT_EQ(d.GetDlgItem(CPhaseIds::IDC_NAME)->GetWindowText().str(), "Phase 2"); })
        .Type(CPhaseIds::IDC_NAME, "Middle cell")
        .Ok();
    RunCommand(ID_EDIT_PHASE, script);
    // Row 1 of the sorted list is the phase with index 1, which the choice has also made the
    // current phase.
    EXPECT_EQ(Model().PhaseIdentity(1).m_name, "Middle cell");
    EXPECT_EQ(Model().m_currentPhase, 1);
    EXPECT_FALSE(Greyed(ID_FILE_SAVE)) << "an accepted edit offers Save";
}

TEST_F(SiteCommandsTest, EditPhaseCancelledInTheChooserOpensNoPhaseDialog) {
    ModalScript script;
    // A row is selected before Cancel to show that the selection alone has no effect. No phase
    // dialog is queued, as none may follow.
    script.Dialog(IDD_SELECT_PHASE).Select(CSelectPhaseIds::IDC_LIST, 2).Cancel();
    RunCommand(ID_EDIT_PHASE, script);
    EXPECT_TRUE(Greyed(ID_FILE_SAVE));
}

TEST_F(SiteCommandsTest, ShowPhaseViewButtonAppliesAndBringsThePhaseViewForward) {
    // The plan is made the active frame first. Otherwise the phase frame could be in front already
    // and the last check would pass without the button.
    ClickIntoPlan();
    ASSERT_EQ(theApp.MainFrame()->MDIGetActive(), theApp.m_pPlanFrame);
    ModalScript script;
    script.Dialog(IDD_SELECT_PHASE).Ok();
    // There is no Ok here: the button itself has to store the 15 and end the dialog. The chooser
    // was accepted without a selection, which leads to phase 0.
    script.Dialog(IDD_PHASE).Type(CPhaseIds::IDC_TIME_OFFSET, "15").Click(CPhaseIds::IDC_SHOW_PHASE_VIEW);
    RunCommand(ID_EDIT_PHASE, script);
    Settle();
    EXPECT_EQ(Model().PhaseIdentity(0).m_timeOffset, 15);
    EXPECT_EQ(theApp.MainFrame()->MDIGetActive(), theApp.m_pPhaseFrame);
    EXPECT_FALSE(Greyed(ID_FILE_SAVE));
}

TEST_F(SiteCommandsTest, EditReceptorPointFollowsTheAcceptedEditRule) {
    {
        // The cancelled edit comes first, while the name and the greyed Save are untouched, so a
        // leak of the typed text would show. The block ends this script before the next one is
        // made.
        ModalScript script;
        script.Dialog(IDD_RECEPTOR).Type(CReceptorIds::IDC_NAME, "Spring").Cancel();
        RunCommand(ID_EDIT_RECEPTOR_POINT, script);
        EXPECT_EQ(Model().m_planPoints[0].m_name, "Borehole BH4");
        EXPECT_TRUE(Greyed(ID_FILE_SAVE));
    }
    ModalScript script;
    script.Dialog(IDD_RECEPTOR).Type(CReceptorIds::IDC_NAME, "Spring").Ok();
    RunCommand(ID_EDIT_RECEPTOR_POINT, script);
    EXPECT_EQ(Model().m_planPoints[0].m_name, "Spring");
    EXPECT_FALSE(Greyed(ID_FILE_SAVE));
}

TEST_F(SiteCommandsTest, ResizePerimeterResetsThePlanZoom) {
    // The zoom is moved off its start value first, so that the reset can be seen.
    ASSERT_TRUE(Plan().ZoomIn());
    ASSERT_EQ(Plan().Zoom(), 4);
    const double height = Model().m_worldHeight;
    ModalScript script;
    // The new height is typed as a whole number, so the exact comparison below needs a model
    // height without a fraction.
    script.Dialog(IDD_PERIMETER).Type(CPerimeterIds::IDC_HEIGHT, std::to_string(static_cast<int>(height) + 1000)).Ok();
    RunCommand(ID_RESIZE_PERIMETER, script);
    EXPECT_EQ(Model().m_worldHeight, height + 1000);
    EXPECT_EQ(Plan().Zoom(), CPlanWnd::kStartZoom);
    EXPECT_EQ(Model().m_viewOriginX, 0);
}

TEST_F(SiteCommandsTest, PointChooserOfTheModelRunsThroughTheApplication) {
    CLandfillModel& m = Model();
    // The chooser returns an index into the plan points, not a phase number, so the expected value
    // is read from the phase with index 2, listed in row 3.
    const int third = m.PhaseIdentity(2).m_planPointIndex;
    {
        ModalScript script;
        // Rows sorted: Borehole BH4, Phase 1, Phase 2, Phase 3.
        script.Dialog(IDD_SELECT_PHASE).Select(CSelectPhaseIds::IDC_LIST, 3).Ok();
        EXPECT_EQ(m.ChoosePlanPoint(), third);
        EXPECT_TRUE(script.Finished()) << script.Report();
    }
    {
        ModalScript script;
        script.Dialog(IDD_SELECT_PHASE).Select(CSelectPhaseIds::IDC_LIST, 0).Cancel();
        // Cancel gives -1 even with a row selected. 0 could not serve for this, as it is the
        // receptor's index.
        EXPECT_EQ(m.ChoosePlanPoint(), -1);
        EXPECT_TRUE(script.Finished()) << script.Report();
    }
    ModalScript script;
    // A double click selects and accepts in one step, so no Ok follows.
    script.Dialog(IDD_SELECT_PHASE).DoubleClick(CSelectPhaseIds::IDC_LIST, 0);
    EXPECT_EQ(m.ChoosePlanPoint(), 0) << "the receptor";
    EXPECT_TRUE(script.Finished()) << script.Report();
}

TEST_F(SiteCommandsTest, PlanEditPhaseOpensThePhaseUnderTheMouse) {
    SetScale(2);
    // The rectangle is in screen pixels, so it is read after the scale is set.
    const CPoint at = Model().PhasePlacement(2).m_screenRect.CenterPoint();
    ModalScript script;
    script.ContextMenu(ID_PLAN_EDIT_PHASE, ID_PLAN_DELETE_PHASE);
    // No chooser is queued before the phase dialog: the phase comes from the mouse position, and
    // its name confirms that the right one was hit.
    script.Dialog(IDD_PHASE)
        .Do([](CDialog& d) { EXPECT_EQ(d.GetDlgItem(CPhaseIds::IDC_NAME)->GetWindowText().str(), "Phase 3"); })
        .Type(CPhaseIds::IDC_PROVISION_YEARS, "40")
        .Ok();
    Mouse(WM_MOUSEMOVE, at.x, at.y);
    Mouse(WM_RBUTTONDOWN, at.x, at.y);
    Settle();
    EXPECT_TRUE(script.Finished()) << script.Report();
    EXPECT_EQ(Model().PhaseIdentity(2).m_provisionYears, 40);
    EXPECT_FALSE(Greyed(ID_FILE_SAVE));
}

}  // namespace
