// The inventory dialog: the list of the model's contaminants, the controls of the selected one
// and what enables them, storing a row when the selection moves on, which changes ask for the
// justification, Cancel restoring every record, and a model without contaminants.
#include "dialogs/InventoryDlg.h"
#include "dialogs/JustificationDlg.h"
#include "tests/dialogs/PhaseInputFixture.h"
#include "tests/support/gui/ListClicks.h"

namespace {

using Dlg = CInventoryDlg;
using Steps = ModalScript::DialogSteps;

// Each test queues its steps in a ModalScript and then runs the real dialog modally on the
// fixture's model m. The checks inside Do see the open dialog, and those after Run see what OK or
// Cancel left in the model.
class InventoryDlgTest : public PhaseInputTest {
protected:
    // Gives the rows the states the tests rely on: 0 and 1 included, 2 not included, and a row of
    // the user's own, included, at m_userRow. One test calls this again before each of its cases,
    // so it has to give the same start each time.
    void SetUp() override {
        PhaseInputTest::SetUp();
        ASSERT_GE(m.m_contaminants.size(), 3u);
        // Checked before the user's contaminant is added, so that m_userRow is the one row that
        // does not come from the database.
        ASSERT_EQ(m.m_databaseContaminantCount, static_cast<int>(m.m_contaminants.size()));
        m_userRow = m.AddContaminant("Tracer", true);
        m.m_contaminants[static_cast<size_t>(m_userRow)].m_included = true;
        for (int i : {0, 1}) m.m_contaminants[static_cast<size_t>(i)].m_included = true;
        m.m_contaminants[2].m_included = false;
        // The depletion controls open for the first phase alone, so the tests of those controls
        // need the current phase to be this one.
        ASSERT_EQ(Phase().m_id, 0);
        m.m_useKappa = 1;
    }
    // The script must hold all its steps before this call, because DoModal returns only when the
    // dialog has closed. Finished then fails the test if a scripted step or dialog was never
    // reached.
    INT_PTR Run(ModalScript& script, bool wizard = false) {
        Dlg dlg(&m, wizard);
        const INT_PTR result = dlg.DoModal();
        EXPECT_TRUE(script.Finished()) << script.Report();
        return result;
    }
    // The cast is unchecked, so d must be the inventory dialog. The text comes back with its
    // columns separated by tabs.
    static std::string Row(CDialog& d, int i) {
        CString text;
        static_cast<Dlg&>(d).m_list.GetText(i, text);
        return text.str();
    }
    CContaminant& Record(int i) { return m.m_contaminants[static_cast<size_t>(i)]; }
    int m_userRow = -1;
};

TEST_F(InventoryDlgTest, ListsTheContaminantsAndLoadsTheFirst) {
    // Counted from the records, so the expected number in the dialog does not depend on how many
    // contaminants the model starts with.
    int included = 0;
    for (const CContaminant& c : m.m_contaminants) included += c.m_included ? 1 : 0;
    ModalScript script;
    script.Dialog(IDD_INVENTORY)
        .Do([&](CDialog& d) {
            EXPECT_EQ(d.GetWindowText().str(), "T209000");
            CListBox& list = static_cast<Dlg&>(d).m_list;
            EXPECT_EQ(list.GetCount(), static_cast<int>(m.m_contaminants.size()));
            EXPECT_EQ(list.GetCurSel(), 0);
            // Source concentrations belong to the phase and are looked up by the contaminant's id,
            // not by its row in the list.
            const std::string source = Phase().m_sourceConcentrations[Record(0).m_id].GetText();
            EXPECT_EQ(Row(d, 0), "1.\t" + Record(0).m_name + "\tT209020\t" + source);
            // Row 2 is the one SetUp left out, so its third column holds T209021 where the
            // included row 0 has T209020.
            EXPECT_EQ(Row(d, 2).substr(0, 3), "3.\t");
            EXPECT_NE(Row(d, 2).find("\tT209021\t"), std::string::npos);
            EXPECT_EQ(Text(d, Dlg::IDC_COUNT), "T209007 " + std::to_string(included));
            EXPECT_EQ(Text(d, Dlg::IDC_NAME), Record(0).m_name);
            EXPECT_EQ(Text(d, Dlg::IDC_SOURCE), source);
            EXPECT_TRUE(Checked(d, Dlg::IDC_USE_KAPPA));
            EXPECT_FALSE(Checked(d, Dlg::IDC_TOTAL_INVENTORY));  // the new model's inventory option is 1
            EXPECT_TRUE(Checked(d, Dlg::IDC_INCLUDED));
            // Row 0 is included, yet its name is shut: it comes from the database. The name box
            // opens for the user's own row, as a later test shows.
            for (int id : {Dlg::IDC_TOTAL_INVENTORY, Dlg::IDC_USE_KAPPA, Dlg::IDC_ADD, Dlg::IDC_REMOVE,
                           Dlg::IDC_INCLUDED, Dlg::IDC_SOURCE, Dlg::IDC_NAME})
                EXPECT_FALSE(Enabled(d, id)) << id;
            EXPECT_TRUE(Enabled(d, Dlg::IDC_ADD_BACKGROUND));
        })
        .Cancel();
    EXPECT_EQ(Run(script), IDCANCEL);
}

// A click selects and loads the row as the keys do; the keys then go on from the clicked row.
TEST_F(InventoryDlgTest, AClickSelectsAndLoadsTheRowAsTheKeyboardDoes) {
    // The controls whose state after a click is compared with their state after reaching the same
    // row by keyboard.
    const std::vector<int> ids = {Dlg::IDC_NAME,
                                  Dlg::IDC_SOURCE,
                                  Dlg::IDC_INCLUDED,
                                  Dlg::IDC_ADD_BACKGROUND,
                                  Dlg::IDC_BACKGROUND,
                                  Dlg::IDC_UNSATURATED_HALF_LIFE,
                                  Dlg::IDC_SATURATED_HALF_LIFE,
                                  Dlg::IDC_AQUIFER_HALF_LIFE,
                                  Dlg::IDC_LINER_HALF_LIFE,
                                  Dlg::IDC_FIXED_SOURCE,
                                  Dlg::IDC_MEAN_OF_DRAWS};
    // An excluded row, the user's row and an ordinary one. Row 0 is left out because the Up key
    // below needs a row above the clicked one.
    for (int row : {2, m_userRow, 1}) {
        SCOPED_TRACE(row);
        ModalScript script;
        script.Dialog(IDD_INVENTORY)
            .Do([&](CDialog& d) {
                CListBox& list = static_cast<Dlg&>(d).m_list;
                ClickRow(d, Dlg::IDC_LIST, row);
                EXPECT_EQ(list.GetCurSel(), row);
                EXPECT_EQ(Text(d, Dlg::IDC_NAME), Record(row).m_name);
                // Taken right after the click. Up and then Down loads the row a second time by
                // keyboard, and the two states must be equal.
                const auto clicked = ControlState(d, ids);
                PressKey(d, Dlg::IDC_LIST, Qt::Key_Up);
                EXPECT_EQ(list.GetCurSel(), row - 1);
                EXPECT_EQ(Text(d, Dlg::IDC_NAME), Record(row - 1).m_name);
                PressKey(d, Dlg::IDC_LIST, Qt::Key_Down);
                EXPECT_EQ(list.GetCurSel(), row);
                EXPECT_EQ(ControlState(d, ids), clicked);
                // Leaving the row above rebuilds its text, which must keep its number. For row 2
                // the row above has index 1 and is labelled "2.", so the row index itself is the
                // number to look for. rfind from position 0 tests for a prefix.
                EXPECT_EQ(Row(d, row - 1).rfind(std::to_string(row) + ".\t", 0), 0u) << "rebuilt in place";
            })
            .Cancel();
        Run(script);
    }
}

// The 34 letters fill bytes 1 to 34 and the é takes bytes 35 and 36. A cut after 35 bytes would
// keep half of the é, so the list is expected to show the 34 letters and go straight on to the
// next column.
TEST_F(InventoryDlgTest, ALongNameIsCutInTheListAtACharacterBoundary) {
    Record(m_userRow).m_name = std::string(34, 'a') + "\xC3\xA9" + "tail";  // the 35th byte starts an é
    ModalScript script;
    script.Dialog(IDD_INVENTORY)
        .Do([&](CDialog& d) {
            const std::string start = std::to_string(m_userRow + 1) + ".\t" + std::string(34, 'a') + "\t";
            EXPECT_EQ(Row(d, m_userRow).rfind(start, 0), 0u) << Row(d, m_userRow);
        })
        .Cancel();
    Run(script);
}

TEST_F(InventoryDlgTest, DepletionControlsBelongToTheFirstPhaseAndFollowTheirSwitches) {
    // One state of the model plus the clicks made in the dialog, with the controls that must then
    // be open or shut. Controls a case does not list are not checked.
    struct Case {
        const char* what;
        int phase;
        int kappa;
        std::function<void(Steps&)> clicks;
        std::vector<int> enabled, disabled;
    };
    // With kappa on, the exponential switch swaps the two kappa boxes for the depletion half-life,
    // and a fixed source shuts the mean of draws. With kappa off, the fixed source and the mean of
    // draws stay open. In the second phase all six are shut, even with kappa on.
    const Case cases[] = {
        {"kappa relation",
         0,
         1,
         [](Steps&) {},
         {Dlg::IDC_FIXED_SOURCE, Dlg::IDC_MEAN_OF_DRAWS, Dlg::IDC_EXPONENTIAL, Dlg::IDC_KAPPA_C, Dlg::IDC_KAPPA_M},
         {Dlg::IDC_DEPLETION_HALF_LIFE}},
        {"exponential",
         0,
         1,
         [](Steps& s) { s.Click(Dlg::IDC_EXPONENTIAL); },
         {Dlg::IDC_FIXED_SOURCE, Dlg::IDC_MEAN_OF_DRAWS, Dlg::IDC_EXPONENTIAL, Dlg::IDC_DEPLETION_HALF_LIFE},
         {Dlg::IDC_KAPPA_C, Dlg::IDC_KAPPA_M}},
        {"fixed source",
         0,
         1,
         [](Steps& s) { s.Click(Dlg::IDC_FIXED_SOURCE); },
         {Dlg::IDC_FIXED_SOURCE, Dlg::IDC_EXPONENTIAL, Dlg::IDC_KAPPA_C},
         {Dlg::IDC_MEAN_OF_DRAWS}},
        {"no kappa",
         0,
         0,
         [](Steps&) {},
         {Dlg::IDC_FIXED_SOURCE, Dlg::IDC_MEAN_OF_DRAWS},
         {Dlg::IDC_EXPONENTIAL, Dlg::IDC_DEPLETION_HALF_LIFE, Dlg::IDC_KAPPA_C, Dlg::IDC_KAPPA_M}},
        {"another phase",
         1,
         1,
         [](Steps&) {},
         {},
         {Dlg::IDC_FIXED_SOURCE, Dlg::IDC_MEAN_OF_DRAWS, Dlg::IDC_EXPONENTIAL, Dlg::IDC_DEPLETION_HALF_LIFE,
          Dlg::IDC_KAPPA_C, Dlg::IDC_KAPPA_M}},
    };
    // The second phase, at index 1, is needed by the last case.
    m.AddPhase(3000, 1000, 400, 300, "East");
    ASSERT_EQ(m.m_phases[1].m_id, 1);
    // Phase and kappa are set anew for each case, and Cancel takes back what the clicks did to the
    // records, so no case depends on the one before it.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        m.m_currentPhase = c.phase;
        m.m_useKappa = c.kappa;
        ModalScript script;
        Steps& steps = script.Dialog(IDD_INVENTORY);
        // This only queues the clicks. They must come before the Do below, since the steps run in
        // the order they were added.
        c.clicks(steps);
        steps
            .Do([&](CDialog& d) {
                for (int id : c.enabled) EXPECT_TRUE(Enabled(d, id)) << id;
                for (int id : c.disabled) EXPECT_FALSE(Enabled(d, id)) << id;
            })
            .Select(Dlg::IDC_LIST, 2)  // not included: all of them off
            .Do([](CDialog& d) {
                for (int id :
                     {Dlg::IDC_FIXED_SOURCE, Dlg::IDC_MEAN_OF_DRAWS, Dlg::IDC_EXPONENTIAL, Dlg::IDC_DEPLETION_HALF_LIFE,
                      Dlg::IDC_KAPPA_C, Dlg::IDC_KAPPA_M, Dlg::IDC_ADD_BACKGROUND, Dlg::IDC_BACKGROUND, Dlg::IDC_NAME})
                    EXPECT_FALSE(Enabled(d, id)) << id;
            })
            .Cancel();
        Run(script);
    }
}

