// The result menus after each kind of run, with the Results popup found at its position
// whether a view frame is maximised or not, and the run commands' checks.
#include <map>

#include "app/KelmoraApp.h"
#include "app/MainFrame.h"
#include "app/PhaseFrame.h"
#include "app/PlanFrame.h"
#include "app/RunProgressDlg.h"
#include "model/Phase.h"
#include "platform/Menu.h"
#include "resources/CommandIds.h"
#include "resources/Resources.h"
#include "tests/support/app/ShellFixture.h"
#include "tests/support/gui/ModalScript.h"

namespace {

// The state every run command sets: a tracked command or sub-popup of the Results popup, enabled.
using States = std::map<std::string, bool>;
// The commands a snapshot holds, by a short name.
const std::pair<UINT, const char*> kTracked[] = {
    {ID_RESULT_BASE_OF_VERTICAL, "base of vertical"},
    {ID_RESULT_BASE_OF_LINER, "base of liner"},
    {ID_STATISTICS, "statistics"},
    {ID_RESULT_MAX_HEAD, "max head"},
    {ID_RESULT_HEAD_ON_EBS, "head on ebs"},
    {ID_RESULT_LEAKAGE_EBS, "leakage ebs"},
    {ID_RESULT_DILUTION, "dilution"},
    {ID_RESULT_LEAKAGE_FLOW, "leakage flow"},
    {ID_RESULT_TREATMENT_FLOW, "treatment flow"},
    {ID_RESULT_BREAKOUT, "breakout"},
    {ID_EXPORT_LEAKAGE_VOLUMES, "export leakage"},
    {ID_EXPORT_CONC_LINER, "export liner"},
    {ID_EXPORT_CONC_UNSATURATED, "export unsaturated"},
    {ID_EXPORT_CONC_VERTICAL, "export vertical"},
    {ID_PRINT_RESULTS, "print results"},
    {ID_SAVE_RESULTS, "save results"},
    {ID_PLUME_LEGEND, "plume legend"},
    {ID_REDRAW_PLUME, "redraw plume"},
};

// Reads the main menu of the started program as plain data. A test brings about a state by a
// command, a direct UpdateResultMenus or an edit, and then compares a whole Snapshot with a table,
// so that an item which changes without cause fails as surely as one which does not change when it
// should.
class MenuStateTest : public StartedProgram {
protected:
    void SetUp() override {
        StartedProgram::SetUp();
        // Three realisations and no deterministic run are the starting point of every test here;
        // CalculateHeadRefusesADeterministicModel turns the flag on afterwards. The count set here
        // can differ from the one in the model's file, which is why
        // AcceptedEditGreysTheResultsOnlyWhenTheModelChanged puts the file's count back before it
        // looks for changes.
        theApp.m_model.m_realisationCount = 3;
        theApp.m_model.m_deterministicRun = 0;
    }

    CMenu& Menu() { return *CMenu::FromHandle(theApp.m_hMainMenu); }
    // Asked by command, the item is found inside whichever popup holds it, so no position is
    // needed and a maximised frame makes no difference.
    bool Enabled(UINT command) { return !(Menu().GetMenuState(command, MF_BYCOMMAND) & MF_GRAYED); }
    bool PopupEnabled(UINT position) { return !(Menu().GetMenuState(position, MF_BYPOSITION) & MF_GRAYED); }
    // The position is asked for at each call and must not be kept: it is 7 while a view frame is
    // maximised and 6 when none is, so a stored one would name a neighbouring popup after a
    // restore.
    CMenu& Results() { return *Menu().GetSubMenu(theApp.MainFrame()->ResultsPopupPosition()); }

    // Collects the state of the Results popup itself, of its named sub-popups and of every command
    // in kTracked under short names, so that a failed comparison prints names and not numbers.
    States Snapshot() {
        States s;
        s["results"] = PopupEnabled(static_cast<UINT>(theApp.MainFrame()->ResultsPopupPosition()));
        // The index in this array is the position in the Results popup. The entry passed over
        // below still holds its place, so that "export" is asked for at position 4.
        const char* subs[] = {"concentrations", "hydraulics", "time", "", "export"};
        for (UINT i = 0; i < 5; ++i)
            if (*subs[i]) s[subs[i]] = !(Results().GetMenuState(i, MF_BYPOSITION) & MF_GRAYED);
        for (const auto& [id, name] : kTracked) s[name] = Enabled(id);
        return s;
    }

