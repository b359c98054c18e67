// The site layout dialogs on a model of their own: phase properties, the phase and point
// chooser, the receptor point and the site perimeter.
#include <cmath>

#include <Qt>

#include "dialogs/PerimeterDlg.h"
#include "dialogs/PhaseDlg.h"
#include "dialogs/ReceptorDlg.h"
#include "dialogs/SelectPhaseDlg.h"
#include "dialogs/WizardResult.h"
#include "model/LandfillModel.h"
#include "model/Phase.h"
#include "platform/DataExchange.h"
#include "resources/Resources.h"
#include "tests/support/app/ShellFixture.h"
#include "tests/support/gui/DialogProbe.h"
#include "tests/support/gui/ModalScript.h"
#include "tests/support/gui/WindowInput.h"

namespace {

using PhaseDlg = CPhaseDlg;
using Chooser = CSelectPhaseDlg;
using Receptor = CReceptorDlg;
using Perimeter = CPerimeterDlg;

// What the dialogs ask of the windows around the model.
class CountingHost : public ModelHost {
public:
    // Each override only counts its call, so a test can read the effect on the surrounding windows
    // as a number.
    void RefreshPhaseTabs() override { ++tabRefreshes; }
    void RefreshPlanGeometry() override { ++geometryRefreshes; }
    void ResetPlanZoom() override { ++zoomResets; }
    // Both menu calls share one counter, so a menuChanges of 0 rules out either of them; the
    // arguments are not kept.
    void EnableMenuCommand(int, bool) override { ++menuChanges; }
    void UpdateResultMenus(bool) override { ++menuChanges; }
    int menuChanges = 0;
    int tabRefreshes = 0;
    int geometryRefreshes = 0;
    int zoomResets = 0;
};

// The default model: plan 2805 x 2000 m, phase "T600006 1" at (1000, 1000) of 900 x 500 m,
// the receptor "1" at (1550, 1000).
class SiteDialogsTest : public ProgramFolderFixture {
protected:
    // The host is attached only after Reset, so nothing that Reset does can reach the counters and
    // they start at 0 in each test.
    void SetUp() override {
        ProgramFolderFixture::SetUp();
        RegisterProgramResources();
        ASSERT_TRUE(m.Reset());
        m.SetHost(&host);
        // Most tests compare positions with the exact numbers typed, so the grid snap is off by
        // default. The tests about needless moves turn it on again with a spacing of 50.
        m.m_snapToGrid = false;
        // The two values are set here rather than taken from Reset, because the dialog test
        // expects to read them back as "5" and "60".
        m.m_phases[0].m_timeOffset = 5;
        m.m_phases[0].m_provisionYears = 60;
    }
    void TearDown() override {
        m.SetHost(nullptr);
        ProgramFolderFixture::TearDown();
    }

    // DoModal returns only once the dialog has ended, so the script must hold its steps before
    // this call. The Finished check makes a step that was not carried out, or a window that did
    // not open, fail the test with the script's own report.
    template <class Dlg>
    INT_PTR Run(Dlg& dlg, ModalScript& script) {
        const INT_PTR result = dlg.DoModal();
        EXPECT_TRUE(script.Finished()) << script.Report();
        return result;
    }
    INT_PTR RunPhase(ModalScript& script, bool wizard = false) {
        CPhaseDlg dlg(&m, wizard, nullptr);
        return Run(dlg, script);
    }
    // Gives the dialog's result together with the plan point it chose. The point is read from the
    // dialog object after the modal loop has ended; the tests expect -1 there when the dialog was
    // cancelled.
    std::pair<INT_PTR, int> RunChooser(ModalScript& script, bool phases) {
        CSelectPhaseDlg dlg(&m, phases, nullptr);
        const INT_PTR result = Run(dlg, script);
        return {result, dlg.m_chosenPoint};
    }
    INT_PTR RunReceptor(ModalScript& script) {
        CReceptorDlg dlg(&m, nullptr);
        return Run(dlg, script);
    }
    INT_PTR RunPerimeter(ModalScript& script, bool inWizard = false) {
        CPerimeterDlg dlg(&m, inWizard, nullptr);
        return Run(dlg, script);
    }
    // Two more phases, so that the sorted chooser shows an order of its own.
    void AddPhases() {
        // Appended behind the default phase, so East becomes phase 1 and Alpha phase 2, while
        // sorting by name gives Alpha, East, "T600006 1". The rows thus run exactly against the
        // phase indexes, and a mix-up of row and index shows.
        m.AddPhase(2200, 1000, 400, 300, "East");
        m.AddPhase(1000, 400, 300, 200, "Alpha");
    }

