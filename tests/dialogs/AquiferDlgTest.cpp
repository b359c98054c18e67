// The aquifer dialog: what it shows for the model and its phases, the enabling by its two
// checks, the groups its OK asks to justify, the write-back of the aquifer and of every phase's
// pathway, wizard mode, and Cancel after the sub-dialogs wrote into its copy.
#include "dialogs/AquiferDlg.h"
#include "dialogs/DispersionDlg.h"
#include "dialogs/DistributionEdit.h"
#include "dialogs/JustificationDlg.h"
#include "dialogs/JustificationEditDlg.h"
#include "dialogs/RetardationDlg.h"
#include "model/DefaultJustifications.h"
#include "model/LandfillModel.h"
#include "model/Phase.h"
#include "resources/Resources.h"
#include "tests/dialogs/PathwayDialogFixture.h"
#include "tests/support/app/ShellFixture.h"
#include "tests/support/gui/ModalScript.h"

namespace {

using namespace pathway_test;

using Dlg = CAquiferDlg;
using Steps = ModalScript::DialogSteps;

// Gives each test a model with two phases, West and East, whose aquifer and pathway values all
// differ, so a box tied to the wrong field or the wrong phase shows up as a wrong number. Tests
// change m first where they need another start, then script the dialogs and call Run.
class AquiferDlgTest : public PathwayDialogFixture {
protected:
    void SetUp() override {
        PathwayDialogFixture::SetUp();
        // A failed ASSERT in the base SetUp returns only from that function, so without this check
        // the code below would go on with a half-built model.
        if (HasFatalFailure()) return;
        m.AddPhase(3000, 1000, 400, 300, "East");
        // The lines below index both phases, so a wrong count has to stop the setup here.
        ASSERT_EQ(m.m_phases.size(), 2u);
        m.m_phases[0].m_name = "West";
        CAquiferRecord& a = m.m_aquifer;
        a.m_name = "Chalk";
        a.m_thickness = P("SINGLE(30)");
        a.m_porosity = P("SINGLE(0.2)");
        a.m_hydraulicConductivity = P("SINGLE(1e-05)");
        a.m_hydraulicGradient = P("SINGLE(0.01)");
        a.m_mixingZoneThickness = P("SINGLE(5)");
        a.m_relativeVerticalDispersivity = P("SINGLE(0.1)");
        a.m_darcyFlux = P("SINGLE(1e-07)");
        // Both checks start off, so the first click on either in a test turns it on.
        a.m_calculateMixingZone = false;
        a.m_useDarcyFlux = false;
        m.m_aquiferNoSorption = false;
        m.m_phases[0].m_aquiferPathLength = P("SINGLE(500)");
        m.m_phases[0].m_aquiferPathWidth = P("SINGLE(100)");
        m.m_phases[1].m_aquiferPathLength = P("SINGLE(800)");
        m.m_phases[1].m_aquiferPathWidth = P("SINGLE(150)");
    }