    // Runs a command whose run completes; Calculate Head and Calculate Hydraulics then ask
    // whether to save the results (No).
    void RunCommand(UINT command, bool asksToSave) {
        // The scripted run takes the place of the calculation while installed lives. Locals are
        // destroyed in reverse order, so the run outlasts its installation.
        ScriptedRun run;
        RunInstalled installed(run);
        ModalScript script;
        script.Dialog(IDD_RUN_PROGRESS);
        if (asksToSave) script.MessageBox("T600022").Type(MB_YESNO | MB_ICONQUESTION).Answer(IDNO);
        // SendMessage comes back only when the command has ended, dialogs included. The script
        // must therefore be complete before this line, in the order in which the boxes come up.
        theApp.MainFrame()->SendMessage(WM_COMMAND, command, 0);
        EXPECT_TRUE(script.Finished()) << script.Report();
    }

    // Calculate Head is refused with T401000 when no phase has a drainage design, so a test that
    // wants a head run calls this first.
    static void GiveEveryPhaseADrainageDesign(CLandfillModel& m) {
        for (CPhase& p : m.m_phases) {
            p.m_drainage.m_calculateHead = true;
            p.m_drainage.m_pipeValue1 = 1.0;
        }
    }
};

// One row of the table: the command to send, whether the question about saving follows its run,
// and the complete Snapshot expected afterwards.
struct RunCase {
    const char* name;
    UINT command;
    bool asksToSave;
    States expected;  // beyond these, every state listed in Snapshot is as after start-up
};

// The states after a full run, from which the other expectations are derived by With. Leakage
// Volumes is false here because the test greys it before each run; where a test leaves it alone,
// the expectation has to set it to true.
const States kFull = {
    {"results", true},      {"concentrations", true},     {"hydraulics", true},      {"time", true},
    {"export", true},       {"base of vertical", true},   {"base of liner", true},   {"statistics", true},
    {"max head", false},    {"head on ebs", true},        {"leakage ebs", true},     {"dilution", true},
    {"leakage flow", true}, {"treatment flow", true},     {"breakout", true},        {"export leakage", false},
    {"export liner", true}, {"export unsaturated", true}, {"export vertical", true}, {"print results", true},
    {"save results", true}, {"plume legend", false},      {"redraw plume", false},
};

// Takes the table by value, so kFull itself stays as it is. With(kFull, {{"max head", true}})
// differs from kFull in that one entry; a misspelt name would be added as a new entry and make the
// comparison with a Snapshot fail.
States With(States s, std::initializer_list<std::pair<const std::string, bool>> changes) {
    for (const auto& [k, v] : changes) s[k] = v;
    return s;
}

// The cases run one after another in the same program, so each starts from the menus the last one
// left. Items must therefore go both ways: "leakage ebs" is enabled by the full run, greyed by the
// head run and enabled again by the hydraulics run, while "max head" does the opposite.
TEST_F(MenuStateTest, ResultMenusFollowTheKindOfTheRun) {
    const RunCase cases[] = {
        {"full run", ID_RUN, false, kFull},
        {"head only", ID_CALC_HEAD, true,
         With(kFull, {{"concentrations", false},
                      {"time", false},
                      {"base of vertical", false},
                      {"base of liner", false},
                      {"max head", true},
                      {"head on ebs", false},
                      {"leakage ebs", false},
                      {"dilution", false},
                      {"leakage flow", false},
                      {"treatment flow", false},
                      {"breakout", false},
                      {"export liner", false},
                      {"export unsaturated", false},
                      {"export vertical", false}})},
        {"hydraulics only", ID_CALC_HYDRAULICS, true,
         With(kFull, {{"concentrations", false},
                      {"time", false},
                      {"base of vertical", false},
                      {"base of liner", false},
                      {"dilution", false},
                      {"leakage flow", false},
                      {"export liner", false},
                      {"export unsaturated", false},
                      {"export vertical", false}})},
    };
    for (const RunCase& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.command == ID_CALC_HEAD) GiveEveryPhaseADrainageDesign(theApp.m_model);
        // Leakage Volumes is left as it was: greyed here, it must stay greyed.
        theApp.MainFrame()->EnableMenuCommand(ID_EXPORT_LEAKAGE_VOLUMES, false);
        RunCommand(c.command, c.asksToSave);
        EXPECT_EQ(Snapshot(), c.expected);
        // Takes the head calculation back out of the phases, so that the next case does not
        // inherit it from the head run.
        for (CPhase& p : theApp.m_model.m_phases) p.m_drainage.m_calculateHead = false;
    }
}

