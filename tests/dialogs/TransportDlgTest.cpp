// The dispersion and retardation dialogs of the transport pathways: what each mode or context
// shows, where OK writes and which justification it asks for, the contaminant list with its
// rows and enabling, and what Cancel leaves behind.
#include "dialogs/DispersionDlg.h"
#include "dialogs/DistributionEdit.h"
#include "dialogs/JustificationDlg.h"
#include "dialogs/RetardationDlg.h"
#include "model/AquiferRecord.h"
#include "model/DefaultJustifications.h"
#include "model/LandfillModel.h"
#include "model/Phase.h"
#include "resources/Resources.h"
#include "tests/dialogs/PathwayDialogFixture.h"
#include "tests/support/app/ShellFixture.h"
#include "tests/support/gui/ListClicks.h"
#include "tests/support/gui/ModalScript.h"

namespace {

using namespace pathway_test;

using Steps = ModalScript::DialogSteps;
using Ret = CRetardationDlg;

// Fixture for both dialogs. SetUp puts three known contaminants into the model m, and Run drives
// one modal dialog by script. Most tests hand the dialog a copy of a phase, layer or aquifer
// record, so that what OK wrote to the copy can be told apart from what changed in m.
class TransportDlgTest : public PathwayDialogFixture {
protected:
    void SetUp() override {
        PathwayDialogFixture::SetUp();
        // A fatal failure in the base SetUp only leaves that function, so without this return the
        // code below would go on with a half-built model.
        if (HasFatalFailure()) return;
        m.m_contaminants.clear();
        // The ids 7, 3 and 12 are neither in order nor equal to the rows 0, 1 and 2. A lookup by
        // row where the id is meant therefore shows up: the map entry at(7) has to hold the values
        // of row 0.
        Add(7, "Cadmium", true);
        Add(3, "Tetrachloroethene and its breakdown products", false);
        Add(12, "Ammonium", true);
        m.m_contaminants[0].m_aquiferKd = P("SINGLE(2)");
        // Ammonium starts with the factor chosen in the aquifer. Its row then shows T217006 in
        // place of a Kd, and one click on the check switches it back to a direct Kd.
        m.m_contaminants[2].m_aquiferOrganic = true;
        m.m_contaminants[0].m_saturatedKd = P("UNIFORM(1,3)");
        // The count is a field of its own beside the vector, so a test that changes the list has
        // to set both.
        m.m_contaminantCount = 3;
        m.m_linerNoSorption = m.m_unsaturatedNoSorption = m.m_verticalNoSorption = m.m_aquiferNoSorption = false;
    }
    // Fields not given here keep the defaults of CContaminant. The list test relies on that for
    // row 1, whose Kd must read like a default CParameter.
    void Add(int id, const char* name, bool included) {
        CContaminant c;
        c.m_id = id;
        c.m_name = name;
        c.m_included = included;
        m.m_contaminants.push_back(c);
    }
    // Runs the dialog with the script's steps; the script must be used up.
    template <class Dlg>
    INT_PTR Run(Dlg& dlg, ModalScript& script) {
        // DoModal returns only when the scripted steps have closed the dialog, so the whole
        // script, with any justification dialog that follows OK, must be queued before Run is
        // called. A step left over afterwards means that an expected dialog did not come up.
        const INT_PTR result = dlg.DoModal();
        EXPECT_TRUE(script.Finished()) << script.Report();
        return result;
    }
};

// ---- dispersion ----

TEST_F(TransportDlgTest, DispersionShowsOneRowOrTheAquifersTwoAndJustifiesItsOwnGroup) {
    CPhase copy = m.m_phases[0];
    CPathwayLayer layer = m.m_verticalPathway;
    CAquiferRecord aquifer = m.m_aquifer;
    // A reference into the phase copy: the dialog gets the phase and the address of a parameter
    // inside it, and the check after the loop reads the value OK wrote there.
    CParameter& unsat = copy.m_unsaturatedZone.m_layer.m_dispersivity;
    unsat = P("SINGLE(0.5)");
    layer.m_dispersivity = P("SINGLE(1)");
    aquifer.m_longitudinalDispersivity = P("SINGLE(10)");
    aquifer.m_transverseDispersivity = P("SINGLE(1)");
    struct Case {
        // A factory rather than a dialog, because each case opens two dialogs, one left unchanged
        // and one edited. The captures are by reference, so both work on the same targets.
        std::function<std::unique_ptr<CDispersionDlg>()> make;
        const char* title;
        bool twoRows;
        // The texts the justification dialog must ask with. The phase case expects the name of the
        // phase ahead of its group, the other two expect the group alone.
        std::vector<std::string> justification;
    };
    const Case cases[] = {
        {[&] { return std::make_unique<CDispersionDlg>(&m, &copy, &unsat, nullptr); },
         "T215000T215001",
         false,
         {copy.m_name, "T700036" + kDefault}},
        {[&] { return std::make_unique<CDispersionDlg>(&m, &layer.m_dispersivity, nullptr); },
         "T215000T215002",
         false,
         {"T700005" + kDefault}},
        {[&] {
             // Two parameter pointers select the two-row mode; the cases above pass one. All three
             // use the same dialog resource, so the rows shown depend on the constructor.
             return std::make_unique<CDispersionDlg>(&m, &aquifer.m_longitudinalDispersivity,
                                                     &aquifer.m_transverseDispersivity, nullptr);
         },
         "T215000T215003",
         true,
         {"T700002" + kDefault}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title);
        // Taken anew for each case and compared after both of its runs, so a write to the model's
        // own phase is reported under the case that made it.
        const CPhase livePhase = m.m_phases[0];
        {
            // Unchanged: no justification.
            ModalScript script;
            // No justification is queued after OK, so this run is expected to end with the one
            // dialog.
            script.Dialog(IDD_DISPERSION)
                .Do([&](CDialog& d) {
                    EXPECT_EQ(d.GetWindowText().str(), c.title);
                    EXPECT_EQ(Text(d, CDispersionDlg::IDC_FIRST_LABEL), "T215004");
                    EXPECT_EQ(Text(d, IDOK), "T200001");
                    EXPECT_EQ(Text(d, IDCANCEL), "T200002");
                    EXPECT_EQ(Text(d, IDHELP), "T200003");
                    EXPECT_EQ(Visible(d, CDispersionDlg::IDC_SECOND), c.twoRows);
                    EXPECT_EQ(Visible(d, CDispersionDlg::IDC_SECOND_LABEL), c.twoRows);
                    if (c.twoRows) {
                        EXPECT_EQ(Text(d, CDispersionDlg::IDC_SECOND_LABEL), "T215005");
                        EXPECT_EQ(Text(d, CDispersionDlg::IDC_SECOND), "SINGLE(1)");
                    }
                })
                .Ok();
            auto dlg = c.make();
            EXPECT_EQ(Run(*dlg, script), IDOK);
        }
        // Changed, and in the aquifer only the second row changed: its group is asked for.
        ModalScript script;
        // Kept as a reference because the step in the middle depends on the case. In the aquifer
        // the first row stays at 10 while the second goes from 1 to 2, so a dialog that compared
        // only its first row would miss the change and the queued justification would be left
        // over.
        Steps& s = script.Dialog(IDD_DISPERSION);
        if (c.twoRows)
            s.Type(CDispersionDlg::IDC_SECOND, "SINGLE(2)");
        else
            s.Type(CDispersionDlg::IDC_FIRST, "SINGLE(7)");
        s.Ok();
        ExpectJustification(script, c.justification);
        auto dlg = c.make();
        EXPECT_EQ(Run(*dlg, script), IDOK);
        EXPECT_TRUE(m.m_phases[0].IsEqual(livePhase)) << "the live phase is not the dialog's";
    }
    // Read after all three cases: the phase copy went from 0.5 to 7, the layer from 1 to 7, and in
    // the aquifer only the transverse value moved, from 1 to 2.
    EXPECT_EQ(unsat, P("SINGLE(7)"));
    EXPECT_EQ(layer.m_dispersivity, P("SINGLE(7)"));
    EXPECT_EQ(aquifer.m_longitudinalDispersivity, P("SINGLE(10)"));
    EXPECT_EQ(aquifer.m_transverseDispersivity, P("SINGLE(2)"));
    // Rests on the fixture leaving the vertical pathway's dispersivity at its default; the 1 and
    // the 7 were given to the copy alone.
    EXPECT_EQ(m.m_verticalPathway.m_dispersivity, CPathwayLayer().m_dispersivity) << "only the copy was given";
}

TEST_F(TransportDlgTest, DispersionCancelKeepsTheTargetAndAnInvalidValueIsWrittenOnOk) {
    // Plain locals are enough, as the dialog writes through the pointers it is given. Both halves
    // share them, so the second half starts from 10 only because Cancel left the value alone.
    CParameter first = P("SINGLE(10)"), second = P("SINGLE(1)");
    {
        ModalScript script;
        script.Dialog(IDD_DISPERSION).Type(CDispersionDlg::IDC_FIRST, "SINGLE(3)").Cancel();
        CDispersionDlg dlg(&m, &first, &second, nullptr);
        EXPECT_EQ(Run(dlg, script), IDCANCEL);
        EXPECT_EQ(first, P("SINGLE(10)"));
    }
    ModalScript script;
    // The bounds are reversed, 5 above 2, so the box marks the text invalid while it is being
    // edited. OK still closes the dialog, and since the value differs from 10 the justification is
    // asked for as with a valid change.
    script.Dialog(IDD_DISPERSION)
        .Type(CDispersionDlg::IDC_FIRST, "UNIFORM(5,2)")
        .Do([](CDialog& d) { EXPECT_FALSE(static_cast<CDispersionDlg&>(d).m_firstBox.m_valid); })
        .Ok();
    ExpectJustification(script, {"T700002" + kDefault});
    CDispersionDlg dlg(&m, &first, &second, nullptr);
    EXPECT_EQ(Run(dlg, script), IDOK);
    // Comparing the text shows that the bounds were stored as typed, neither swapped nor put back
    // to the old value.
    EXPECT_EQ(first.GetText(), "UNIFORM(5,2)");
    EXPECT_FALSE(first.IsValid());
}

TEST_F(TransportDlgTest, HelpOfBothDialogs) {
    CParameter value;
    CAquiferRecord aquifer;
    // The help requests are recorded outside the fixture, so requests from before this point would
    // otherwise add to the count checked at the end.
    ResetHelpRequests();
    // One script serves both dialogs, in the order in which they are opened below. Run cannot be
    // used here: it would find the retardation steps still waiting when the first dialog closes.
    ModalScript script;
    script.Dialog(IDD_DISPERSION)
        .Click(IDHELP)
        .Do([](CDialog&) { EXPECT_EQ(LastHelpRequest().context, 3013u); })
        .Help(CDispersionDlg::IDC_FIRST)
        .Cancel();
    script.Dialog(IDD_RETARDATION)
        .Help(Ret::IDC_LIST)
        .Do([](CDialog&) { EXPECT_EQ(LastHelpRequest().context, 3012u); })
        .Click(IDHELP)
        .Cancel();
    CDispersionDlg dispersion(&m, &value, nullptr);
    dispersion.DoModal();
    CRetardationDlg retardation(&m, &aquifer, nullptr);
    retardation.DoModal();
    EXPECT_TRUE(script.Finished()) << script.Report();
    // Two requests from each dialog, one by its Help button and one by the help of a single
    // control. The context is checked after the button in the first dialog and after the control
    // in the second.
    EXPECT_EQ(LastHelpRequest().count, 4);
    EXPECT_EQ(LastHelpRequest().command, static_cast<UINT>(HELP_CONTEXT));
}

// ---- retardation ----

TEST_F(TransportDlgTest, RetardationListsEveryContaminantWithItsStateAndKd) {
    CAquiferRecord aquifer = m.m_aquifer;
    aquifer.m_sorptionFactor = P("SINGLE(0.01)");
    aquifer.m_bulkDensity = P("SINGLE(1.8)");
    ModalScript script;
    script.Dialog(IDD_RETARDATION)
        .Do([&](CDialog& d) {
            Ret& r = static_cast<Ret&>(d);
            EXPECT_EQ(d.GetWindowText().str(), "T217000T215003");
            // Row 1 was given no Kd, so the expected text is taken from a default parameter
            // instead of being spelled out here.
            const std::string defaultKd = CParameter().GetText();
            // Each row is name, state and Kd, parted by tabs. The long name is cut to its first 35
            // characters, "Tetrachloroethene and its breakdown", in the list only; the name box
            // shows it in full, as the click test checks.
            EXPECT_EQ(ListRows(r.m_list), (std::vector<std::string>{
                                              "Cadmium\tT209020\tSINGLE(2)",
                                              "Tetrachloroethene and its breakdown\tT209021\t" + defaultKd,
                                              "Ammonium\tT209020\tT217006",
                                          }));
            // Opening the dialog selects row 0 and loads its values into the boxes, without any
            // click.
            EXPECT_EQ(r.m_list.GetCurSel(), 0);
            EXPECT_EQ(Text(d, Ret::IDC_NAME), "Cadmium");
            EXPECT_EQ(Text(d, Ret::IDC_KD), "SINGLE(2)");
            EXPECT_EQ(Text(d, Ret::IDC_FACTOR), "SINGLE(0.01)");
            EXPECT_EQ(Text(d, Ret::IDC_BULK_DENSITY), "SINGLE(1.8)");
            const std::pair<int, const char*> labels[] = {{Ret::IDC_FACTOR_LABEL, "T217001"},
                                                          {Ret::IDC_USE_FACTOR, "T217002"},
                                                          {Ret::IDC_KD_LABEL, "T217003"},
                                                          {Ret::IDC_COEFFICIENT_LABEL, "T217004"},
                                                          {Ret::IDC_BULK_DENSITY_LABEL, "T217005"},
                                                          {IDOK, "T200001"},
                                                          {IDCANCEL, "T200002"},
                                                          {IDHELP, "T200003"}};
            for (const auto& [id, text] : labels) EXPECT_EQ(Text(d, id), text) << id;
        })
        .Cancel();
    CRetardationDlg dlg(&m, &aquifer, nullptr);
    EXPECT_EQ(Run(dlg, script), IDCANCEL);
}

// The check is enabled for a contaminant that is in the run. The Kd needs the check off, the
// coefficient and the factor need it on, so Kd and coefficient are not open together. The factor
// follows the selected row although it is one value for the whole layer.
TEST_F(TransportDlgTest, RetardationEnablingFollowsTheRowAndTheCheck) {
    CPhase copy = m.m_phases[0];
    struct Expected {
        bool check, kd, coefficient, factor;
    };
    auto expect = [](Expected e) {
        // Captures e by value because the step runs inside DoModal, long after expect has
        // returned; a reference to the parameter would dangle by then.
        return [e](CDialog& d) {
            EXPECT_EQ(Enabled(d, Ret::IDC_USE_FACTOR), e.check);
            EXPECT_EQ(Enabled(d, Ret::IDC_KD), e.kd);
            EXPECT_EQ(Enabled(d, Ret::IDC_COEFFICIENT), e.coefficient);
            EXPECT_EQ(Enabled(d, Ret::IDC_FACTOR), e.factor);
            // The bulk density belongs to the layer and not to a contaminant, so it stays open
            // even on a row that is not in the run.
            EXPECT_TRUE(Enabled(d, Ret::IDC_BULK_DENSITY));
        };
    };
    ModalScript script;
    script.Dialog(IDD_RETARDATION)
        .Do(expect({true, true, false, false}))
        .Click(Ret::IDC_USE_FACTOR)
        .Do(expect({true, false, true, true}))
        .Select(Ret::IDC_LIST, 1)  // not in the run
        .Do(expect({false, false, false, false}))
        .Do([](CDialog& d) {
            EXPECT_FALSE(Enabled(d, Ret::IDC_NAME));
            // Row 0 must show its new choice in the list while row 1 is selected: its Kd text has
            // given way to T217006. Rewriting that text must not take the selection away from row
            // 1.
            EXPECT_EQ(ListRows(static_cast<Ret&>(d).m_list)[0], "Cadmium\tT209020\tT217006");
            EXPECT_EQ(static_cast<Ret&>(d).m_list.GetCurSel(), 1);
        })
        .Select(Ret::IDC_LIST, 0)
        .Do(expect({true, false, true, true}))
        .Do([](CDialog& d) {
            EXPECT_TRUE(Enabled(d, Ret::IDC_NAME));
            // The check set before leaving row 0 is back although nothing was written yet, so the
            // dialog keeps the edits of each row until OK or Cancel.
            EXPECT_EQ(d.IsDlgButtonChecked(Ret::IDC_USE_FACTOR), 1u);
        })
        .Cancel();
    CRetardationDlg dlg(&m, &copy, Ret::kUnsaturatedZone, nullptr);
    EXPECT_EQ(Run(dlg, script), IDCANCEL);
}

TEST_F(TransportDlgTest, RetardationClickSelectsAndLoadsTheRowAsTheKeyboardDoes) {
    CPhase copy = m.m_phases[0];
    // The controls whose content or enabling depends on the selected row. The bulk density is left
    // out because it is the same for every row.
    const std::vector<int> ids = {Ret::IDC_NAME, Ret::IDC_USE_FACTOR, Ret::IDC_KD, Ret::IDC_COEFFICIENT,
                                  Ret::IDC_FACTOR};
    ModalScript script;
    script.Dialog(IDD_RETARDATION)
        .Do([&](CDialog& d) {
            CListBox& list = static_cast<Ret&>(d).m_list;
            ClickRow(d, Ret::IDC_LIST, 2);
            EXPECT_EQ(list.GetCurSel(), 2);
            EXPECT_EQ(Text(d, Ret::IDC_NAME), "Ammonium");
            EXPECT_TRUE(Enabled(d, Ret::IDC_NAME));
            // Snapshot of row 2 as loaded by the click. The keys then go up to row 1 and down
            // again, so that the boxes are really loaded anew before they are compared with it.
            const auto clicked = ControlState(d, ids);
            PressKey(d, Ret::IDC_LIST, Qt::Key_Up);
            EXPECT_EQ(list.GetCurSel(), 1);
            EXPECT_EQ(Text(d, Ret::IDC_NAME), m.m_contaminants[1].m_name);
            PressKey(d, Ret::IDC_LIST, Qt::Key_Down);
            EXPECT_EQ(ControlState(d, ids), clicked);
            ClickRow(d, Ret::IDC_LIST, 0);
            EXPECT_EQ(list.GetCurSel(), 0);
            EXPECT_EQ(Text(d, Ret::IDC_NAME), "Cadmium");
        })
        .Cancel();
    CRetardationDlg dlg(&m, &copy, Ret::kUnsaturatedZone, nullptr);
    EXPECT_EQ(Run(dlg, script), IDCANCEL);
}

TEST_F(TransportDlgTest, RetardationOkWritesEachContextsPlaces) {
    // Row 0 (Cadmium, id 7): a new coefficient and the factor chosen; row 2 (Ammonium, id 12):
    // its choice switched back to a direct Kd with a new value.
    auto edit = [](Steps& s) {
        s.Click(Ret::IDC_USE_FACTOR)
            .Type(Ret::IDC_COEFFICIENT, "SINGLE(40)")
            .Select(Ret::IDC_LIST, 2)
            .Click(Ret::IDC_USE_FACTOR)
            .Type(Ret::IDC_KD, "SINGLE(0.3)")
            .Type(Ret::IDC_BULK_DENSITY, "SINGLE(1.6)")
            .Ok();
    };
    // The contexts keep these values in different places; gathering them in one shape lets a
    // single set of expectations serve all four.
    struct Written {
        CParameter kd7, kd12, coefficient7;
        bool factor7, factor12;
        size_t entries;  // of the coefficient map
        CParameter bulkDensity;
    };
    struct Case {
        const char* what;
        std::function<std::unique_ptr<Ret>()> make;
        std::function<Written()> written;
        std::vector<std::string> justification;
    };
    // A copy for each of the two phase contexts, so that what one case writes cannot satisfy the
    // checks of the other.
    CPhase unsat = m.m_phases[0], liner = m.m_phases[0];
    liner.m_liner.m_linerType = 1;
    // The script clicks the check of row 2 once and expects it off afterwards, so id 12 must start
    // with the factor chosen in each context: here for the two phases, below for the vertical
    // pathway, and in SetUp for the aquifer.
    unsat.m_unsaturatedZone.m_useSorptionFactor[12] = true;
    liner.m_linerKdFromOrganicCarbon[12] = true;
    CPathwayLayer layer = m.m_verticalPathway;
    CAquiferRecord aquifer = m.m_aquifer;
    m.m_contaminants[2].m_verticalOrganic = true;
    // The maps are keyed by contaminant id. at() throws where OK left no entry, so a missing id
    // fails the test instead of being read as a default value.
    auto fromLayer = [](const CPathwayLayer& l, const ParameterMap& kd, const SwitchMap& choice) {
        return Written{kd.at(7),       kd.at(12),     l.m_sorptionCoefficients.at(7),
                       choice.at(7),   choice.at(12), l.m_sorptionCoefficients.size(),
                       l.m_bulkDensity};
    };
    const Case cases[] = {
        {"unsaturated zone",
         [&] { return std::make_unique<Ret>(&m, &unsat, Ret::kUnsaturatedZone, nullptr); },
         [&] {
             return fromLayer(unsat.m_unsaturatedZone.m_layer, unsat.m_unsaturatedKd,
                              unsat.m_unsaturatedZone.m_useSorptionFactor);
         },
         {unsat.m_name, "T700024" + kDefault}},
        {"liner",
         [&] { return std::make_unique<Ret>(&m, &liner, Ret::kLiner, nullptr); },
         [&] { return fromLayer(liner.m_liner.m_mineralLayers[0], liner.m_linerKd, liner.m_linerKdFromOrganicCarbon); },
         {liner.m_name, "T700025" + kDefault}},
        {"vertical pathway",
         [&] { return std::make_unique<Ret>(&m, &layer, nullptr); },
         [&] {
             // Here the Kd and the choice are written to the model's own contaminants, and only
             // the coefficients and the bulk density go to the layer copy. In the phase contexts
             // all of them are in the copy.
             const auto& c = m.m_contaminants;
             return Written{c[0].m_saturatedKd,     c[2].m_saturatedKd,     layer.m_sorptionCoefficients.at(7),
                            c[0].m_verticalOrganic, c[2].m_verticalOrganic, layer.m_sorptionCoefficients.size(),
                            layer.m_bulkDensity};
         },
         {"T700026" + kDefault}},
        {"aquifer",
         [&] { return std::make_unique<Ret>(&m, &aquifer, nullptr); },
         [&] {
             // The same split as for the vertical pathway but with contaminant fields of its own,
             // so the two cases do not disturb each other although both change m.
             const auto& c = m.m_contaminants;
             return Written{c[0].m_aquiferKd,      c[2].m_aquiferKd,      aquifer.m_sorptionCoefficients.at(7),
                            c[0].m_aquiferOrganic, c[2].m_aquiferOrganic, aquifer.m_sorptionCoefficients.size(),
                            aquifer.m_bulkDensity};
         },
         {"T700027" + kDefault}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const CPhase livePhase = m.m_phases[0];
        ModalScript script;
        edit(script.Dialog(IDD_RETARDATION));
        ExpectJustification(script, c.justification);
        auto dlg = c.make();
        EXPECT_EQ(Run(*dlg, script), IDOK);
        // Collected only after OK, since the lambdas read the targets at the moment they are
        // called.
        const Written w = c.written();
        EXPECT_TRUE(w.factor7);
        EXPECT_FALSE(w.factor12);
        EXPECT_EQ(w.coefficient7, P("SINGLE(40)"));
        EXPECT_EQ(w.kd12, P("SINGLE(0.3)"));
        EXPECT_EQ(w.bulkDensity, P("SINGLE(1.6)"));
        // Ids 7, 3 and 12: row 1 was neither selected nor edited and still gets its entry, so OK
        // goes through the whole list and not just the changed rows.
        EXPECT_EQ(w.entries, 3u) << "every contaminant has an entry after OK";
        EXPECT_TRUE(m.m_phases[0].IsEqual(livePhase));
    }
    // Row 0 now uses the factor, which shuts its Kd box but does not drop the value: the 2 from
    // SetUp is still there if the choice is switched back.
    EXPECT_EQ(m.m_contaminants[0].m_aquiferKd, P("SINGLE(2)")) << "untouched Kd stays";
}

TEST_F(TransportDlgTest, RetardationCancelWritesNothingAndLeavesNoEntries) {
    CPhase copy = m.m_phases[0];
    // The maps start empty to show whether opening the dialog or typing adds entries. With a
    // standard map, merely reading through operator[] would insert one.
    copy.m_unsaturatedKd.clear();
    copy.m_unsaturatedZone.m_useSorptionFactor.clear();
    copy.m_unsaturatedZone.m_layer.m_sorptionCoefficients.clear();
    const CPhase before = copy;
    ModalScript script;
    script.Dialog(IDD_RETARDATION).Type(Ret::IDC_KD, "SINGLE(9)").Cancel();
    CRetardationDlg dlg(&m, &copy, Ret::kUnsaturatedZone, nullptr);
    EXPECT_EQ(Run(dlg, script), IDCANCEL);
    EXPECT_TRUE(copy.IsEqual(before));
    // Checked apart from IsEqual, so the test does not depend on whether that comparison tells a
    // default entry from a missing one.
    EXPECT_TRUE(copy.m_unsaturatedKd.empty());
    EXPECT_TRUE(copy.m_unsaturatedZone.m_layer.m_sorptionCoefficients.empty());
}

TEST_F(TransportDlgTest, AFactorAboveOneShowsInvalidAndIsStored) {
    CAquiferRecord aquifer = m.m_aquifer;
    m.m_contaminants[0].m_aquiferOrganic = true;  // the first row enables the factor
    ModalScript script;
    // With 1.5 the box turns invalid, yet OK closes the dialog and stores the text, just as the
    // dispersion dialog does with reversed bounds. The new factor alone is enough to have the
    // justification asked for.
    script.Dialog(IDD_RETARDATION)
        .Type(Ret::IDC_FACTOR, "SINGLE(1.5)")
        .Do([](CDialog& d) { EXPECT_FALSE(static_cast<Ret&>(d).m_factorBox.m_valid); })
        .Ok();
    ExpectJustification(script, {"T700027" + kDefault});
    CRetardationDlg dlg(&m, &aquifer, nullptr);
    EXPECT_EQ(Run(dlg, script), IDOK);
    EXPECT_EQ(aquifer.m_sorptionFactor.GetText(), "SINGLE(1.5)");
}

TEST_F(TransportDlgTest, InTheAquiferContextTheKdReachesTheLiveContaminantAtOnce) {
    // The aquifer dialog's copy is dropped, the live contaminant keeps what the sub-dialog wrote.
    CAquiferRecord copy = m.m_aquifer;
    ModalScript script;
    script.Dialog(IDD_RETARDATION).Type(Ret::IDC_KD, "SINGLE(5)").Ok();
    ExpectJustification(script, {"T700027" + kDefault});
    CRetardationDlg dlg(&m, &copy, nullptr);
    EXPECT_EQ(Run(dlg, script), IDOK);
    // The dialog was given only the copy of the aquifer, but it reaches the contaminants through
    // the model pointer. Dropping the copy therefore does not undo this 5.
    EXPECT_EQ(m.m_contaminants[0].m_aquiferKd, P("SINGLE(5)"));
    // The coefficient entries went to the copy. count() is used because operator[] would create
    // the very entry that must not be there.
    EXPECT_EQ(m.m_aquifer.m_sorptionCoefficients.count(7), 0u);
}

TEST_F(TransportDlgTest, WithoutContaminantsOnlyTheLayerValuesAreWritten) {
    m.m_contaminants.clear();
    // Cleared together with the vector, so that the two do not disagree about how many rows there
    // are.
    m.m_contaminantCount = 0;
    CPathwayLayer layer;
    ModalScript script;
    script.Dialog(IDD_RETARDATION)
        .Do([](CDialog& d) {
            EXPECT_EQ(static_cast<Ret&>(d).m_list.GetCount(), 0);
            // With no row to load, the boxes are blank. That differs from a contaminant without a
            // Kd of its own, which shows the text of a default parameter.
            EXPECT_EQ(Text(d, Ret::IDC_NAME), "");
            EXPECT_EQ(Text(d, Ret::IDC_KD), "");
            EXPECT_FALSE(Enabled(d, Ret::IDC_USE_FACTOR));
        })
        .Type(Ret::IDC_BULK_DENSITY, "SINGLE(2)")
        .Ok();
    // The bulk density is the only change here, and it is enough to have the group of the vertical
    // pathway asked for.
    ExpectJustification(script, {"T700026" + kDefault});
    CRetardationDlg dlg(&m, &layer, nullptr);
    EXPECT_EQ(Run(dlg, script), IDOK);
    EXPECT_EQ(layer.m_bulkDensity, P("SINGLE(2)"));
    // Entries are made for each listed contaminant, so an empty list adds none, while the layer's
    // own value is still written.
    EXPECT_TRUE(layer.m_sorptionCoefficients.empty());
}

}  // namespace