TEST_F(InventoryDlgTest, HalfLifeBoxesFollowTheDecayOptionsOfTheModel) {
    // The member pointer names the model's switch that belongs to the box, so one loop can set and
    // test all four pairs.
    struct Case {
        int box;
        bool CLandfillModel::*decay;
    };
    const Case cases[] = {{Dlg::IDC_AQUIFER_HALF_LIFE, &CLandfillModel::m_aquiferDecay},
                          {Dlg::IDC_UNSATURATED_HALF_LIFE, &CLandfillModel::m_unsaturatedDecay},
                          {Dlg::IDC_SATURATED_HALF_LIFE, &CLandfillModel::m_verticalDecay},
                          {Dlg::IDC_LINER_HALF_LIFE, &CLandfillModel::m_linerDecay}};
    for (const Case& c : cases) {
        for (bool on : {false, true}) {
            SCOPED_TRACE(testing::Message() << c.box << (on ? " on" : " off"));
            // All four are cleared first, so a box that opens can owe it only to its own switch
            // and not to one left on by an earlier case.
            m.m_aquiferDecay = m.m_unsaturatedDecay = m.m_verticalDecay = m.m_linerDecay = false;
            // The dot binds tighter than the .* operator, so this reads as m.*(c.decay).
            m.*c.decay = on;
            ModalScript script;
            script.Dialog(IDD_INVENTORY).Do([&](CDialog& d) { EXPECT_EQ(Enabled(d, c.box), on); }).Cancel();
            Run(script);
        }
    }
}