// Calls UpdateResultMenus directly, without a run, so that the model alone decides which items
// stay greyed although results are announced.
TEST_F(MenuStateTest, ModelWithoutVerticalPathwayOrMineralLinerKeepsTheirItemsGreyed) {
    theApp.m_model.m_hasVerticalPathway = false;
    for (CPhase& p : theApp.m_model.m_phases) p.m_liner.m_linerType = 0;
    // Only the last phase differs from 0, and type 5 is not enough to enable Base of Liner. With 6
    // in the same phase the item is enabled, so one phase is enough, even the last of the list.
    theApp.m_model.m_phases.back().m_liner.m_linerType = 5;
    theApp.MainFrame()->UpdateResultMenus(true);
    EXPECT_FALSE(Enabled(ID_RESULT_BASE_OF_VERTICAL)) << "Base of Vertical Pathway";
    EXPECT_FALSE(Enabled(ID_EXPORT_CONC_VERTICAL)) << "Concentration in Vertical Pathway";
    EXPECT_FALSE(Enabled(ID_RESULT_BASE_OF_LINER)) << "Base of Liner";
    theApp.m_model.m_phases.back().m_liner.m_linerType = 6;
    theApp.MainFrame()->UpdateResultMenus(true);
    EXPECT_TRUE(Enabled(ID_RESULT_BASE_OF_LINER)) << "a phase with a mineral layer";
}

TEST_F(MenuStateTest, ResultsPopupIsFoundWithAndWithoutAMaximisedFrame) {
    CMainFrame* frame = theApp.MainFrame();
    struct Case {
        const char* name;
        bool restore;
        int position;
    };
    // The order matters: the program starts with a view frame maximised, and the second case
    // restores the frames without maximising them again. The maximised frame puts its own system
    // menu in front of the popups, which moves Results from 6 to 7.
    for (const Case& c : {Case{"a view frame maximised", false, 7}, Case{"none maximised", true, 6}}) {
        SCOPED_TRACE(c.name);
        if (c.restore) {
            frame->MDIRestore(theApp.m_pPlanFrame);
            frame->MDIRestore(theApp.m_pPhaseFrame);
        }
        ASSERT_EQ(frame->ResultsPopupPosition(), c.position);
        frame->UpdateResultMenus(true);
        EXPECT_TRUE(PopupEnabled(static_cast<UINT>(c.position)));
        frame->UpdateResultMenus(false);
        EXPECT_FALSE(PopupEnabled(static_cast<UINT>(c.position)));
        // With Results at 7 these are the popups 6 and 8. They would show an update that was off
        // by one.
        for (int neighbour : {c.position - 1, c.position + 1})
            EXPECT_TRUE(PopupEnabled(static_cast<UINT>(neighbour))) << "popup " << neighbour << " untouched";
        CString text;
        // The text proves that both positions lead to the same popup and not just to some popup
        // that can be greyed.
        Menu().GetMenuString(static_cast<UINT>(c.position), text, MF_BYPOSITION);
        EXPECT_EQ(text, "T500600");
    }
}