    // Declared before the model, so it is destroyed after it: the model keeps a pointer to this
    // object and must not outlive it.
    CountingHost host;
    CLandfillModel m;
};

// ---- phase properties ----

TEST_F(SiteDialogsTest, PhaseDialogShowsThePhaseAndItsWizardButtons) {
    // Both passes end with Cancel, so the second one opens on the same unchanged model as the
    // first.
    for (bool wizard : {false, true}) {
        SCOPED_TRACE(wizard ? "wizard" : "plain");
        ModalScript script;
        script.Dialog(IDD_PHASE)
            .Do([&](CDialog& d) {
                EXPECT_EQ(d.GetWindowText().str(), "T204000");
                const std::pair<int, const char*> labels[] = {{PhaseDlg::IDC_NAME_LABEL, "T204001"},
                                                              {PhaseDlg::IDC_CENTRE_LABEL, "T204002"},
                                                              {PhaseDlg::IDC_X_LABEL, "T204003"},
                                                              {PhaseDlg::IDC_Y_LABEL, "T204004"},
                                                              {PhaseDlg::IDC_SIZE_LABEL, "T204005"},
                                                              {PhaseDlg::IDC_LENGTH_X_LABEL, "T204003"},
                                                              {PhaseDlg::IDC_LENGTH_Y_LABEL, "T204004"},
                                                              {PhaseDlg::IDC_TIME_OFFSET_LABEL, "T204006"},
                                                              {PhaseDlg::IDC_PROVISION_YEARS_LABEL, "T204009"},
                                                              {PhaseDlg::IDC_SHOW_PHASE_VIEW, "T204008"},
                                                              {IDCANCEL, "T200002"}};
                for (const auto& [id, text] : labels) EXPECT_EQ(Text(d, id), text) << id;
                const std::pair<int, const char*> fields[] = {{PhaseDlg::IDC_NAME, "T600006 1"},
                                                              {PhaseDlg::IDC_X, "1000"},
                                                              {PhaseDlg::IDC_Y, "1000"},
                                                              {PhaseDlg::IDC_LENGTH_X, "900"},
                                                              {PhaseDlg::IDC_LENGTH_Y, "500"},
                                                              {PhaseDlg::IDC_TIME_OFFSET, "5"},
                                                              {PhaseDlg::IDC_PROVISION_YEARS, "60"}};
                for (const auto& [id, text] : fields) EXPECT_EQ(Text(d, id), text) << id;
                // 900 x 500 m is 450000 m², or 45 hectares at 10000 m² each; the number follows
                // its label text T204007 directly, without a blank.
                EXPECT_EQ(Text(d, PhaseDlg::IDC_AREA), "T20400745")
                    << "900 x 500 m in hectares, as the fields show numbers";
                EXPECT_EQ(Text(d, IDOK), wizard ? "T200006" : "T200001");
                // Back and Next are part of the dialog in both modes. Outside the wizard they are
                // hidden and also disabled, and their texts are checked only where they can be
                // seen.
                EXPECT_EQ(Visible(d, PhaseDlg::IDC_BACK), wizard);
                EXPECT_EQ(Visible(d, PhaseDlg::IDC_NEXT), wizard);
                EXPECT_FALSE(Enabled(d, PhaseDlg::IDC_BACK)) << "Back: the first page has nothing before it";
                EXPECT_EQ(Enabled(d, PhaseDlg::IDC_NEXT), wizard);
                EXPECT_EQ(Enabled(d, PhaseDlg::IDC_SHOW_PHASE_VIEW), !wizard);
                if (wizard) {
                    EXPECT_EQ(Text(d, PhaseDlg::IDC_BACK), "T200004");
                    EXPECT_EQ(Text(d, PhaseDlg::IDC_NEXT), "T200005");
                }
            })
            .Cancel();
        EXPECT_EQ(RunPhase(script, wizard), IDCANCEL);
    }
}

// Types a new value into each field, then compares the stored phase number by number. The lengths
// typed would make 400 x 300 m = 12 hectares, yet the area text still reads 45 just before OK, as
// it is not worked out again during editing.
TEST_F(SiteDialogsTest, PhaseOkStoresEveryFieldAndTheAreaTextStaysAsOpened) {
    ModalScript script;
    script.Dialog(IDD_PHASE)
        .Type(PhaseDlg::IDC_NAME, "Cell A")
        .Type(PhaseDlg::IDC_X, "1200")
        .Type(PhaseDlg::IDC_Y, "900")
        .Type(PhaseDlg::IDC_LENGTH_X, "400")
        .Type(PhaseDlg::IDC_LENGTH_Y, "300")
        .Type(PhaseDlg::IDC_TIME_OFFSET, "10")
        .Type(PhaseDlg::IDC_PROVISION_YEARS, "25")
        .Do([](CDialog& d) { EXPECT_EQ(Text(d, PhaseDlg::IDC_AREA), "T20400745"); })
        .Ok();
    EXPECT_EQ(RunPhase(script), IDOK);
    const CPhase& p = m.m_phases[0];
    EXPECT_EQ(p.m_name, "Cell A");
    EXPECT_EQ(p.m_x, 1200);
    EXPECT_EQ(p.m_y, 900);
    EXPECT_EQ(p.m_lengthX, 400);
    EXPECT_EQ(p.m_lengthY, 300);
    EXPECT_EQ(p.m_timeOffset, 10);
    EXPECT_EQ(p.m_provisionYears, 25);
    // The phase refers to its plan point by index, not by pointer, so the point is looked up in
    // the model's list after the dialog has closed.
    const CPlanPoint& own = m.m_planPoints[static_cast<size_t>(p.m_planPointIndex)];
    // The phase's x is its centre: 1200 plus half the new length of 400 gives the right edge at
    // 1400, and the point stands 5 m beyond it at 1405.
    EXPECT_EQ(own.m_x, 1200 + 200 + 5) << "the phase's point sits beside its new right edge";
    EXPECT_EQ(own.m_y, 900);
    // The tabs must be refreshed exactly once per OK, while the plan may be redrawn more than once
    // for the move and the resize.
    EXPECT_EQ(host.tabRefreshes, 1) << "the tabs show the new name";
    EXPECT_GE(host.geometryRefreshes, 1);
}

// OK moves only a phase whose position was changed and resizes only one whose lengths were: the
// grid snap and the path length's rewriting are not done to what the user left alone.
TEST_F(SiteDialogsTest, PhaseOkWithoutChangesLeavesThePhaseAsItWas) {
    struct Case {
        const char* what;
        int edit;  // 0: none changed
        const char* typed;
        bool moved, resized;
    };
    const Case cases[] = {
        {"nothing changed", 0, "", false, false},
        {"the name only", PhaseDlg::IDC_NAME, "Cell B", false, false},
        {"x", PhaseDlg::IDC_X, "1100", true, false},
        {"length y", PhaseDlg::IDC_LENGTH_Y, "400", false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(m.Reset());
        // With a spacing of 50, neither coordinate set below lies on the grid. If OK applied the
        // position again without need, the snap would shift the phase and the comparison would
        // show it.
        m.m_snapToGrid = true;
        m.m_gridSpacing = 50;
        // Taken anew after each Reset, since a reference from the previous pass need not survive
        // the model being set up again.
        CPhase& phase = m.m_phases[0];
        phase.m_x = 1012.345678;
        phase.m_y = 987.654321;
        // The minimum has nine decimals, so a path length that was worked out again or passed
        // through a rounded text would no longer match it.
        ASSERT_TRUE(phase.m_aquiferPathLength.m_distribution.Parse("TRIANGULAR(400.123456789,550,700)"));
        const CPhase before = phase;
        // The host stays attached during the Reset above, so the counter is cleared here and
        // afterwards holds only what the dialog caused.
        host.menuChanges = 0;
        ModalScript script;
        ModalScript::DialogSteps& steps = script.Dialog(IDD_PHASE);
        if (c.edit) steps.Type(c.edit, c.typed);
        // The End key only moves the caret in the x field. It shows that a key press in a field
        // does not count as an edit when the text stays the same.
        steps.Key(Qt::Key_End, PhaseDlg::IDC_X).Ok();
        EXPECT_EQ(RunPhase(script), IDOK);
        const CDistribution& path = phase.m_aquiferPathLength.m_distribution;
        // Compared with the flag in both directions: a phase left alone must keep its exact
        // position, and one whose x was typed as 1100 must really have left 1012.345678.
        EXPECT_EQ(phase.m_x == before.m_x && phase.m_y == before.m_y, !c.moved);
        EXPECT_EQ(phase.m_lengthY == before.m_lengthY, !c.resized);
        // A new name alone falls under this check too: it neither touches the path length nor
        // reaches one of the menu calls.
        if (!c.moved && !c.resized) {
            EXPECT_EQ(path.m_type, TRIANGULAR);
            EXPECT_TRUE(path == before.m_aquiferPathLength.m_distribution) << path.Format();
            EXPECT_EQ(path.m_min, 400.123456789);
            EXPECT_EQ(host.menuChanges, 0) << "neither Save nor the result menus change";
        }
        // Equality of the whole phase can be asked only where no field was edited, since in the
        // other cases the edited field itself differs.
        if (c.edit == 0) {
            EXPECT_TRUE(phase.IsEqual(before));
        }
    }
}

// A value typed again in another form is the value the field showed: OK neither moves nor
// resizes the phase, so its path length keeps its distribution and nothing asks to be saved.
TEST_F(SiteDialogsTest, PhaseOkWithAValueTypedInAnotherFormLeavesThePhase) {
    // Each text is the same number as the field's value in another spelling: a trailing zero, an
    // exponent (5e2 is 500), a leading zero, blanks around it. Comparing the texts would take all
    // of them for edits, so the dialog has to compare the values.
    const std::pair<int, const char*> cases[] = {
        {PhaseDlg::IDC_LENGTH_X, "900.0"}, {PhaseDlg::IDC_LENGTH_Y, "5e2"},   {PhaseDlg::IDC_X, "1012.3456780"},
        {PhaseDlg::IDC_Y, "0987.654321"},  {PhaseDlg::IDC_LENGTH_Y, " 500 "},
    };
    for (const auto& [edit, typed] : cases) {
        SCOPED_TRACE(typed);
        ASSERT_TRUE(m.Reset());
        m.m_snapToGrid = true;
        m.m_gridSpacing = 50;
        CPhase& phase = m.m_phases[0];
        phase.m_x = 1012.345678;
        phase.m_y = 987.654321;
        ASSERT_TRUE(phase.m_aquiferPathLength.m_distribution.Parse("TRIANGULAR(1400,1600,1800)"));
        const CPhase before = phase;
        host.menuChanges = 0;
        ModalScript script;
        // The copies in the capture list are needed because a lambda could not capture structured
        // bindings by plain name before C++20.
        script.Dialog(IDD_PHASE).Do([edit = edit, typed = typed](CDialog& d) {
            TypeIntoControl(d, edit, typed);
            // Checks that the field took the text exactly as typed, blanks included; otherwise the
            // case would test the ordinary spelling again. OK is clicked inside this step, after
            // the check.
            EXPECT_EQ(Text(d, edit), typed);
            ClickControl(d, IDOK);
        });
        EXPECT_EQ(RunPhase(script), IDOK);
        EXPECT_TRUE(phase.IsEqual(before)) << phase.m_aquiferPathLength.m_distribution.Format();
        EXPECT_EQ(phase.m_aquiferPathLength.m_distribution.Format(),
                  before.m_aquiferPathLength.m_distribution.Format());
        EXPECT_EQ(host.menuChanges, 0) << "neither Save nor the result menus change";
    }
}

// Each failing case also types a valid new name, so the test shows that one bad field keeps all
// the others from being stored, not just itself.
TEST_F(SiteDialogsTest, PhaseCancelOrAFieldThatIsNoNumberChangesNothing) {
    struct Case {
        const char* name;
        std::function<void(ModalScript&)> script;
    };
    const Case cases[] = {
        {"cancel",
         [](ModalScript& s) {
             s.Dialog(IDD_PHASE).Type(PhaseDlg::IDC_NAME, "Gone").Type(PhaseDlg::IDC_X, "1500").Cancel();
         }},
        {"no number",
         [](ModalScript& s) {
             s.Dialog(IDD_PHASE)
                 .Type(PhaseDlg::IDC_NAME, "Gone")
                 .SetText(PhaseDlg::IDC_LENGTH_X, "12a")
                 .Ok()
                 .LeaveOpen();
             // The message box opens while the dialog is still handling OK. It is scripted after
             // the dialog because the script lists windows in the order in which they open.
             s.MessageBox(kDdxEnterNumber);
         }},
        {"no integer",
         [](ModalScript& s) {
             // 2.5 is a valid number but not a whole one, so the time offset answers with the
             // integer message instead of the general one.
             s.Dialog(IDD_PHASE)
                 .Type(PhaseDlg::IDC_NAME, "Gone")
                 .SetText(PhaseDlg::IDC_TIME_OFFSET, "2.5")
                 .Ok()
                 .Cancel();
             s.MessageBox(kDdxEnterInteger);
         }},
        {"no number on Next",
         [](ModalScript& s) {
             // An empty field counts as no number, and Next checks the fields just as OK does: the
             // wizard does not move on.
             s.Dialog(IDD_PHASE)
                 .Type(PhaseDlg::IDC_NAME, "Gone")
                 .SetText(PhaseDlg::IDC_Y, "")
                 .Click(PhaseDlg::IDC_NEXT)
                 .Cancel();
             s.MessageBox(kDdxEnterNumber);
         }},
    };
    // One copy serves all cases. None of them may change the model, so a change left behind by one
    // case would also fail those after it; the same holds for the tab counter, which is not
    // cleared in between.
    const CLandfillModel before(m);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ModalScript script;
        c.script(script);
        // All cases run in wizard mode, because the Next button can be clicked only there.
        EXPECT_EQ(RunPhase(script, true), IDCANCEL);
        EXPECT_EQ(m.m_phases[0].m_name, "T600006 1");
        EXPECT_EQ(m.m_phases[0].m_x, 1000);
        EXPECT_TRUE(m.IsEqual(before));
        EXPECT_EQ(host.tabRefreshes, 0);
    }
}

TEST_F(SiteDialogsTest, PhaseWizardNextAppliesAndEndsWithNext) {
    ModalScript script;
    script.Dialog(IDD_PHASE).Type(PhaseDlg::IDC_NAME, "First cell").Click(PhaseDlg::IDC_NEXT);
    // Next stores the fields as OK does but ends with a result of its own, by which the caller can
    // tell moving on from finishing.
    EXPECT_EQ(RunPhase(script, true), kWizardNext);
    EXPECT_EQ(m.m_phases[0].m_name, "First cell");
}

// The second block goes on with the model that the first one left, so the moved phase does not
// start from its default place there.
TEST_F(SiteDialogsTest, PhaseMovedOntoAnotherIsPushedClearAndOffThePlanGrowsThePlan) {
    AddPhases();
    {
        ModalScript script;
        script.Dialog(IDD_PHASE).Type(PhaseDlg::IDC_X, "2200").Type(PhaseDlg::IDC_Y, "1000").Ok();
        EXPECT_EQ(RunPhase(script), IDOK);
        const CPhase& moved = m.m_phases[0];
        const CPhase& east = m.m_phases[1];
        // Two rectangles are clear of each other when their centres are at least half the summed
        // lengths apart on one axis; touching edges are allowed. Here that is (900 + 400) / 2 =
        // 650 m in x or (500 + 300) / 2 = 400 m in y.
        const bool apartX = std::fabs(moved.m_x - east.m_x) >= (moved.m_lengthX + east.m_lengthX) / 2;
        const bool apartY = std::fabs(moved.m_y - east.m_y) >= (moved.m_lengthY + east.m_lengthY) / 2;
        EXPECT_TRUE(apartX || apartY) << "at " << moved.m_x << ", " << moved.m_y;
    }
    {
        const double width = m.m_worldWidth;
        ModalScript script;
        // A centre at x = -600 with a length of 900 puts the left edge at -1050, outside the plan,
        // which starts at 0.
        script.Dialog(IDD_PHASE).Type(PhaseDlg::IDC_X, "-600").Type(PhaseDlg::IDC_Y, "1000").Ok();
        EXPECT_EQ(RunPhase(script), IDOK);
        EXPECT_GT(m.m_worldWidth, width);
        // The plan grows on the left by shifting its content to the right, so the stored x is the
        // typed one plus the growth: a growth of 1200 m, for example, would turn -600 into 600.
        EXPECT_EQ(m.m_phases[0].m_x, -600 + (m.m_worldWidth - width)) << "moved along with the plan's growth";
        EXPECT_GT(m.m_phases[1].m_x, 2200) << "the others too";
    }
}

TEST_F(SiteDialogsTest, PhaseDialogWithoutACurrentPhaseDoesNotOpen) {
    // The model has a single phase, so index 5 is out of range. The dialog then reports IDCANCEL
    // without showing a window, and a caller can treat it like an ordinary cancel.
    m.m_currentPhase = 5;
    ModalScript script;  // no dialog shows
    EXPECT_EQ(RunPhase(script), IDCANCEL);
}

// ---- chooser ----

TEST_F(SiteDialogsTest, ChooserListsPhasesSortedAndSetsTheCurrentPhase) {
    AddPhases();
    struct Case {
        const char* how;
        std::function<void(ModalScript::DialogSteps&)> steps;
        INT_PTR result;
        int current;
    };
    // Rows 0, 1 and 2 stand for phases 2, 1 and 0. The first case selects nothing and relies on
    // the row selected at opening; the last one selects a row and cancels, which must leave phase
    // 1 current.
    const Case cases[] = {
        {"first row", [](ModalScript::DialogSteps& s) { s.Ok(); }, IDOK, 2},
        {"second row", [](ModalScript::DialogSteps& s) { s.Select(Chooser::IDC_LIST, 1).Ok(); }, IDOK, 1},
        {"double-click", [](ModalScript::DialogSteps& s) { s.DoubleClick(Chooser::IDC_LIST, 2); }, IDOK, 0},
        {"cancel", [](ModalScript::DialogSteps& s) { s.Select(Chooser::IDC_LIST, 2).Cancel(); }, IDCANCEL, 1},
    };
    m.m_currentPhase = 1;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.how);
        // Set again for each case, since an accepted choice has changed it.
        m.m_currentPhase = 1;
        ModalScript script;
        ModalScript::DialogSteps& steps = script.Dialog(IDD_SELECT_PHASE).Do([](CDialog& dialog) {
            auto& d = static_cast<CSelectPhaseDlg&>(dialog);
            EXPECT_EQ(d.GetWindowText().str(), "T207000");
            EXPECT_EQ(Text(d, IDOK), "T200001");
            EXPECT_EQ(Text(d, IDCANCEL), "T200002");
            // An ASSERT in a lambda leaves only the lambda. That is enough to keep the loop from
            // reading rows that do not exist, while the later steps of the script still run.
            ASSERT_EQ(d.m_list.GetCount(), 3);
            const char* rows[] = {"Alpha", "East", "T600006 1"};
            for (int r = 0; r < 3; ++r) {
                CString text;
                d.m_list.GetText(r, text);
                EXPECT_EQ(text.str(), rows[r]);
                // Sorting separates the row number from the phase index, so each row carries its
                // index as item data: 2 for Alpha, 1 for East, 0 for "T600006 1".
                EXPECT_EQ(d.m_list.GetItemData(r), static_cast<DWORD_PTR>(2 - r));
            }
            // The first row is selected at opening, not the row of the current phase: phase 1 is
            // current here, and East stands in row 1.
            EXPECT_EQ(d.m_list.GetCurSel(), 0);
        });
        c.steps(steps);
        EXPECT_EQ(RunChooser(script, true).first, c.result);
        EXPECT_EQ(m.m_currentPhase, c.current);
    }
}