TEST_F(InventoryDlgTest, OnlyChangesOfTheComparedFieldsAskForTheJustification) {
    // before changes the model ahead of the dialog, edit queues the user's steps, and justified
    // tells whether OK must be followed by the justification list.
    struct Case {
        const char* what;
        std::function<void(CLandfillModel&)> before;
        std::function<void(Steps&)> edit;
        bool justified;
    };
    // Changes the model from inside the open dialog, for a value whose switch is off. Made before
    // DoModal, the change would already belong to the state the dialog starts from. The function
    // is captured by value because the step runs long after this lambda has returned.
    auto direct = [](std::function<void(CLandfillModel&)> change) {
        return [change](Steps& s) { s.Do([change](CDialog& d) { change(*static_cast<Dlg&>(d).m_model); }); };
    };
    auto none = [](CLandfillModel&) {};
    // Background and half-life come in pairs: the same change counts when the model or record uses
    // the value and is ignored when it does not. Kappa, depletion and hourly inflow are not
    // compared at all.
    const Case cases[] = {
        {"nothing", none, [](Steps&) {}, false},
        {"background switched on", none, [](Steps& s) { s.Click(Dlg::IDC_ADD_BACKGROUND); }, true},
        {"background value while it is not added", none,
         direct([](CLandfillModel& m) { m.m_contaminants[0].m_background.m_distribution.Parse("SINGLE(9)"); }), false},
        {"background value while it is added", [](CLandfillModel& m) { m.m_contaminants[0].m_addBackground = true; },
         [](Steps& s) { s.Type(Dlg::IDC_BACKGROUND, "SINGLE(9)"); }, true},
        {"aquifer half-life without aquifer decay", none,
         direct([](CLandfillModel& m) { m.m_contaminants[0].m_aquiferHalfLife.m_distribution.Parse("SINGLE(9)"); }),
         false},
        {"aquifer half-life with aquifer decay", [](CLandfillModel& m) { m.m_aquiferDecay = true; },
         [](Steps& s) { s.Type(Dlg::IDC_AQUIFER_HALF_LIFE, "SINGLE(9)"); }, true},
        {"a later row's liner half-life with liner decay", [](CLandfillModel& m) { m.m_linerDecay = true; },
         [](Steps& s) {
             // The edited row is left again before OK, so the comparison has to cover the stored
             // records and not just the row on display.
             s.Select(Dlg::IDC_LIST, 1).Type(Dlg::IDC_LINER_HALF_LIFE, "SINGLE(9)").Select(Dlg::IDC_LIST, 0);
         },
         true},
        {"kappa values and depletion switches", none,
         [](Steps& s) {
             // The kappa boxes are filled first because switching to exponential shuts them.
             s.SetText(Dlg::IDC_KAPPA_C, "0.5").SetText(Dlg::IDC_KAPPA_M, "-0.1").Click(Dlg::IDC_EXPONENTIAL);
         },
         false},
        {"hourly inflow", none, [](Steps& s) { s.Click(Dlg::IDC_HOURLY).Type(Dlg::IDC_HOURLY_INFLOW, "SINGLE(2)"); },
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // OK keeps the edits of a case in the model, so the next case needs a fresh start.
        SetUp();
        c.before(m);
        ModalScript script;
        Steps& steps = script.Dialog(IDD_INVENTORY);
        c.edit(steps);
        steps.Ok();
        if (c.justified)
            script.Dialog(IDD_JUSTIFICATION)
                .Do([](CDialog& d) {
                    CListBox& list = static_cast<CJustificationDlg&>(d).m_list;
                    // Row 0 is the phase's header and row 1 the single changed group. A failed
                    // ASSERT leaves only this lambda; the script then still presses OK.
                    ASSERT_EQ(list.GetCount(), 2);
                    CString row;
                    list.GetText(1, row);
                    EXPECT_EQ(row.str().rfind("T700033\t", 0), 0u) << row.str();
                })
                .Ok();
        EXPECT_EQ(Run(script), IDOK);
    }
}

// Follows one edit per row: the first two are stored when the selection moves on, the last one by
// OK.
TEST_F(InventoryDlgTest, MovingTheSelectionStoresTheRowLeftAndOkTheOneShown) {
    ModalScript script;
    script.Dialog(IDD_INVENTORY)
        .Click(Dlg::IDC_EXPONENTIAL)
        .SetText(Dlg::IDC_DEPLETION_HALF_LIFE, "25")
        .Select(Dlg::IDC_LIST, m_userRow)
        .Do([&](CDialog& d) {
            EXPECT_TRUE(Record(0).m_exponentialDepletion);
            // Already in the record while the dialog is open, before any OK.
            EXPECT_EQ(Record(0).m_depletionHalfLife, 25);
            EXPECT_TRUE(Enabled(d, Dlg::IDC_NAME)) << "a contaminant the user added may be renamed";
            // The user's row shows its own half-life; the 25 typed for row 0 has not been carried
            // over.
            EXPECT_EQ(Text(d, Dlg::IDC_DEPLETION_HALF_LIFE), "10");
        })
        .SetText(Dlg::IDC_NAME, "Marker")
        .Select(Dlg::IDC_LIST, 1)
        .Do([&](CDialog& d) {
            EXPECT_EQ(Record(m_userRow).m_name, "Marker");
            EXPECT_EQ(Row(d, m_userRow).find(std::to_string(m_userRow + 1) + ".\tMarker\t"), 0u) << Row(d, m_userRow);
            // Rewriting the text of the row just left must not move the selection away from the
            // new row.
            EXPECT_EQ(static_cast<Dlg&>(d).m_list.GetCurSel(), 1);
        })
        .SetText(Dlg::IDC_NAME, "Renamed")  // a database contaminant keeps its name, even typed over
        .Click(Dlg::IDC_ADD_BACKGROUND)
        .Ok();
    // Switching the background on for row 1 is a compared change, so OK brings up the
    // justification list.
    script.Dialog(IDD_JUSTIFICATION).Ok();
    // The steps above are only queued until Run, so this still reads the name as it was before the
    // dialog.
    const std::string name = Record(1).m_name;
    EXPECT_EQ(Run(script), IDOK);
    EXPECT_EQ(Record(1).m_name, name);
    EXPECT_TRUE(Record(1).m_addBackground);
}

// A value that fails to read stops the move: the selection goes back to row 0, and the typed text
// stays there to be corrected. After "30" the same move succeeds.
TEST_F(InventoryDlgTest, ANumberThatDoesNotReadKeepsTheSelectionWithItsRow) {
    ModalScript script;
    script.Dialog(IDD_INVENTORY)
        .Click(Dlg::IDC_EXPONENTIAL)
        .SetText(Dlg::IDC_DEPLETION_HALF_LIFE, "long")
        .Select(Dlg::IDC_LIST, 2)
        .Do([](CDialog& d) {
            EXPECT_EQ(static_cast<Dlg&>(d).m_list.GetCurSel(), 0);
            EXPECT_EQ(Text(d, Dlg::IDC_DEPLETION_HALF_LIFE), "long");
        })
        .SetText(Dlg::IDC_DEPLETION_HALF_LIFE, "30")
        .Select(Dlg::IDC_LIST, 2)
        .Do([&](CDialog& d) {
            EXPECT_EQ(static_cast<Dlg&>(d).m_list.GetCurSel(), 2);
            EXPECT_EQ(Record(0).m_depletionHalfLife, 30);
        })
        .Cancel();
    // Comes up during the first Select. One message is scripted, as the second Select must pass
    // without any.
    script.MessageBoxExactly("Please enter a number.");
    EXPECT_EQ(Run(script), IDCANCEL);
}

TEST_F(InventoryDlgTest, CancelRestoresEveryRecordAndLeavesThePhase) {
    // Full copies, taken before the dialog edits the records in place. The steps below store
    // changes in three different rows, so restoring just the selected one would not be enough.
    const std::vector<CContaminant> before = m.m_contaminants;
    const int count = m.m_contaminantCount;
    // The hourly switch clicked below belongs to the phase, not to a contaminant, so the phase
    // needs a copy of its own.
    const CPhase phase(Phase());
    ModalScript script;
    script.Dialog(IDD_INVENTORY)
        .Click(Dlg::IDC_EXPONENTIAL)
        .SetText(Dlg::IDC_DEPLETION_HALF_LIFE, "25")
        .Select(Dlg::IDC_LIST, 1)
        .Click(Dlg::IDC_ADD_BACKGROUND)
        .Type(Dlg::IDC_BACKGROUND, "SINGLE(4)")
        .Select(Dlg::IDC_LIST, m_userRow)
        .SetText(Dlg::IDC_NAME, "Marker")
        .Click(Dlg::IDC_HOURLY)
        .Select(Dlg::IDC_LIST, 0)
        .Do([&](CDialog&) { EXPECT_NE(m.m_contaminants, before) << "the records are edited in place"; })
        .Cancel();
    EXPECT_EQ(Run(script), IDCANCEL);
    EXPECT_EQ(m.m_contaminants, before);
    EXPECT_EQ(m.m_contaminantCount, count);
    EXPECT_TRUE(Phase().IsEqual(phase));
}

TEST_F(InventoryDlgTest, AModelWithoutContaminantsStoresOnlyThePhaseFields) {
    // The vector and the count describe the same list and have to be emptied together.
    m.m_contaminants.clear();
    m.m_contaminantCount = 0;
    // Three values stand in for the results of a run; the last check sees whether OK drops them.
    Phase().m_stats[SeriesId::EbsLeakage].m_series.resize(3);
    ModalScript script;
    script.Dialog(IDD_INVENTORY)
        .Do([](CDialog& d) {
            EXPECT_EQ(static_cast<Dlg&>(d).m_list.GetCount(), 0);
            EXPECT_EQ(Text(d, Dlg::IDC_COUNT), "T209007 0");
            // The hourly inflow box is shut here only because its switch is off. It opens after
            // the click below, since it needs no contaminant.
            for (int id : {Dlg::IDC_NAME, Dlg::IDC_ADD_BACKGROUND, Dlg::IDC_BACKGROUND, Dlg::IDC_UNSATURATED_HALF_LIFE,
                           Dlg::IDC_SATURATED_HALF_LIFE, Dlg::IDC_AQUIFER_HALF_LIFE, Dlg::IDC_LINER_HALF_LIFE,
                           Dlg::IDC_SOURCE, Dlg::IDC_FIXED_SOURCE, Dlg::IDC_EXPONENTIAL, Dlg::IDC_HOURLY_INFLOW})
                EXPECT_FALSE(Enabled(d, id)) << id;
        })
        .Click(Dlg::IDC_HOURLY)
        .Do([](CDialog& d) { EXPECT_TRUE(Enabled(d, Dlg::IDC_HOURLY_INFLOW)); })
        .Type(Dlg::IDC_HOURLY_INFLOW, "SINGLE(2)")
        .Ok();
    EXPECT_EQ(Run(script), IDOK);
    EXPECT_TRUE(Phase().m_hasHourlyInflow);
    EXPECT_EQ(Phase().m_hourlyInflow.GetText(), "SINGLE(2)");
    EXPECT_EQ(Phase().m_stats[SeriesId::EbsLeakage].m_series.size(), 3u) << "the results of the last run stay";
}

}  // namespace
