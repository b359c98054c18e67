// The result menus after each kind of run, with the Results popup found at its position
// whether a view frame is maximised or not, and the run commands' checks.
#include <map>

#include "KelmoraApp.h"
#include "MainFrame.h"
#include "Menu.h"
#include "ModalScript.h"
#include "PhaseFrame.h"
#include "PlanFrame.h"
#include "ShellFixture.h"

namespace {

// The state every run command sets: command id or sub-popup of the Results popup, enabled.
using States = std::map<std::string, bool>;

// Runs the commands of the main window with a ScriptedRun in place of the calculation and compares
// the menu states, taken as one map by Snapshot, with the expected map. A test can so notice an
// item that changed without being asked for, not only those it has in mind.
class MenuStateTest : public StartedProgram {
protected:
    void SetUp() override {
        StartedProgram::SetUp();
        g_realisationCount = 3;
        // Calculate Head refuses a deterministic model, so the run tests need this off.
        theApp.m_model.m_deterministicRun = 0;
    }

    CMenu& Menu() { return *CMenu::FromHandle(theApp.m_hMainMenu); }
    bool Enabled(UINT command) { return !(Menu().GetMenuState(command, MF_BYCOMMAND) & MF_GRAYED); }
    // A popup has no command id and can only be asked for by its position.
    bool PopupEnabled(UINT position) { return !(Menu().GetMenuState(position, MF_BYPOSITION) & MF_GRAYED); }
    // The position is asked for on each call, since it moves when a view frame is maximised or
    // restored.
    CMenu& Results() { return *Menu().GetSubMenu(theApp.MainFrame()->ResultsPopupPosition()); }

    States Snapshot() {
        States s;
        s["results"] = PopupEnabled(static_cast<UINT>(theApp.MainFrame()->ResultsPopupPosition()));
        // The index is the position within the Results popup; the empty name at position 3 is
        // passed over but keeps "export" at 4.
        const char* subs[] = {"concentrations", "hydraulics", "time", "", "export"};
        for (UINT i = 0; i < 5; ++i)
            if (*subs[i]) s[subs[i]] = !(Results().GetMenuState(i, MF_BYPOSITION) & MF_GRAYED);
        // The ids become decimal text, so that commands and popups share one map and a failed
        // comparison names the item.
        for (UINT id : {32796u, 32798u, 32809u, 32806u, 32802u, 32803u, 32804u, 32805u, 32807u, 32808u, 32811u,
                        32812u, 32813u, 32814u, 32776u, 32773u, 32792u, 32793u})
            s[std::to_string(id)] = Enabled(id);
        return s;
    }

    // Runs a command whose run completes; Calculate Head and Calculate Hydraulics then ask
    // whether to save the results (No).
    void RunCommand(UINT command, bool asksToSave) {
        ScriptedRun run;
        RunInstalled installed(run);
        ModalScript script;
        script.Dialog(157);
        // Answered No, so that the states afterwards come from the run alone and not from a save.
        if (asksToSave) script.MessageBox("T600022").Type(MB_YESNO | MB_ICONQUESTION).Answer(IDNO);
        theApp.MainFrame()->SendMessage(WM_COMMAND, command, 0);
        EXPECT_TRUE(script.Finished()) << script.Report();
    }