TEST_F(SiteDialogsTest, ChooserInPointModeGivesThePlanPointOfTheRow) {
    AddPhases();
    // Points: 0 the receptor "1", then one per phase in phase order.
    struct Case {
        int row;
        const char* text;
        int point;
    };
    // The receptor takes point 0, so a phase's point is its index plus one: Alpha is phase 2 and
    // has point 3. The digit "1" sorts before the letters and puts the receptor in the first row.
    const Case cases[] = {{0, "1", 0}, {1, "Alpha", 3}, {2, "East", 2}, {3, "T600006 1", 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        ModalScript script;
        script.Dialog(IDD_SELECT_PHASE)
            .Do([&](CDialog& dialog) {
                auto& d = static_cast<CSelectPhaseDlg&>(dialog);
                EXPECT_EQ(d.GetWindowText().str(), "T207001");
                CString text;
                d.m_list.GetText(c.row, text);
                EXPECT_EQ(text.str(), c.text);
            })
            .Select(Chooser::IDC_LIST, c.row)
            .Ok();
        // The cast gives both pairs the same types, so result and point can be compared in one
        // step.
        EXPECT_EQ(RunChooser(script, false), std::make_pair(INT_PTR(IDOK), c.point));
        EXPECT_EQ(m.m_currentPhase, 0) << "point mode leaves the current phase";
    }
    ModalScript script;
    // A row is selected before Cancel, so the -1 shows that a mere selection is not handed out as
    // the chosen point.
    script.Dialog(IDD_SELECT_PHASE).Select(Chooser::IDC_LIST, 2).Cancel();
    EXPECT_EQ(RunChooser(script, false), std::make_pair(INT_PTR(IDCANCEL), -1));
}

TEST_F(SiteDialogsTest, ChooserWithNothingToChooseEndsAsCancelled) {
    // Point mode lists the plan points, so clearing them leaves an empty list. OK then ends as a
    // cancel, and a caller that receives IDOK can count on a point having been chosen.
    m.m_planPoints.clear();
    ModalScript script;
    script.Dialog(IDD_SELECT_PHASE).Ok();
    EXPECT_EQ(RunChooser(script, false), std::make_pair(INT_PTR(IDCANCEL), -1));
}

// ---- receptor ----

TEST_F(SiteDialogsTest, ReceptorOkRenamesMovesAndShiftsThePathLengths) {
    AddPhases();
    m.m_planPoints[0].m_name = "Well";
    std::vector<double> lows;
    // The minimum of each path length is noted before the dialog runs, as the shift is checked
    // against each phase's own starting value.
    for (const CPhase& p : m.m_phases) lows.push_back(p.m_aquiferPathLength.m_distribution.GetMin());
    ModalScript script;
    script.Dialog(IDD_RECEPTOR)
        .Do([](CDialog& d) {
            EXPECT_EQ(d.GetWindowText().str(), "T225000 Well");
            const std::pair<int, const char*> texts[] = {{Receptor::IDC_NAME_LABEL, "T225001"},
                                                         {Receptor::IDC_POSITION_LABEL, "T225002"},
                                                         {Receptor::IDC_X_LABEL, "T225003"},
                                                         {Receptor::IDC_Y_LABEL, "T225004"},
                                                         {IDOK, "T200001"},
                                                         {IDCANCEL, "T200002"},
                                                         {Receptor::IDC_NAME, "Well"},
                                                         {Receptor::IDC_X, "1550"},
                                                         {Receptor::IDC_Y, "1000"}};
            for (const auto& [id, text] : texts) EXPECT_EQ(Text(d, id), text) << id;
        })
        .Type(Receptor::IDC_NAME, "BH9")
        .Type(Receptor::IDC_X, "1650")
        .Type(Receptor::IDC_Y, "800")
        .Ok();
    EXPECT_EQ(RunReceptor(script), IDOK);
    const CPlanPoint& r = m.m_planPoints[0];
    EXPECT_EQ(r.m_name, "BH9");
    EXPECT_EQ(r.m_x, 1650);
    EXPECT_EQ(r.m_y, 800);
    // The receptor goes from x 1550 to 1650, and each path length grows by those 100 m. The 200 m
    // in y add nothing, and East, whose centre at 2200 lies beyond the receptor, gets the same
    // shift as the others.
    for (size_t i = 0; i < m.m_phases.size(); ++i)
        EXPECT_DOUBLE_EQ(m.m_phases[i].m_aquiferPathLength.m_distribution.GetMin(), lows[i] + 100) << "phase " << i;
}

TEST_F(SiteDialogsTest, ReceptorCancelOrANonNumberChangesNothing) {
    const CLandfillModel before(m);
    for (bool cancel : {true, false}) {
        SCOPED_TRACE(cancel ? "cancel" : "no number");
        ModalScript script;
        if (cancel) {
            script.Dialog(IDD_RECEPTOR).Type(Receptor::IDC_NAME, "BH9").Type(Receptor::IDC_X, "10").Cancel();
        } else {
            // The name typed here is valid, yet it must not be stored when the y field fails.
            script.Dialog(IDD_RECEPTOR).Type(Receptor::IDC_NAME, "BH9").SetText(Receptor::IDC_Y, "north").Ok().Cancel();
            script.MessageBox(kDdxEnterNumber);
        }
        EXPECT_EQ(RunReceptor(script), IDCANCEL);
        EXPECT_EQ(m.m_planPoints[0].m_name, "1");
        EXPECT_TRUE(m.IsEqual(before));
    }
}

// ---- perimeter ----

TEST_F(SiteDialogsTest, PerimeterShowsTheSiteAndGreysFittingInTheWizard) {
    for (bool wizard : {false, true}) {
        SCOPED_TRACE(wizard ? "wizard" : "plain");
        ModalScript script;
        script.Dialog(IDD_PERIMETER)
            .Do([&](CDialog& d) {
                EXPECT_EQ(d.GetWindowText().str(), "T224000");
                // The pairs hold std::string because the width text is made at run time and has to
                // be owned by the table; a plain pointer could be left pointing at a destroyed
                // temporary.
                const std::pair<int, std::string> texts[] = {{Perimeter::IDC_WIDTH_LABEL, "T224001"},
                                                             {Perimeter::IDC_HEIGHT_LABEL, "T224002"},
                                                             {Perimeter::IDC_FIT_TO_PHASES, "T224003"},
                                                             {IDOK, "T200001"},
                                                             {IDCANCEL, "T200002"},
                                                             {Perimeter::IDC_WIDTH, FormatDialogDouble(m.m_worldWidth)},
                                                             {Perimeter::IDC_HEIGHT, "2000"}};
                for (const auto& [id, text] : texts) EXPECT_EQ(Text(d, id), text) << id;
                EXPECT_EQ(Enabled(d, Perimeter::IDC_FIT_TO_PHASES), !wizard);
            })
            .Cancel();
        EXPECT_EQ(RunPerimeter(script, wizard), IDCANCEL);
    }
}

TEST_F(SiteDialogsTest, PerimeterLargerThanTheSiteEnlargesItAndShowsItAll) {
    // The view starts zoomed in on a part of the plan, away from the origin, so that the return to
    // the whole site can be seen in all four values.
    m.m_viewOriginX = 300;
    m.m_viewOriginY = 200;
    m.m_viewWidth = 700;
    m.m_viewHeight = 500;
    const double x = m.m_phases[0].m_x;
    ModalScript script;
    script.Dialog(IDD_PERIMETER).Type(Perimeter::IDC_WIDTH, "4000").Type(Perimeter::IDC_HEIGHT, "3000").Ok();
    EXPECT_EQ(RunPerimeter(script), IDOK);
    EXPECT_EQ(m.m_worldWidth, 4000);
    EXPECT_EQ(m.m_worldHeight, 3000);
    EXPECT_DOUBLE_EQ(m.m_viewWidth, 4000);
    EXPECT_DOUBLE_EQ(m.m_viewHeight, 3000);
    EXPECT_EQ(m.m_viewOriginX, 0);
    EXPECT_EQ(m.m_viewOriginY, 0);
    // The scale follows from the height: 3000 m spread over the default client height in pixels.
    EXPECT_DOUBLE_EQ(m.m_metresPerPixelY, 3000.0 / CLandfillModel::kDefaultClientHeight) << "the site fills the height";
    // Enlarging the perimeter adds room without shifting the content, unlike a phase placed beyond
    // the left edge, which moves everything.
    EXPECT_EQ(m.m_phases[0].m_x, x) << "nothing moved";
    EXPECT_EQ(host.zoomResets, 1);
    EXPECT_GE(host.geometryRefreshes, 1);
}

TEST_F(SiteDialogsTest, PerimeterSmallerThanTheSiteFitsItToItsContentFirst) {
    // A copy is fitted directly on the model, so the dialog's outcome is compared with FitPlan
    // itself and not with fixed numbers.
    CLandfillModel fitted(m);
    fitted.FitPlan();
    const double width = m.m_worldWidth;
    // The premise of the test: if fitting did not make the plan narrower, the width check below
    // could not tell an entered width from a fitted one.
    ASSERT_LT(fitted.m_worldWidth, width);
    ModalScript script;
    // The width as it is, a height below the content's: the fitted height stays.
    script.Dialog(IDD_PERIMETER).Type(Perimeter::IDC_HEIGHT, "500").Ok();
    EXPECT_EQ(RunPerimeter(script), IDOK);
    // After the fit, each side ends as the larger of the entered and the fitted value: the 500
    // typed for the height loses, while the width left in its field wins.
    EXPECT_DOUBLE_EQ(m.m_worldHeight, fitted.m_worldHeight);
    EXPECT_DOUBLE_EQ(m.m_worldWidth, width) << "the entered width is larger than the fitted one";
    // The content keeps the place that fitting gave it, even though the plan is then widened again
    // to the entered width.
    EXPECT_DOUBLE_EQ(m.m_phases[0].m_x, fitted.m_phases[0].m_x);
    EXPECT_DOUBLE_EQ(m.m_phases[0].m_y, fitted.m_phases[0].m_y);
    EXPECT_DOUBLE_EQ(m.m_viewWidth, m.m_worldWidth);
    EXPECT_DOUBLE_EQ(m.m_viewHeight, m.m_worldHeight);
}

TEST_F(SiteDialogsTest, PerimeterFitButtonFitsAndCloses) {
    CLandfillModel fitted(m);
    fitted.FitPlan();
    ModalScript script;
    script.Dialog(IDD_PERIMETER).Type(Perimeter::IDC_WIDTH, "9000").Click(Perimeter::IDC_FIT_TO_PHASES);
    // The button closes the dialog with IDOK like the OK button, but the 9000 typed before it has
    // no effect on the result.
    EXPECT_EQ(RunPerimeter(script), IDOK);
    EXPECT_DOUBLE_EQ(m.m_worldWidth, fitted.m_worldWidth) << "the entries are not used";
    EXPECT_DOUBLE_EQ(m.m_worldHeight, fitted.m_worldHeight);
}

TEST_F(SiteDialogsTest, PerimeterCancelOrANonNumberChangesNothingAndF1OpensItsHelp) {
    const CLandfillModel before(m);
    // Clears earlier requests, so that the last one read at the end can come only from this
    // dialog.
    ResetHelpRequests();
    ModalScript script;
    // 1e999 is written like a number but exceeds the range of a double, which ends near 1.8e308,
    // so it is refused with the same message as text that is no number. The valid width typed
    // beside it is not stored either.
    script.Dialog(IDD_PERIMETER)
        .Help(Perimeter::IDC_WIDTH)
        .Type(Perimeter::IDC_WIDTH, "9000")
        .SetText(Perimeter::IDC_HEIGHT, "1e999")
        .Ok()
        .Cancel();
    script.MessageBox(kDdxEnterNumber);
    EXPECT_EQ(RunPerimeter(script), IDCANCEL);
    EXPECT_TRUE(m.IsEqual(before));
    EXPECT_EQ(m.m_worldWidth, before.m_worldWidth);
    EXPECT_EQ(LastHelpRequest().context, 5030u);
    EXPECT_EQ(LastHelpRequest().command, HELP_CONTEXT);
    EXPECT_EQ(host.zoomResets, 0);
}

}  // namespace