    // Runs the dialog on the live model; the script must be used up.
    INT_PTR Run(ModalScript& script, bool wizard = false) {
        // The dialog gets the fixture's own model, so after Run the tests read m to see what was
        // written back and what was not.
        Dlg dlg(&m, wizard);
        const INT_PTR result = dlg.DoModal();
        EXPECT_TRUE(script.Finished()) << script.Report();
        return result;
    }
};

TEST_F(AquiferDlgTest, ShowsTheAquiferAndTheFirstPhasesPathway) {
    ModalScript script;
    script.Dialog(IDD_AQUIFER)
        .Do([](CDialog& d) {
            // The tab control is a member of the concrete dialog, out of reach through CDialog.
            Dlg& a = static_cast<Dlg&>(d);
            EXPECT_EQ(d.GetWindowText().str(), "T202000");
            const std::pair<int, const char*> texts[] = {{Dlg::IDC_UNIT_GROUP, "T202001"},
                                                         {Dlg::IDC_DISPERSION, "T202002"},
                                                         {Dlg::IDC_RETARDATION, "T202003"},
                                                         {Dlg::IDC_GEOMETRY_GROUP, "T202004"},
                                                         {Dlg::IDC_LENGTH_LABEL, "T202005"},
                                                         {Dlg::IDC_WIDTH_LABEL, "T202006"},
                                                         {Dlg::IDC_MIXING_THICKNESS_LABEL, "T202007"},
                                                         {Dlg::IDC_CALCULATE_MIXING, "T202008"},
                                                         {Dlg::IDC_VERTICAL_DISPERSIVITY_LABEL, "T202009"},
                                                         {Dlg::IDC_HYDRAULICS_GROUP, "T202010"},
                                                         {Dlg::IDC_CONDUCTIVITY_LABEL, "T202011"},
                                                         {Dlg::IDC_GRADIENT_LABEL, "T202012"},
                                                         {Dlg::IDC_POROSITY_LABEL, "T202013"},
                                                         {Dlg::IDC_THICKNESS_LABEL, "T202014"},
                                                         {Dlg::IDC_USE_DARCY_FLUX, "T202016"},
                                                         {IDOK, "T200001"},
                                                         {IDCANCEL, "T200002"},
                                                         {IDHELP, "T200003"},
                                                         {Dlg::IDC_NAME, "Chalk"},
                                                         {Dlg::IDC_THICKNESS, "SINGLE(30)"},
                                                         {Dlg::IDC_POROSITY, "SINGLE(0.2)"},
                                                         {Dlg::IDC_LENGTH, "SINGLE(500)"},
                                                         {Dlg::IDC_WIDTH, "SINGLE(100)"},
                                                         {Dlg::IDC_DARCY_FLUX, "SINGLE(1e-07)"}};
            // The control's id is added to the message because all the texts share this one line.
            for (const auto& [id, text] : texts) EXPECT_EQ(Text(d, id), text) << id;
            ASSERT_EQ(a.m_tabs.GetItemCount(), 2);
            EXPECT_EQ(a.m_tabs.GetItemText(0).str(), "West");
            EXPECT_EQ(a.m_tabs.GetItemText(1).str(), "East");
            EXPECT_EQ(a.m_tabs.GetCurSel(), 0);
            // The path length is shown but cannot be edited, here and again after the tab change;
            // the tests that edit a pathway type into the width.
            EXPECT_FALSE(Enabled(d, Dlg::IDC_LENGTH));
            EXPECT_TRUE(Enabled(d, Dlg::IDC_RETARDATION));
            EXPECT_FALSE(Visible(d, Dlg::IDC_BACK));
            EXPECT_FALSE(Visible(d, Dlg::IDC_NEXT));
        })
        .Select(Dlg::IDC_TABS, 1)
        .Do([](CDialog& d) {
            // The two pathway boxes serve every phase: choosing East's tab replaces 500 and 100
            // with 800 and 150.
            EXPECT_EQ(Text(d, Dlg::IDC_LENGTH), "SINGLE(800)");
            EXPECT_EQ(Text(d, Dlg::IDC_WIDTH), "SINGLE(150)");
            EXPECT_FALSE(Enabled(d, Dlg::IDC_LENGTH));
        })
        .Cancel();
    EXPECT_EQ(Run(script), IDCANCEL);
}

TEST_F(AquiferDlgTest, TheChecksEnableTheirBoxes) {
    struct Enabling {
        bool thickness, mixingThickness, verticalDispersivity, conductivity, gradient, darcyFlux;
        // The defaulted comparison lets one EXPECT_EQ cover all six boxes.
        bool operator==(const Enabling&) const = default;
    };
    auto enabling = [](CDialog& d) {
        // The values fill the struct by position, so their order must follow the order of its
        // fields.
        return Enabling{Enabled(d, Dlg::IDC_THICKNESS),
                        Enabled(d, Dlg::IDC_MIXING_THICKNESS),
                        Enabled(d, Dlg::IDC_VERTICAL_DISPERSIVITY),
                        Enabled(d, Dlg::IDC_CONDUCTIVITY),
                        Enabled(d, Dlg::IDC_GRADIENT),
                        Enabled(d, Dlg::IDC_DARCY_FLUX)};
    };
    // With both checks off, the mixing thickness, conductivity and gradient can be edited; with
    // both on, the thickness, vertical dispersivity and Darcy flux can. The two sets have no box
    // in common, so clicking both checks flips all six.
    const Enabling bothOff{false, true, false, true, true, false}, bothOn{true, false, true, false, false, true};
    // Starting from each state covers the enabling when the dialog opens as well as the enabling
    // after a click, in both directions.
    for (bool on : {false, true}) {
        SCOPED_TRACE(on ? "both checks on" : "both checks off");
        // Cancel leaves the model as it was, so each pass sets its own starting checks.
        m.m_aquifer.m_calculateMixingZone = on;
        m.m_aquifer.m_useDarcyFlux = on;
        ModalScript script;
        script.Dialog(IDD_AQUIFER)
            .Do([&](CDialog& d) { EXPECT_EQ(enabling(d), on ? bothOn : bothOff); })
            .Click(Dlg::IDC_CALCULATE_MIXING)
            .Click(Dlg::IDC_USE_DARCY_FLUX)
            .Do([&](CDialog& d) { EXPECT_EQ(enabling(d), on ? bothOff : bothOn); })
            .Cancel();
        EXPECT_EQ(Run(script), IDCANCEL);
    }
}

TEST_F(AquiferDlgTest, OkAsksForTheChangedGroupsAndWritesBack) {
    // One edit of the open dialog, the rows the justification list must then show, and a look at
    // the model after OK.
    struct Case {
        const char* what;
        std::function<void(Steps&)> edit;
        std::vector<std::string> justification;  // empty: none asked for
        std::function<void(const CLandfillModel&)> check;
    };
    // A row is the group's text followed by the fixture's default text. The whole list is
    // compared, so geometry has to come before hydraulics.
    const std::string geometry = "T700000" + kDefault, hydraulics = "T700001" + kDefault;
    // The cases share one model and each OK stays in it, so their order matters. The conductivity
    // and mixing thickness are typed while both checks are still off; the later cases turn the
    // checks on, which disables those boxes. A case also has to change a value from what the
    // earlier ones left.
    const Case cases[] = {
        {"porosity and conductivity",
         [](Steps& s) { s.Type(Dlg::IDC_POROSITY, "SINGLE(0.3)").Type(Dlg::IDC_CONDUCTIVITY, "SINGLE(2e-05)"); },
         {geometry, hydraulics},
         [](const CLandfillModel& model) {
             EXPECT_EQ(model.m_aquifer.m_porosity, P("SINGLE(0.3)"));
             EXPECT_EQ(model.m_aquifer.m_hydraulicConductivity, P("SINGLE(2e-05)"));
         }},
        {"name only, and an invalid value kept as typed",
         [](Steps& s) { s.SetText(Dlg::IDC_NAME, "Greensand").Type(Dlg::IDC_MIXING_THICKNESS, "UNIFORM(9,1)"); },
         {geometry},
         [](const CLandfillModel& model) {
             EXPECT_EQ(model.m_aquifer.m_name, "Greensand");
             // The bounds of UNIFORM(9,1) are reversed, yet OK accepts it; the raw text is
             // compared because it has to survive unchanged.
             EXPECT_EQ(model.m_aquifer.m_mixingZoneThickness.GetText(), "UNIFORM(9,1)");
         }},
        {"mixing-zone check only",
         [](Steps& s) { s.Click(Dlg::IDC_CALCULATE_MIXING); },
         {},
         [](const CLandfillModel& model) { EXPECT_TRUE(model.m_aquifer.m_calculateMixingZone); }},
        {"second phase's width",
         [](Steps& s) { s.Select(Dlg::IDC_TABS, 1).Type(Dlg::IDC_WIDTH, "SINGLE(175)"); },
         {geometry},
         [](const CLandfillModel& model) {
             EXPECT_EQ(model.m_phases[1].m_aquiferPathWidth, P("SINGLE(175)"));
             // West's width must still be 100, which shows that the edit went to the selected
             // tab's phase alone.
             EXPECT_EQ(model.m_phases[0].m_aquiferPathWidth, P("SINGLE(100)"));
         }},
        {"Darcy flux check only",
         [](Steps& s) { s.Click(Dlg::IDC_USE_DARCY_FLUX); },
         {hydraulics},
         [](const CLandfillModel& model) { EXPECT_TRUE(model.m_aquifer.m_useDarcyFlux); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ModalScript script;
        Steps& s = script.Dialog(IDD_AQUIFER);
        c.edit(s);
        s.Ok();
        // The justification dialog opens after the aquifer's OK, so it is scripted second. For an
        // empty list none is scripted: the mixing-zone check changes the model without a question,
        // while the Darcy flux check does ask.
        if (!c.justification.empty())
            script.Dialog(IDD_JUSTIFICATION)
                .Do([&](CDialog& d) { EXPECT_EQ(JustificationRows(d), c.justification); })
                .Ok();
        EXPECT_EQ(Run(script), IDOK);
        c.check(m);
    }
}

TEST_F(AquiferDlgTest, WizardModeShowsBackAndNextWhichApplyLikeOk) {
    // The second pass runs on the model the first one changed, so each button types its own
    // gradient. Typing 0.02 again would change nothing and leave no group to justify.
    for (int button : {Dlg::IDC_BACK, Dlg::IDC_NEXT}) {
        ModalScript script;
        script.Dialog(IDD_AQUIFER)
            .Do([](CDialog& d) {
                // In wizard mode the OK button carries another text than the T200001 it has
                // otherwise.
                EXPECT_EQ(Text(d, IDOK), "T200006");
                EXPECT_EQ(Text(d, Dlg::IDC_BACK), "T200004");
                EXPECT_EQ(Text(d, Dlg::IDC_NEXT), "T200005");
                for (int id : {Dlg::IDC_BACK, Dlg::IDC_NEXT}) {
                    EXPECT_TRUE(Visible(d, id));
                    EXPECT_TRUE(Enabled(d, id));
                }
            })
            .Type(Dlg::IDC_GRADIENT, button == Dlg::IDC_BACK ? "SINGLE(0.02)" : "SINGLE(0.03)")
            .Click(button);
        script.Dialog(IDD_JUSTIFICATION).Ok();
        // Back and Next end the dialog with 101 and 102 instead of IDOK, so the caller can tell
        // which way to go, yet the gradient is written back in both cases.
        EXPECT_EQ(Run(script, true), button == Dlg::IDC_BACK ? 101 : 102);
        EXPECT_EQ(m.m_aquifer.m_hydraulicGradient, P(button == Dlg::IDC_BACK ? "SINGLE(0.02)" : "SINGLE(0.03)"));
    }
}

TEST_F(AquiferDlgTest, CancelDropsTheCopyButNotWhatTheSubDialogsWroteToTheLiveModel) {
    // The retardation dialog needs an included contaminant to show and write to.
    m.m_contaminants.resize(1);
    m.m_contaminants[0].m_id = 4;
    m.m_contaminants[0].m_name = "Chloride";
    m.m_contaminants[0].m_included = true;
    m.m_aquifer.m_longitudinalDispersivity = P("SINGLE(10)");
    // Copies, not references: they have to keep the state from before the run for the comparisons
    // below.
    const CAquiferRecord before = m.m_aquifer;
    const CPhase east = m.m_phases[1];
    ModalScript script;
    script.Dialog(IDD_AQUIFER)
        .Type(Dlg::IDC_POROSITY, "SINGLE(0.4)")
        .Select(Dlg::IDC_TABS, 1)
        .Type(Dlg::IDC_WIDTH, "SINGLE(10)")
        .Click(Dlg::IDC_DISPERSION)
        .Click(Dlg::IDC_RETARDATION)
        .Cancel();
    // The entries follow the order in which the dialogs open. The dispersion click brings up the
    // dispersion dialog, its justification list and, by the double click, the text editor; only
    // then does the retardation click bring up the last two.
    script.Dialog(IDD_DISPERSION).Type(CDispersionDlg::IDC_FIRST, "SINGLE(20)").Ok();
    script.Dialog(IDD_JUSTIFICATION).DoubleClick(CJustificationDlg::IDC_LIST, 0).Ok();
    script.Dialog(IDD_JUSTIFICATION_EDIT).SetText(CJustificationEditDlg::IDC_TEXT, "Tracer test").Ok();
    script.Dialog(IDD_RETARDATION)
        .Type(CRetardationDlg::IDC_KD, "SINGLE(0.7)")
        .Type(CRetardationDlg::IDC_BULK_DENSITY, "SINGLE(1.9)")
        .Ok();
    script.Dialog(IDD_JUSTIFICATION).Ok();
    EXPECT_EQ(Run(script), IDCANCEL);
    // The porosity of 0.4 and the 20 typed in the dispersion dialog were both in the aquifer
    // dialog's copy, so Cancel drops them together.
    EXPECT_EQ(m.m_aquifer, before);
    // East's width is still 150, not the 10 typed on its tab.
    EXPECT_TRUE(m.m_phases[1].IsEqual(east));
    // The text and the Kd below were written to the live model when their own dialogs closed with
    // OK, so the outer Cancel does not take them back.
    EXPECT_EQ(m.GetJustification(2, "")->m_text, "Tracer test");
    EXPECT_EQ(m.m_contaminants[0].m_aquiferKd, P("SINGLE(0.7)"));
}

TEST_F(AquiferDlgTest, SubDialogChangesArriveWithOk) {
    // Without sorption the retardation button is disabled, while dispersion stays available.
    m.m_aquiferNoSorption = true;
    ModalScript script;
    script.Dialog(IDD_AQUIFER)
        .Do([](CDialog& d) {
            EXPECT_FALSE(Enabled(d, Dlg::IDC_RETARDATION));
            EXPECT_TRUE(Enabled(d, Dlg::IDC_DISPERSION));
        })
        .Click(Dlg::IDC_DISPERSION)
        .Ok();
    // The second box has to be visible before the script types into it.
    script.Dialog(IDD_DISPERSION)
        .Do([](CDialog& d) { EXPECT_TRUE(d.GetDlgItem(CDispersionDlg::IDC_SECOND)->IsWindowVisible()); })
        .Type(CDispersionDlg::IDC_SECOND, "SINGLE(3)")
        .Ok();
    script.Dialog(IDD_JUSTIFICATION).Ok();  // the dispersion group; the aquifer's own are unchanged
    EXPECT_EQ(Run(script), IDOK);
    // The counterpart of the Cancel test: the sub-dialog's 3 went into the copy, and the outer OK
    // carries it to the model although nothing was typed in the aquifer dialog itself.
    EXPECT_EQ(m.m_aquifer.m_transverseDispersivity, P("SINGLE(3)"));
}

TEST_F(AquiferDlgTest, AModelWithOnePhaseHasOneTab) {
    m.m_phases.resize(1);
    // The count is stored apart from the vector, so the two have to be lowered together to keep
    // the model consistent.
    m.m_phaseCount = 1;
    ModalScript script;
    script.Dialog(IDD_AQUIFER)
        .Do([](CDialog& d) { EXPECT_EQ(static_cast<Dlg&>(d).m_tabs.GetItemCount(), 1); })
        .Type(Dlg::IDC_WIDTH, "SINGLE(120)")
        .Ok();
    // A changed width has to be justified with a single phase too.
    script.Dialog(IDD_JUSTIFICATION).Ok();
    EXPECT_EQ(Run(script), IDOK);
    EXPECT_EQ(m.m_phases[0].m_aquiferPathWidth, P("SINGLE(120)"));
}

TEST_F(AquiferDlgTest, HelpButtonAndF1) {
    // Requests are recorded outside the dialog and would carry over from earlier tests; the count
    // below is right only from a fresh start.
    ResetHelpRequests();
    ModalScript script;
    script.Dialog(IDD_AQUIFER).Click(IDHELP).Help(Dlg::IDC_POROSITY).Cancel();
    EXPECT_EQ(Run(script), IDCANCEL);
    EXPECT_EQ(LastHelpRequest().context, 3030u);
    // Only the last request's context is kept, so the count is what shows that the button and F1
    // each made one.
    EXPECT_EQ(LastHelpRequest().count, 2);
}

}  // namespace