TEST_F(MenuStateTest, StoppedRunGreysTheResultsAndKeepsTheRest) {
    // A completed run comes first, so that there are enabled results for the stopped run to take
    // away.
    RunCommand(ID_RUN, false);
    ScriptedRun run;
    run.afterProgress = [](int, RunObserver&) { ClickSoon(CRunProgressDlg::IDC_STOP); };
    RunInstalled installed(run);
    ModalScript script;
    script.Dialog(IDD_RUN_PROGRESS);
    theApp.MainFrame()->SendMessage(WM_COMMAND, ID_RUN, 0);
    ASSERT_TRUE(script.Finished()) << script.Report();
    // Only the popup and the two commands for printing and saving results are greyed. The items
    // inside the popup keep the states of the full run, although the greyed popup no longer leads
    // to them.
    States expected = With(kFull, {{"results", false}, {"print results", false}, {"save results", false}});
    expected["export leakage"] = true;  // as the resource has it
    EXPECT_EQ(Snapshot(), expected);
}

TEST_F(MenuStateTest, FailedCheckKeepsTheKindOfTheLastRun) {
    RunCommand(ID_RUN, false);
    const States afterFullRun = Snapshot();
    ModalScript script;
    script.MessageBox("T401000");  // no phase has a drainage design, so no head can be calculated
    // No run is installed here, because the check has to end the command at the message box.
    // Neither the kind of the run nor a menu may have been touched by then.
    theApp.MainFrame()->SendMessage(WM_COMMAND, ID_CALC_HEAD, 0);
    EXPECT_TRUE(script.Finished()) << script.Report();
    EXPECT_EQ(theApp.m_model.m_runKind, RunKind::MonteCarlo) << "the results are still those of a full run";
    EXPECT_EQ(Snapshot(), afterFullRun);
}

TEST_F(MenuStateTest, CalculateHeadRefusesADeterministicModel) {
    theApp.m_model.m_deterministicRun = 1;
    // Nothing has been run yet, so these are the states of the start-up, and the refused command
    // must leave them alone.
    const States before = Snapshot();
    ModalScript script;
    script.MessageBoxExactly("T401022").Type(MB_OK);
    theApp.MainFrame()->SendMessage(WM_COMMAND, ID_CALC_HEAD, 0);
    EXPECT_TRUE(script.Finished()) << script.Report();
    EXPECT_EQ(Snapshot(), before);
    EXPECT_NE(theApp.m_model.m_runKind, RunKind::HeadOnly);
}

TEST_F(MenuStateTest, SavingAfterAHeadRunOnlySaysSo) {
    GiveEveryPhaseADrainageDesign(theApp.m_model);
    ScriptedRun run;
    // Installed by hand and not through RunCommand, which would answer the question about saving
    // with No; the message under test follows only on Yes.
    RunInstalled installed(run);
    ModalScript script;
    script.Dialog(IDD_RUN_PROGRESS);
    script.MessageBox("T600022").Answer(IDYES);
    script.MessageBoxExactly("T600015");
    theApp.MainFrame()->SendMessage(WM_COMMAND, ID_CALC_HEAD, 0);
    EXPECT_TRUE(script.Finished()) << script.Report();
    EXPECT_EQ(theApp.m_model.m_runKind, RunKind::HeadOnly);
}

TEST_F(MenuStateTest, AcceptedEditGreysTheResultsOnlyWhenTheModelChanged) {
    RunCommand(ID_RUN, false);
    // Has to come after the run and before the first AcceptEdit: with the fixture's count still in
    // the model, OK without an edit could already count as a change.
    theApp.m_model.m_realisationCount = m_fileRealisations;  // the model as its file has it
    const States afterRun = Snapshot();
    CMainFrame* frame = theApp.MainFrame();
    frame->AcceptEdit(IDOK);
    EXPECT_EQ(Snapshot(), afterRun) << "OK without a change";
    EXPECT_FALSE(Enabled(ID_FILE_SAVE));

    theApp.m_model.m_phases[0].m_name = "Renamed";
    // The model does differ from its file at this point, so it is the result IDCANCEL alone that
    // keeps the menus as they are. The same change is then accepted with IDOK.
    frame->AcceptEdit(IDCANCEL);
    EXPECT_EQ(Snapshot(), afterRun) << "a cancelled dialog";
    frame->AcceptEdit(IDOK);
    EXPECT_TRUE(Enabled(ID_FILE_SAVE)) << "Save";
    EXPECT_EQ(Snapshot(), With(afterRun, {{"results", false}, {"print results", false}, {"save results", false}}));
}

}  // namespace