    // Calculate Head needs this first: without a drainage design in any phase its check stops with
    // T401000 before a run starts.
    static void GiveEveryPhaseADrainageDesign(CLandfillModel& m) {
        for (CPhase& p : m.m_phases) {
            p.m_drainage.m_calculateHead = true;
            p.m_drainage.m_pipeValue1 = 1.0;
        }
    }
};

struct RunCase {
    const char* name;
    UINT command;
    bool asksToSave;
    States expected;  // beyond these, every state listed in Snapshot is as after start-up
};

// The states after a full run, provided 32811 was greyed before it: the run leaves that item as it
// finds it, so a test that does not grey it expects true. 32806 is off here and comes on only
// after a head run.
const States kFull = {
    {"results", true}, {"concentrations", true}, {"hydraulics", true}, {"time", true}, {"export", true},
    {"32796", true}, {"32798", true}, {"32809", true}, {"32806", false}, {"32802", true}, {"32803", true},
    {"32804", true}, {"32805", true}, {"32807", true}, {"32808", true}, {"32811", false}, {"32812", true},
    {"32813", true}, {"32814", true}, {"32776", true}, {"32773", true}, {"32792", false}, {"32793", false},
};

// Works on its own copy, so kFull stays as it is. A key that Snapshot does not have would be added
// and make the comparison fail.
States With(States s, std::initializer_list<std::pair<const std::string, bool>> changes) {
    for (const auto& [k, v] : changes) s[k] = v;
    return s;
}

TEST_F(MenuStateTest, ResultMenusFollowTheKindOfTheRun) {
    const RunCase cases[] = {
        {"full run", 32790, false, kFull},
        {"head only", 32832, true,
         With(kFull, {{"concentrations", false}, {"time", false}, {"32796", false}, {"32798", false},
                      {"32806", true}, {"32802", false}, {"32803", false}, {"32804", false}, {"32805", false},
                      {"32807", false}, {"32808", false}, {"32812", false}, {"32813", false}, {"32814", false}})},
        {"hydraulics only", 32833, true,
         With(kFull, {{"concentrations", false}, {"time", false}, {"32796", false}, {"32798", false},
                      {"32804", false}, {"32805", false}, {"32812", false}, {"32813", false}, {"32814", false}})},
    };
    // The cases share one program, so each run must also undo the one before. The head run turns
    // 32802 off and 32806 on, and the hydraulics run has to turn them back.
    for (const RunCase& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.command == 32832) GiveEveryPhaseADrainageDesign(theApp.m_model);
        // Leakage Volumes is left as it was: greyed here, it must stay greyed.
        theApp.MainFrame()->EnableMenuCommand(32811, false);
        RunCommand(c.command, c.asksToSave);
        EXPECT_EQ(Snapshot(), c.expected);
        for (CPhase& p : theApp.m_model.m_phases) p.m_drainage.m_calculateHead = false;
    }
}

TEST_F(MenuStateTest, ModelWithoutVerticalPathwayOrMineralLinerKeepsTheirItemsGreyed) {
    theApp.m_model.m_hasVerticalPathway = false;
    for (CPhase& p : theApp.m_model.m_phases) p.m_liner.m_linerType = 0;
    // Every other phase has type 0, so the last one alone decides. With type 5 the liner item
    // stays greyed; with type 6 a single such phase is enough to enable it, which also shows that
    // the search reaches the last phase.
    theApp.m_model.m_phases.back().m_liner.m_linerType = 5;
    theApp.MainFrame()->UpdateResultMenus(true);
    EXPECT_FALSE(Enabled(32796)) << "Base of Vertical Pathway";
    EXPECT_FALSE(Enabled(32814)) << "Concentration in Vertical Pathway";
    EXPECT_FALSE(Enabled(32798)) << "Base of Liner";
    theApp.m_model.m_phases.back().m_liner.m_linerType = 6;
    theApp.MainFrame()->UpdateResultMenus(true);
    EXPECT_TRUE(Enabled(32798)) << "a phase with a mineral layer";
}

TEST_F(MenuStateTest, ResultsPopupIsFoundWithAndWithoutAMaximisedFrame) {
    CMainFrame* frame = theApp.MainFrame();
    struct Case {
        const char* name;
        bool restore;
        int position;
    };
    // The maximised case comes first because the program starts that way and the restore is not
    // undone. A maximised MDI child puts its own system menu at the front of the menu bar, which
    // moves the Results popup from 6 to 7.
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
        // Checked while the popup is greyed, since a position wrong by one would then have greyed
        // a neighbour instead.
        for (int neighbour : {c.position - 1, c.position + 1})
            EXPECT_TRUE(PopupEnabled(static_cast<UINT>(neighbour))) << "popup " << neighbour << " untouched";
        CString text;
        Menu().GetMenuString(static_cast<UINT>(c.position), text, MF_BYPOSITION);
        EXPECT_EQ(text, "T500600");
    }
}

