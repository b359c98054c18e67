// The unsaturated zone and vertical pathway dialogs: what they show, the enabling by the zone
// type and by the presence check, the groups their OK asks to justify, the write-back, wizard
// mode, and what their sub-dialogs leave behind on Cancel and on OK.
#include "app/PhaseLinkDialogs.h"
#include "dialogs/AquiferDlg.h"
#include "dialogs/DispersionDlg.h"
#include "dialogs/DistributionEdit.h"
#include "dialogs/JustificationDlg.h"
#include "dialogs/JustificationEditDlg.h"
#include "dialogs/RetardationDlg.h"
#include "dialogs/UnsaturatedZoneDlg.h"
#include "dialogs/VerticalPathwayDlg.h"
#include "model/DefaultJustifications.h"
#include "model/LandfillModel.h"
#include "resources/Resources.h"
#include "tests/dialogs/PathwayDialogFixture.h"
#include "tests/support/app/ShellFixture.h"
#include "tests/support/gui/ModalScript.h"

namespace {

using namespace pathway_test;

using Unsat = CUnsaturatedZoneDlg;
using Vertical = CVerticalPathwayDlg;
using Steps = ModalScript::DialogSteps;

// Sets up a model with two phases and one contaminant, then runs the dialogs directly on that
// model, so the tests read the outcome from m after DoModal returns. Both phases start with the
// same unsaturated zone, which makes a write to the wrong phase visible. Scripts must be complete
// before the dialog is run, since DoModal holds control until it closes.
class PathwayDlgTest : public PathwayDialogFixture {
protected:
    void SetUp() override {
        PathwayDialogFixture::SetUp();
        // A failed ASSERT in the base SetUp returns from that function alone, so this one has to
        // stop by itself before it uses a model that was not reset.
        if (HasFatalFailure()) return;
        m.AddPhase(3000, 1000, 400, 300, "East");
        // The tests index phases 0 and 1 directly, so the count is settled first.
        ASSERT_EQ(m.m_phases.size(), 2u);
        m.m_phases[0].m_name = "West";
        for (CPhase& p : m.m_phases) {
            CUnsaturatedZoneRecord& z = p.m_unsaturatedZone;
            z.m_layer.m_name = "Glacial till";
            z.m_layer.m_thickness = P("SINGLE(4)");
            z.m_layer.m_hydraulicConductivity = P("SINGLE(1e-08)");
            z.m_porosity = P("SINGLE(0.25)");
            // The order matters: flux limit, matrix porosity, fissure porosity. The first test
            // finds 1e-09, 0.05 and 0.01 in those boxes.
            z.m_fluxLimitParams.m_params = {P("SINGLE(1e-09)"), P("SINGLE(0.05)"), P("SINGLE(0.01)")};
            // Type 1 uses the single porosity; type 2 uses the three flux parameters instead.
            p.m_unsaturatedZoneType = 1;
        }
        m.m_contaminants.resize(1);
        // The id, not the position in the vector, is the key under which a phase stores its Kd, so
        // the tests look up 4.
        m.m_contaminants[0].m_id = 4;
        m.m_contaminants[0].m_name = "Chloride";
        m.m_contaminants[0].m_included = true;
        // With sorption on, the Retardation buttons are enabled; tests that need them disabled set
        // these flags themselves.
        m.m_unsaturatedNoSorption = m.m_verticalNoSorption = false;
        m.m_hasVerticalPathway = true;
        m.m_verticalPathway.m_name = "Sandstone";
        m.m_verticalPathway.m_thickness = P("SINGLE(12)");
        m.m_verticalPathway.m_porosity = P("SINGLE(0.15)");
    }