TEST_F(MenuStateTest, StoppedRunGreysTheResultsAndKeepsTheRest) {
    // A completed run first, so that there are enabled results for the stopped run to take away.
    RunCommand(32790, false);
    ScriptedRun run;
    run.afterProgress = [](int, RunObserver&) { ClickSoon(1153); };
    RunInstalled installed(run);
    ModalScript script;
    script.Dialog(157);
    theApp.MainFrame()->SendMessage(WM_COMMAND, 32790, 0);
    ASSERT_TRUE(script.Finished()) << script.Report();
    // Only these three go grey. The items inside the popup keep the states of the full run, out of
    // reach while the popup itself is greyed.
    States expected = With(kFull, {{"results", false}, {"32776", false}, {"32773", false}});
    expected["32811"] = true;  // as the resource has it
    EXPECT_EQ(Snapshot(), expected);
}

TEST_F(MenuStateTest, FailedCheckKeepsTheKindOfTheLastRun) {
    RunCommand(32790, false);
    const States afterFullRun = Snapshot();
    // No dialog 157 is listed, so the check has to stop the command before the run begins, and
    // before the flags for the kind of run are changed.
    ModalScript script;
    script.MessageBox("T401000");  // no phase has a drainage design, so no head can be calculated
    theApp.MainFrame()->SendMessage(WM_COMMAND, 32832, 0);
    EXPECT_TRUE(script.Finished()) << script.Report();
    EXPECT_FALSE(theApp.m_model.m_calcHeadOnly) << "the results are still those of a full run";
    EXPECT_FALSE(theApp.m_model.m_calcHydraulicsOnly);
    EXPECT_EQ(Snapshot(), afterFullRun);
}

TEST_F(MenuStateTest, CalculateHeadRefusesADeterministicModel) {
    theApp.m_model.m_deterministicRun = 1;
    const States before = Snapshot();
    ModalScript script;
    // The phases have no drainage design either, yet the message is T401022 and not T401000: the
    // deterministic check comes first.
    script.MessageBoxExactly("T401022").Type(MB_OK);
    theApp.MainFrame()->SendMessage(WM_COMMAND, 32832, 0);
    EXPECT_TRUE(script.Finished()) << script.Report();
    EXPECT_EQ(Snapshot(), before);
    EXPECT_FALSE(theApp.m_model.m_calcHeadOnly);
}

TEST_F(MenuStateTest, SavingAfterAHeadRunOnlySaysSo) {
    GiveEveryPhaseADrainageDesign(theApp.m_model);
    ScriptedRun run;
    RunInstalled installed(run);
    ModalScript script;
    script.Dialog(157);
    // Yes leads to T600015, the message the save commands show, and not to a file dialog.
    script.MessageBox("T600022").Answer(IDYES);
    script.MessageBoxExactly("T600015");
    theApp.MainFrame()->SendMessage(WM_COMMAND, 32832, 0);
    EXPECT_TRUE(script.Finished()) << script.Report();
    EXPECT_TRUE(theApp.m_model.m_calcHeadOnly);
}

TEST_F(MenuStateTest, AcceptedEditGreysTheResultsOnlyWhenTheModelChanged) {
    RunCommand(32790, false);
    // SetUp changed this count, which could otherwise be taken for the user's edit.
    g_realisationCount = m_fileRealisations;  // the model as its file has it
    const States afterRun = Snapshot();
    CMainFrame* frame = theApp.MainFrame();
    frame->AcceptEdit(IDOK);
    EXPECT_EQ(Snapshot(), afterRun) << "OK without a change";
    EXPECT_FALSE(Enabled(57603));

    // The new name stays in the model through the cancelled dialog, which must not look at it; the
    // OK that follows finds the difference and greys the results.
    theApp.m_model.m_phases[0].m_name = "Renamed";
    frame->AcceptEdit(IDCANCEL);
    EXPECT_EQ(Snapshot(), afterRun) << "a cancelled dialog";
    frame->AcceptEdit(IDOK);
    // Asked for on its own because Snapshot does not cover 57603.
    EXPECT_TRUE(Enabled(57603)) << "Save";
    EXPECT_EQ(Snapshot(), With(afterRun, {{"results", false}, {"32776", false}, {"32773", false}}));
}

}  // namespace