    template <class Dlg>
    INT_PTR Run(Dlg& dlg, ModalScript& script) {
        const INT_PTR result = dlg.DoModal();
        // Also fails when a scripted dialog was not reached, for instance an expected
        // justification list that OK did not open.
        EXPECT_TRUE(script.Finished()) << script.Report();
        return result;
    }
    // The defaults stand for the first phase outside the wizard, where the zone type may be
    // changed.
    INT_PTR RunUnsat(ModalScript& script, bool canChangeType = true, bool wizard = false) {
        Unsat dlg(&m, canChangeType, wizard);
        return Run(dlg, script);
    }
    INT_PTR RunVertical(ModalScript& script, bool wizard = false) {
        Vertical dlg(&m, wizard);
        return Run(dlg, script);
    }
};

// ---- unsaturated zone ----

TEST_F(PathwayDlgTest, UnsaturatedZoneShowsTheCurrentPhaseAndEnablesByZoneType) {
    m.m_currentPhase = 0;
    // Collects the enabled state of the four boxes that depend on the zone type, in the order
    // porosity, flux limit, matrix porosity, fissure porosity. Type 1 gives true, false, false,
    // false and type 2 the exact opposite.
    auto flux = [](CDialog& d) {
        return std::vector<bool>{Enabled(d, Unsat::IDC_POROSITY), Enabled(d, Unsat::IDC_FLUX_LIMIT),
                                 Enabled(d, Unsat::IDC_MATRIX_POROSITY), Enabled(d, Unsat::IDC_FISSURE_POROSITY)};
    };
    ModalScript script;
    script.Dialog(IDD_UNSATURATED_ZONE)
        .Do([&](CDialog& d) {
            EXPECT_EQ(d.GetWindowText().str(), "T214000");
            // Pairs each control with the text it must show: first captions as message ids, then
            // the values the fixture put into the current phase.
            const std::pair<int, const char*> texts[] = {{Unsat::IDC_NAME_GROUP, "T214001"},
                                                         {Unsat::IDC_TYPE_GROUP, "T214002"},
                                                         {Unsat::IDC_TYPE_1, "T214003"},
                                                         {Unsat::IDC_TYPE_2, "T214004"},
                                                         {Unsat::IDC_GEOMETRY_GROUP, "T214005"},
                                                         {Unsat::IDC_THICKNESS_LABEL, "T214006"},
                                                         {Unsat::IDC_POROSITY_LABEL, "T214007"},
                                                         {Unsat::IDC_HYDRAULICS_GROUP, "T214009"},
                                                         {Unsat::IDC_CONDUCTIVITY_LABEL, "T214010"},
                                                         {Unsat::IDC_MATRIX_POROSITY_LABEL, "T214011"},
                                                         {Unsat::IDC_FLUX_LIMIT_LABEL, "T214012"},
                                                         {Unsat::IDC_MATRIX_GROUP, "T214013"},
                                                         {Unsat::IDC_FISSURE_GROUP, "T214014"},
                                                         {Unsat::IDC_FISSURE_POROSITY_LABEL, "T214015"},
                                                         {Unsat::IDC_NOTE, "T212106"},
                                                         {Unsat::IDC_RETARDATION, "T202003"},
                                                         {Unsat::IDC_DISPERSION, "T202002"},
                                                         {IDOK, "T200001"},
                                                         {IDCANCEL, "T200002"},
                                                         {IDHELP, "T200003"},
                                                         {Unsat::IDC_NAME, "Glacial till"},
                                                         {Unsat::IDC_THICKNESS, "SINGLE(4)"},
                                                         {Unsat::IDC_FLUX_LIMIT, "SINGLE(1e-09)"},
                                                         {Unsat::IDC_MATRIX_POROSITY, "SINGLE(0.05)"},
                                                         {Unsat::IDC_FISSURE_POROSITY, "SINGLE(0.01)"}};
            for (const auto& [id, text] : texts) EXPECT_EQ(Text(d, id), text) << id;
            EXPECT_EQ(d.IsDlgButtonChecked(Unsat::IDC_TYPE_1), 1u);
            EXPECT_TRUE(Enabled(d, Unsat::IDC_TYPE_2));
            // The thickness is displayed here but cannot be edited.
            EXPECT_FALSE(Enabled(d, Unsat::IDC_THICKNESS));
            EXPECT_TRUE(Enabled(d, Unsat::IDC_RETARDATION));
            EXPECT_FALSE(Visible(d, Unsat::IDC_BACK));
            EXPECT_FALSE(Visible(d, Unsat::IDC_NEXT));
            EXPECT_EQ(flux(d), (std::vector<bool>{true, false, false, false}));
        })
        .Click(Unsat::IDC_TYPE_2)
        .Do([&](CDialog& d) {
            // Enabling follows the click at once, without waiting for OK; the next step goes back
            // to type 1 to check the other direction.
            EXPECT_EQ(flux(d), (std::vector<bool>{false, true, true, true}));
        })
        .Click(Unsat::IDC_TYPE_1)
        .Do([&](CDialog& d) {
            EXPECT_EQ(flux(d), (std::vector<bool>{true, false, false, false}));
        })
        .Cancel();
    EXPECT_EQ(RunUnsat(script), IDCANCEL);

    // The model's no-sorption flag disables the Retardation button, whatever the zone type.
    m.m_unsaturatedNoSorption = true;
    ModalScript again;
    again.Dialog(IDD_UNSATURATED_ZONE)
        .Do([](CDialog& d) { EXPECT_FALSE(Enabled(d, Unsat::IDC_RETARDATION)); })
        .Cancel();
    RunUnsat(again);
}

// The cases run on one model without a reset, so each OK builds on the ones before it, and the
// checks after the loop see the edits of all four rounds together.
TEST_F(PathwayDlgTest, UnsaturatedZoneOkAsksForTheChangedGroups) {
    struct Case {
        const char* what;
        std::function<void(Steps&)> edit;
        std::vector<std::string> rows;  // justification rows after the phase's header; none: not asked
    };
    // A name needs no reason. Porosity has a group of its own, while conductivity, zone type and
    // flux parameters share one, so changing the type and a flux value together still gives a
    // single row.
    const Case cases[] = {
        {"name only", [](Steps& s) { s.SetText(Unsat::IDC_NAME, "Boulder clay"); }, {}},
        {"porosity", [](Steps& s) { s.Type(Unsat::IDC_POROSITY, "SINGLE(0.3)"); }, {"T700034" + kDefault}},
        {"conductivity", [](Steps& s) { s.Type(Unsat::IDC_CONDUCTIVITY, "SINGLE(1e-07)"); }, {"T700035" + kDefault}},
        {"zone type and a flux parameter",
         [](Steps& s) { s.Click(Unsat::IDC_TYPE_2).Type(Unsat::IDC_FLUX_LIMIT, "SINGLE(2e-09)"); },
         {"T700035" + kDefault}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ModalScript script;
        Steps& s = script.Dialog(IDD_UNSATURATED_ZONE);
        c.edit(s);
        s.Ok();
        if (!c.rows.empty()) {
            // The list opens with the phase's name as a header, so a porosity change expects two
            // rows: "West", then the group with its default reason. The case itself is const,
            // hence the copy.
            std::vector<std::string> rows = c.rows;
            rows.insert(rows.begin(), "West");
            ExpectJustification(script, rows);
        }
        EXPECT_EQ(RunUnsat(script), IDOK);
    }
    const CPhase& west = m.m_phases[0];
    // The name was typed in the first round and has come through three later write-backs.
    EXPECT_EQ(west.m_unsaturatedZone.m_layer.m_name, "Boulder clay");
    EXPECT_EQ(west.m_unsaturatedZone.m_porosity, P("SINGLE(0.3)"));
    EXPECT_EQ(west.m_unsaturatedZone.m_layer.m_hydraulicConductivity, P("SINGLE(1e-07)"));
    EXPECT_EQ(west.m_unsaturatedZoneType, 2);
    EXPECT_EQ(west.m_unsaturatedZone.m_fluxLimitParams.m_params[0], P("SINGLE(2e-09)"));
    EXPECT_EQ(m.m_phases[1].m_unsaturatedZone.m_porosity, P("SINGLE(0.25)")) << "another phase";
}

TEST_F(PathwayDlgTest, ALaterPhaseFollowsTheFirstPhasesZoneType) {
    // The second phase still has type 1 stored, so the two phases disagree when the dialog opens.
    m.m_phases[0].m_unsaturatedZoneType = 2;
    m.m_currentPhase = 1;
    ModalScript script;
    script.Dialog(IDD_UNSATURATED_ZONE)
        .Do([](CDialog& d) {
            // The dialog shows the first phase's type rather than the one stored in the phase
            // being edited, and both type buttons are disabled.
            EXPECT_EQ(d.IsDlgButtonChecked(Unsat::IDC_TYPE_2), 1u);
            EXPECT_FALSE(Enabled(d, Unsat::IDC_TYPE_1));
            EXPECT_FALSE(Enabled(d, Unsat::IDC_TYPE_2));
            EXPECT_FALSE(Enabled(d, Unsat::IDC_POROSITY));
            EXPECT_TRUE(Enabled(d, Unsat::IDC_FLUX_LIMIT));
        })
        .Ok();
    // Nothing was typed, yet taking over type 2 changes the phase from 1 to 2, and that alone
    // makes OK ask for the group.
    ExpectJustification(script, {"East", "T700035" + kDefault});
    // False says the type cannot be changed from here, as for any phase after the first.
    EXPECT_EQ(RunUnsat(script, false), IDOK);
    EXPECT_EQ(m.m_phases[1].m_unsaturatedZoneType, 2);
    EXPECT_EQ(m.m_phases[1].m_unsaturatedZone.m_porosity, P("SINGLE(0.25)")) << "disabled, still written as it was";
}

TEST_F(PathwayDlgTest, UnsaturatedZoneSubDialogsWriteIntoTheCopy) {
    CPhase& west = m.m_phases[0];
    // Plants results in the phase, to show later that the write-back of the edited copy does not
    // replace them.
    west.m_stats[SeriesId::MaxHead].m_record.m_max = 7;
    west.m_stats[SeriesId::EbsLeakage].m_series.resize(3);
    const CPhase before = west;
    // Scripts the same edits for both endings, so the Cancel run and the OK run differ in the last
    // button alone.
    auto steps = [](ModalScript& script, bool ok) {
        // Both clicks belong to the outer dialog. The dialogs they open are scripted below in the
        // order they appear: dispersion with its justification and the reason's editor, then
        // retardation with its justification.
        Steps& s = script.Dialog(IDD_UNSATURATED_ZONE).Click(Unsat::IDC_DISPERSION).Click(Unsat::IDC_RETARDATION);
        script.Dialog(IDD_DISPERSION)
            .Do([](CDialog& d) { EXPECT_EQ(d.GetWindowText().str(), "T215000T215001"); })
            .Type(CDispersionDlg::IDC_FIRST, "SINGLE(0.4)")
            .Ok();
        // Row 0 is the "West" header, so row 1 is the first with a reason. Double-clicking it
        // opens the editor scripted next, and the OK here follows once that has closed.
        script.Dialog(IDD_JUSTIFICATION).DoubleClick(CJustificationDlg::IDC_LIST, 1).Ok();
        script.Dialog(IDD_JUSTIFICATION_EDIT).SetText(CJustificationEditDlg::IDC_TEXT, "Field estimate").Ok();
        script.Dialog(IDD_RETARDATION).Type(CRetardationDlg::IDC_KD, "SINGLE(0.2)").Ok();
        ExpectJustification(script, {"West", "T700024" + kDefault});
        // No justification follows the outer OK: the sub-dialogs have asked for their own groups,
        // and no box of the outer dialog was edited.
        if (ok)
            s.Ok();
        else
            s.Cancel();
    };
    {
        ModalScript script;
        steps(script, false);
        EXPECT_EQ(RunUnsat(script), IDCANCEL);
        // Although each sub-dialog was closed with OK, their edits lived in the outer dialog's
        // copy and went with it.
        EXPECT_TRUE(west.IsEqual(before));
        // The typed reason is part of that copy too, so the phase still has the default text.
        EXPECT_EQ(west.GetJustification(31, "")->m_text, "T700039");
    }
    ModalScript script;
    steps(script, true);
    EXPECT_EQ(RunUnsat(script), IDOK);
    EXPECT_EQ(west.m_unsaturatedZone.m_layer.m_dispersivity, P("SINGLE(0.4)"));
    // Keyed by the contaminant's id 4, as set in SetUp.
    EXPECT_EQ(west.m_unsaturatedKd.at(4), P("SINGLE(0.2)"));
    EXPECT_EQ(west.GetJustification(31, "")->m_text, "Field estimate");
    // Writing the whole copy back must spare the statistics: the maximum of 7 and the series of
    // three are still there.
    EXPECT_EQ(west.m_stats[SeriesId::MaxHead].m_record.m_max, 7) << "the results of the last run stay";
    EXPECT_EQ(west.m_stats[SeriesId::EbsLeakage].m_series.size(), 3u);
}

// Back and Next store the edits just as OK does, and tell the wizard where to go through the
// result of DoModal: 101 for back, 102 for next.
TEST_F(PathwayDlgTest, WizardModeShowsBackAndNextWhichApplyLikeOk) {
    struct Case {
        bool unsat;
        int button;
        INT_PTR result;
        int nameBox;
    };
    const Case cases[] = {{true, Unsat::IDC_BACK, 101, Unsat::IDC_NAME},
                          {true, Unsat::IDC_NEXT, 102, Unsat::IDC_NAME},
                          {false, Vertical::IDC_BACK, 101, Vertical::IDC_NAME},
                          {false, Vertical::IDC_NEXT, 102, Vertical::IDC_NAME}};
    int round = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(round);
        // A new name each round, "Name 1" to "Name 4", so a name left over from an earlier round
        // cannot pass for a write-back.
        const std::string name = "Name " + std::to_string(++round);
        ModalScript script;
        script.Dialog(c.unsat ? IDD_UNSATURATED_ZONE : IDD_VERTICAL_PATHWAY)
            .Do([](CDialog& d) {
                // In the wizard OK has a different caption from the T200001 it shows elsewhere.
                EXPECT_EQ(Text(d, IDOK), "T200006");
                // The shared ids serve both dialogs here, although the cases name the buttons
                // through each dialog's own class.
                EXPECT_EQ(Text(d, CInputDialogIds::IDC_BACK), "T200004");
                EXPECT_EQ(Text(d, CInputDialogIds::IDC_NEXT), "T200005");
                for (int id : {CInputDialogIds::IDC_NEXT, CInputDialogIds::IDC_BACK}) {
                    EXPECT_TRUE(Visible(d, id));
                    EXPECT_TRUE(Enabled(d, id));
                }
            })
            .SetText(c.nameBox, name)
            .Click(c.button);
        // A change of name alone asks for no justification, so each round needs just the one
        // scripted dialog.
        EXPECT_EQ(c.unsat ? RunUnsat(script, true, true) : RunVertical(script, true), c.result);
        EXPECT_EQ(c.unsat ? m.m_phases[0].m_unsaturatedZone.m_layer.m_name : m.m_verticalPathway.m_name, name);
    }
}

TEST_F(PathwayDlgTest, HelpOfBothDialogs) {
    // Clears the count, which the last check compares with an exact number.
    ResetHelpRequests();
    ModalScript script;
    script.Dialog(IDD_UNSATURATED_ZONE)
        .Click(IDHELP)
        .Do([](CDialog&) { EXPECT_EQ(LastHelpRequest().context, 3010u); })
        .Help(Unsat::IDC_NAME)
        .Cancel();
    script.Dialog(IDD_VERTICAL_PATHWAY)
        .Help(Vertical::IDC_NAME)
        .Do([](CDialog&) { EXPECT_EQ(LastHelpRequest().context, 3020u); })
        .Click(IDHELP)
        .Cancel();
    // One script covers both dialogs, so they are run directly: the fixture's Run would check that
    // the script is finished after the first, while the second is still waiting.
    Unsat unsat(&m, true, false);
    unsat.DoModal();
    Vertical vertical(&m, false);
    vertical.DoModal();
    EXPECT_TRUE(script.Finished()) << script.Report();
    // Two requests from each dialog, one by the Help button and one for the name box, make four.
    EXPECT_EQ(LastHelpRequest().count, 4);
}

// ---- vertical pathway ----

TEST_F(PathwayDlgTest, VerticalPathwayEnablingFollowsThePresenceAndTheSorptionSwitch) {
    // Returns the states in a fixed order with retardation last, which is why the expected vector
    // for the no-sorption case ends in false.
    auto enabled = [](CDialog& d) {
        std::vector<bool> e;
        for (int id : {Vertical::IDC_NAME, Vertical::IDC_THICKNESS, Vertical::IDC_POROSITY, Vertical::IDC_DISPERSION,
                       Vertical::IDC_RETARDATION})
            e.push_back(Enabled(d, id));
        return e;
    };
    const std::vector<bool> all(5, true), none(5, false), noRetardation{true, true, true, true, false};
    ModalScript script;
    script.Dialog(IDD_VERTICAL_PATHWAY)
        .Do([&](CDialog& d) {
            EXPECT_EQ(d.GetWindowText().str(), "T213000");
            const std::pair<int, const char*> texts[] = {
                {Vertical::IDC_PRESENT, "T213001"},          {Vertical::IDC_NAME_GROUP, "T213002"},
                {Vertical::IDC_PROPERTIES_GROUP, "T213003"}, {Vertical::IDC_THICKNESS_LABEL, "T213004"},
                {Vertical::IDC_POROSITY_LABEL, "T213005"},   {Vertical::IDC_DISPERSION, "T202002"},
                {Vertical::IDC_RETARDATION, "T202003"},      {Vertical::IDC_NAME, "Sandstone"},
                {Vertical::IDC_THICKNESS, "SINGLE(12)"},     {Vertical::IDC_POROSITY, "SINGLE(0.15)"}};
            for (const auto& [id, text] : texts) EXPECT_EQ(Text(d, id), text) << id;
            EXPECT_EQ(d.IsDlgButtonChecked(Vertical::IDC_PRESENT), 1u);
            EXPECT_EQ(enabled(d), all);
            EXPECT_FALSE(Visible(d, Vertical::IDC_BACK));
        })
        .Click(Vertical::IDC_PRESENT)
        .Do([&](CDialog& d) { EXPECT_EQ(enabled(d), none); })
        .Cancel();
    EXPECT_EQ(RunVertical(script), IDCANCEL);
    // The box was unchecked before Cancel, so the model's flag must still be set.
    EXPECT_TRUE(m.m_hasVerticalPathway);

    // With the layer present but sorption off, the other four controls stay enabled and
    // retardation alone is disabled.
    m.m_verticalNoSorption = true;
    ModalScript again;
    again.Dialog(IDD_VERTICAL_PATHWAY).Do([&](CDialog& d) { EXPECT_EQ(enabled(d), noRetardation); }).Cancel();
    RunVertical(again);
}

TEST_F(PathwayDlgTest, VerticalPathwayOkWritesBackThenAsksForItsGroup) {
    struct Case {
        const char* what;
        std::function<void(Steps&)> edit;
        bool asked;
    };
    // As above, the model is not reset between cases. The name asks for nothing, while a new
    // thickness or switching the pathway off asks for the same group, the latter without any box
    // being typed into.
    const Case cases[] = {
        {"name only", [](Steps& s) { s.SetText(Vertical::IDC_NAME, "Mudstone"); }, false},
        {"thickness", [](Steps& s) { s.Type(Vertical::IDC_THICKNESS, "SINGLE(20)"); }, true},
        {"switched off", [](Steps& s) { s.Click(Vertical::IDC_PRESENT); }, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ModalScript script;
        Steps& s = script.Dialog(IDD_VERTICAL_PATHWAY);
        c.edit(s);
        s.Ok();
        if (c.asked)
            script.Dialog(IDD_JUSTIFICATION)
                .Do([](CDialog& d) {
                    // There is no phase name above the row, as the pathway belongs to the model
                    // and not to a phase.
                    EXPECT_EQ(JustificationRows(d), (std::vector<std::string>{"T700003" + kDefault}));
                })
                .Ok();
        EXPECT_EQ(RunVertical(script), IDOK);
    }
    EXPECT_FALSE(m.m_hasVerticalPathway);
    EXPECT_EQ(m.m_verticalPathway.m_name, "Mudstone") << "switching off keeps the layer";
    // The thickness from the second round is still stored after the third round switched the
    // pathway off.
    EXPECT_EQ(m.m_verticalPathway.m_thickness, P("SINGLE(20)"));
    EXPECT_EQ(m.m_verticalPathway.m_porosity, P("SINGLE(0.15)"));
}

TEST_F(PathwayDlgTest, VerticalPathwayCancelKeepsOnlyWhatTheSubDialogsWroteToTheLiveModel) {
    // The whole layer is copied, so the final comparison covers more than the boxes this test
    // types into.
    const CPathwayLayer before = m.m_verticalPathway;
    ModalScript script;
    // Retardation is opened first here, so its dialogs come first in the script below.
    script.Dialog(IDD_VERTICAL_PATHWAY).Click(Vertical::IDC_RETARDATION).Click(Vertical::IDC_DISPERSION).Cancel();
    script.Dialog(IDD_RETARDATION)
        .Do([](CDialog& d) { EXPECT_EQ(d.GetWindowText().str(), "T217000T215002"); })
        .Type(CRetardationDlg::IDC_KD, "SINGLE(0.9)")
        .Type(CRetardationDlg::IDC_BULK_DENSITY, "SINGLE(2.1)")
        .Ok();
    // Without a phase header the first row with a reason is row 0, where the unsaturated zone's
    // list needed row 1.
    script.Dialog(IDD_JUSTIFICATION).DoubleClick(CJustificationDlg::IDC_LIST, 0).Ok();
    script.Dialog(IDD_JUSTIFICATION_EDIT).SetText(CJustificationEditDlg::IDC_TEXT, "Core samples").Ok();
    script.Dialog(IDD_DISPERSION).Type(CDispersionDlg::IDC_FIRST, "SINGLE(1.5)").Ok();
    ExpectJustification(script, {"T700005" + kDefault});
    EXPECT_EQ(RunVertical(script), IDCANCEL);
    // The layer is edited in the dialog's copy, so Cancel discards what the sub-dialogs changed in
    // it, even after their own OK.
    EXPECT_EQ(m.m_verticalPathway, before);
    // The Kd belongs to the contaminant and the reason to the model. Both are written directly by
    // the sub-dialog's OK and therefore outlast the outer Cancel, unlike those of the unsaturated
    // zone, which are kept in the phase's copy.
    EXPECT_EQ(m.m_contaminants[0].m_saturatedKd, P("SINGLE(0.9)"));
    EXPECT_EQ(m.GetJustification(4, "")->m_text, "Core samples");
}

// ---- the phase view's links ----

TEST_F(PathwayDlgTest, PhaseViewLinksOpenTheirDialogsOutsideTheWizard) {
    struct Case {
        PhaseLink link;
        int phase;
        UINT dialog;
        // Read for the unsaturated zone alone; the other dialogs have no zone type, so the value
        // there has no effect.
        bool typeChangeable;
        int nameBox;
    };
    // The unsaturated zone is opened for both phases, because its type may be changed in phase 0
    // and not in phase 1. The pathway and the aquifer are stored in the model, so one phase each
    // is enough.
    const Case cases[] = {{PhaseLink::UnsaturatedZone, 0, IDD_UNSATURATED_ZONE, true, Unsat::IDC_NAME},
                          {PhaseLink::UnsaturatedZone, 1, IDD_UNSATURATED_ZONE, false, Unsat::IDC_NAME},
                          {PhaseLink::VerticalPathway, 1, IDD_VERTICAL_PATHWAY, false, Vertical::IDC_NAME},
                          {PhaseLink::Aquifer, 0, IDD_AQUIFER, false, CAquiferDlg::IDC_NAME}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "link " << static_cast<int>(c.link) << ", phase " << c.phase);
        // The link takes its phase from the model's current one, so this has to be set before the
        // dialog is run.
        m.m_currentPhase = c.phase;
        ModalScript script;
        script.Dialog(c.dialog)
            .Do([&](CDialog& d) {
                // A hidden Next button and the plain OK caption show that the link did not open
                // the dialog in wizard mode.
                EXPECT_FALSE(Visible(d, CInputDialogIds::IDC_NEXT));
                EXPECT_EQ(Text(d, IDOK), "T200001");
                if (c.dialog == IDD_UNSATURATED_ZONE) {
                    EXPECT_EQ(Enabled(d, Unsat::IDC_TYPE_1), c.typeChangeable);
                }
            })
            .SetText(c.nameBox, "Edited")
            .Ok();
        // Just the name is edited and both phases have zone type 1, so OK has no group to ask
        // about and no justification list is scripted.
        EXPECT_EQ(RunComponentDialog(c.link, m), IDOK);
        EXPECT_TRUE(script.Finished()) << script.Report();
    }
    // Checks phase 1, the later of the two edited, which proves that the link reached a phase
    // other than the first.
    EXPECT_EQ(m.m_phases[1].m_unsaturatedZone.m_layer.m_name, "Edited");
    EXPECT_EQ(m.m_verticalPathway.m_name, "Edited");
    EXPECT_EQ(m.m_aquifer.m_name, "Edited");
}

}  // namespace
