// The leachate drainage dialog and the liner's drainage layer dialog: what they show of the
// record, the labels and enabling of each state, the slope conversions, the groups an OK asks
// to justify, Cancel, the wizard buttons and a box without a number.
#include <QLineEdit>
#include <QStyle>
#include <QStyleOptionFrame>
#include <cmath>

#include "dialogs/DrainageDlg.h"
#include "model/Phase.h"
#include "platform/DataExchange.h"
#include "tests/dialogs/BarrierDialogFixture.h"

namespace {

using Form = CDrainageForm;
namespace G = JustificationGroups;

// A designed piped drainage with every shown value set.
void DesignedDrainage(CDrainageRecord& r) {
    // The head is calculated here, so the kind, slope and pipe controls are live. With it false,
    // the dialog enables only the managed head and the check box itself.
    r.m_calculateHead = true;
    r.m_drainageKind = CDrainageRecord::kPiped;
    // The fraction is deliberate: the slope box shows 40 and OK stores 40. A test that must start
    // from a record which OK leaves unchanged has to set 40 first.
    r.m_firstSlope = 40.7;
    r.m_secondSlope = 100;
    r.m_drainSpacing = 30;
    r.m_drainFailureProbability = 0.1;
    // Half of the diameter the dialog shows: 0.15 here appears as 0.3, and a typed 0.5 is stored
    // as 0.25.
    r.m_pipeValue1 = 0.15;
    r.m_pipeValue2 = 1.5;
    r.m_layout = 1;
    r.m_drainOption = 1;
    // This value and m_resultantSlope have no control in the dialog. They get distinct numbers so
    // that a test can see them come through an OK unchanged.
    r.m_drainValue = 175;
    r.m_resultantSlope = 3;
    // A failing ASSERT in this void helper leaves only the helper. The failure is recorded, but
    // the caller goes on with a record that is filled in part.
    ASSERT_TRUE(r.m_pipeParam1.m_distribution.Parse("SINGLE(0.001)"));
    ASSERT_TRUE(r.m_pipeParam2.m_distribution.Parse("UNIFORM(0.001, 0.01)"));
    ASSERT_TRUE(r.m_managedHead.m_distribution.Parse("SINGLE(1)"));
}

// Builds the whole text of an angle label from degrees already rounded to two decimals:
// Angle("1.43") gives "(1.43 T210012)".
std::string Angle(const char* degrees) { return std::string("(") + degrees + " T210012)"; }

// Fills both drainage records of the live phase with the same values before each test, so a test
// states only what differs. The leachate dialog is run directly on that phase, and its results are
// read back from Live().
class DrainageDlgTest : public BarrierDialogTest {
protected:
    void SetUp() override {
        BarrierDialogTest::SetUp();
        DesignedDrainage(Live().m_drainage);
        DesignedDrainage(Live().m_linerDrainage);
        // Set against the helper's true, so that the layer dialog's tests can tell whether an OK
        // leaves this flag alone.
        Live().m_linerDrainage.m_calculateHead = false;
    }

    // Runs the leachate dialog on the live phase with the steps; returns its result.
    INT_PTR RunDrainage(const std::function<void(ModalScript&, ModalScript::DialogSteps&)>& steps,
                        bool wizard = false) {
        // The steps are queued before DoModal, which does not return until the dialog has ended.
        // Whatever the steps capture by reference must therefore live until this method returns.
        ModalScript script;
        steps(script, script.Dialog(IDD_DRAINAGE));
        CDrainageDlg dlg(&Live(), wizard, nullptr);
        const INT_PTR result = dlg.DoModal();
        // Checked here for every caller, because the dialog's result alone would not show that a
        // scripted step was left over.
        EXPECT_TRUE(script.Finished()) << script.Report();
        return result;
    }
};

// Opens the dialog on the fixture's record and only reads it, so each expected text follows from a
// value set in DesignedDrainage.
TEST_F(DrainageDlgTest, ShowsTheRecordWithWholeSlopesTheirAnglesAndTheDiameter) {
    RunDrainage([&](ModalScript&, ModalScript::DialogSteps& s) {
        s.Do([&](CDialog& d) {
             EXPECT_EQ(d.GetWindowText().str(), "T210000");
             EXPECT_EQ(Text(d, IDOK), "T200001");
             EXPECT_EQ(Text(d, IDHELP), "T200003");
             EXPECT_EQ(Text(d, Form::IDC_KIND_GROUP), "T210001");
             EXPECT_EQ(Text(d, Form::IDC_DIAMETER_LABEL), "T210034");
             // Outside wizard mode the two buttons exist but are hidden, while the layer dialog
             // does not have them at all.
             EXPECT_FALSE(Visible(d, Form::IDC_BACK));
             EXPECT_FALSE(Visible(d, Form::IDC_NEXT));
             EXPECT_FALSE(Checked(d, Form::IDC_HEAD_GIVEN));
             EXPECT_TRUE(Checked(d, Form::IDC_KIND_PIPED));
             EXPECT_TRUE(Checked(d, Form::IDC_OPTION_SECOND));
             EXPECT_TRUE(Checked(d, Form::IDC_LAYOUT_CORNER));
             EXPECT_EQ(Text(d, Form::IDC_FIRST_SLOPE), "40");
             // The angle belongs to the whole slope shown, not to the stored 40.7: atan(1/40) is
             // 1.43 degrees, whereas 1/40.7 would give 1.41.
             EXPECT_EQ(Text(d, Form::IDC_FIRST_ANGLE), Angle("1.43"));
             EXPECT_EQ(Text(d, Form::IDC_SECOND_SLOPE), "100");
             EXPECT_EQ(Text(d, Form::IDC_SECOND_ANGLE), Angle("0.57"));
             EXPECT_EQ(Text(d, Form::IDC_DIAMETER), "0.3");
             EXPECT_EQ(Text(d, Form::IDC_SPACING), "30");
             // Compared with GetText() and not with the parsed literal, since the parameter writes
             // its text in its own form, without the space after the comma.
             EXPECT_EQ(Text(d, Form::IDC_PIPE_PARAM2), Live().m_drainage.m_pipeParam2.GetText());
             EXPECT_EQ(Text(d, Form::IDC_MANAGED_HEAD), "SINGLE(1)");
         }).Cancel();
    });
}

// Labels and enabled controls of each state: the given head, then kinds 0, 1 and 2.
TEST_F(DrainageDlgTest, EachStateShowsItsLabelsAndEnablesItsControls) {
    // The enabled and disabled lists of a case together name the same 17 controls in each of the
    // four cases. A control added to one case belongs in one of the two lists of the others as
    // well.
    struct Case {
        const char* name;
        bool headGiven;
        int kind;
        const char *group, *note, *slopeLabel;
        std::vector<int> enabled, disabled;
    };
    // Indexed by the record's kind number, so the order of the buttons must stay none, piped,
    // blanket for 0, 1 and 2.
    const std::vector<int> kinds = {Form::IDC_KIND_NONE, Form::IDC_KIND_PIPED, Form::IDC_KIND_BLANKET};
    // The spacing, failure, second slope and option controls are live for piped only, the diameter
    // and layouts for the two other kinds. PIPE_PARAM1 serves kind 0, while PIPE_PARAM2 and
    // PIPE_VALUE2 serve kinds 1 and 2. A given head overrides the kind and turns all of these off.
    const Case cases[] = {
        {"head given",
         true,
         1,
         "T210023",
         "T210024",
         "T210010",
         {Form::IDC_MANAGED_HEAD},
         {Form::IDC_KIND_NONE, Form::IDC_KIND_PIPED, Form::IDC_KIND_BLANKET, Form::IDC_OPTION_FIRST,
          Form::IDC_OPTION_SECOND, Form::IDC_FIRST_SLOPE, Form::IDC_SPACING, Form::IDC_FAILURE, Form::IDC_SECOND_SLOPE,
          Form::IDC_PIPE_PARAM2, Form::IDC_PIPE_VALUE2, Form::IDC_PIPE_PARAM1, Form::IDC_DIAMETER,
          Form::IDC_LAYOUT_FIRST, Form::IDC_LAYOUT_CORNER, Form::IDC_LAYOUT_LAST}},
        {"layer only",
         false,
         0,
         "T210027",
         "T210028",
         "T210022",
         {Form::IDC_KIND_NONE, Form::IDC_KIND_PIPED, Form::IDC_KIND_BLANKET, Form::IDC_FIRST_SLOPE,
          Form::IDC_PIPE_PARAM1, Form::IDC_DIAMETER, Form::IDC_LAYOUT_FIRST, Form::IDC_LAYOUT_CORNER,
          Form::IDC_LAYOUT_LAST},
         {Form::IDC_MANAGED_HEAD, Form::IDC_OPTION_FIRST, Form::IDC_OPTION_SECOND, Form::IDC_SPACING, Form::IDC_FAILURE,
          Form::IDC_SECOND_SLOPE, Form::IDC_PIPE_PARAM2, Form::IDC_PIPE_VALUE2}},
        {"piped",
         false,
         1,
         "T210006",
         "",
         "T210010",
         {Form::IDC_KIND_NONE, Form::IDC_KIND_PIPED, Form::IDC_KIND_BLANKET, Form::IDC_OPTION_FIRST,
          Form::IDC_OPTION_SECOND, Form::IDC_FIRST_SLOPE, Form::IDC_SPACING, Form::IDC_FAILURE, Form::IDC_SECOND_SLOPE,
          Form::IDC_PIPE_PARAM2, Form::IDC_PIPE_VALUE2},
         {Form::IDC_MANAGED_HEAD, Form::IDC_PIPE_PARAM1, Form::IDC_DIAMETER, Form::IDC_LAYOUT_FIRST,
          Form::IDC_LAYOUT_CORNER, Form::IDC_LAYOUT_LAST}},
        {"blanket",
         false,
         2,
         "T210020",
         "T210021",
         "T210022",
         {Form::IDC_KIND_NONE, Form::IDC_KIND_PIPED, Form::IDC_KIND_BLANKET, Form::IDC_FIRST_SLOPE,
          Form::IDC_PIPE_PARAM2, Form::IDC_PIPE_VALUE2, Form::IDC_DIAMETER, Form::IDC_LAYOUT_FIRST,
          Form::IDC_LAYOUT_CORNER, Form::IDC_LAYOUT_LAST},
         {Form::IDC_MANAGED_HEAD, Form::IDC_PIPE_PARAM1, Form::IDC_OPTION_FIRST, Form::IDC_OPTION_SECOND,
          Form::IDC_SPACING, Form::IDC_FAILURE, Form::IDC_SECOND_SLOPE}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Starting in the other state and clicking into this one, so the click handlers are the ones tested.
        Live().m_drainage.m_calculateHead = true;
        // Kinds 0 and 1 start from 2, and kind 2 starts from 0. The head-given case keeps its kind
        // 1 and differs from its start only in the flag, which the click on the check box turns.
        Live().m_drainage.m_drainageKind = c.headGiven ? c.kind : (c.kind == 2 ? 0 : 2);
        RunDrainage([&](ModalScript&, ModalScript::DialogSteps& s) {
            s.Click(c.headGiven ? Form::IDC_HEAD_GIVEN : kinds[static_cast<size_t>(c.kind)]);
            s.Do([&](CDialog& d) {
                 EXPECT_EQ(Text(d, Form::IDC_STATE_GROUP), c.group);
                 EXPECT_EQ(Text(d, Form::IDC_STATE_NOTE), c.note);
                 EXPECT_EQ(Text(d, Form::IDC_SLOPE_LABEL), c.slopeLabel);
                 for (int id : c.enabled) EXPECT_TRUE(Enabled(d, id)) << id;
                 for (int id : c.disabled) EXPECT_FALSE(Enabled(d, id)) << id;
                 EXPECT_TRUE(Enabled(d, Form::IDC_HEAD_GIVEN));
             }).Cancel();
        });
    }
    EXPECT_TRUE(Live().m_drainage.m_calculateHead) << "Cancel wrote into the phase";
}

// Covers both moments at which a slope becomes an angle: leaving the box updates the label, and OK
// stores the first slope's angle in degrees in m_baseSlope.
TEST_F(DrainageDlgTest, LeavingASlopeBoxShowsItsAngleAndOkStoresTheWholeSlopeWithItsAngle) {
    std::optional<JustificationRequest> seen;
    RunDrainage([&](ModalScript& script, ModalScript::DialogSteps& s) {
        // The focus has to enter the box before it can leave it, which is what updates the label.
        // A slope of 0 must give 0.00 rather than a division by zero.
        s.SetText(Form::IDC_FIRST_SLOPE, "0").Focus(Form::IDC_FIRST_SLOPE).Focus(Form::IDC_SPACING);
        s.Do([&](CDialog& d) { EXPECT_EQ(Text(d, Form::IDC_FIRST_ANGLE), Angle("0.00")); });
        // Negative slopes are accepted and keep their sign: atan(1/-20) is -2.86 degrees.
        s.SetText(Form::IDC_SECOND_SLOPE, "-20").Focus(Form::IDC_SECOND_SLOPE).Focus(Form::IDC_SPACING);
        s.Do([&](CDialog& d) { EXPECT_EQ(Text(d, Form::IDC_SECOND_ANGLE), Angle("-2.86")); });
        s.Ok();
        // Queued after the OK because the request comes up while the OK is being handled. The
        // changed slopes are what cause it.
        ExpectJustification(script, seen);
    });
    // A reference to the live record, not a copy, so the checks after the second run below read
    // that run's result.
    const CDrainageRecord& r = Live().m_drainage;
    EXPECT_EQ(r.m_firstSlope, 0);
    EXPECT_EQ(r.m_baseSlope, 0);
    EXPECT_EQ(r.m_secondSlope, -20);
    // Untouched fields the dialog does not show come back as they were.
    EXPECT_EQ(r.m_drainValue, 175);
    EXPECT_EQ(r.m_resultantSlope, 3);

    // Starts from the 0 stored by the first run, so 40 is a change and a justification is asked
    // again.
    RunDrainage([&](ModalScript& script, ModalScript::DialogSteps& s) {
        s.SetText(Form::IDC_FIRST_SLOPE, "40").Ok();
        ExpectJustification(script, seen);
    });
    EXPECT_EQ(r.m_firstSlope, 40);
    // The digits of pi must stay as they are. EXPECT_DOUBLE_EQ allows a difference of 4 units in
    // the last place, and a more exact pi would differ from this one by about 3 parts in 10^11,
    // far more than that.
    EXPECT_DOUBLE_EQ(r.m_baseSlope, std::atan(1.0 / 40) * 180 / 3.1415926535);
}

// Each case starts from the same record, makes its edits, presses OK and compares the exact set of
// groups in the request with its mask, then checks what was stored.
TEST_F(DrainageDlgTest, OkWritesBackAndAsksForTheGroupsThatChanged) {
    using Steps = std::function<void(ModalScript::DialogSteps&)>;
    // The start function adjusts the record before the dialog opens, the steps edit it on screen,
    // and stored inspects the live record afterwards.
    struct Case {
        const char* name;
        std::function<void(CDrainageRecord&)> start;
        Steps steps;
        std::uint32_t mask;  // 0: no justification asked
        std::function<void(const CDrainageRecord&)> stored;
    };
    auto none = [](CDrainageRecord&) {};
    auto kind = [](int k) { return [k](CDrainageRecord& r) { r.m_drainageKind = k; }; };
    // The group names do not match the edited fields one to one. For a piped drainage the first
    // slope asks for kPipedDrainSpacing; spacing, failure probability and second slope ask for
    // kPipedBaseSlopes; PIPE_PARAM2 and PIPE_VALUE2 ask for kPipedDrainFailure. The drain option
    // and the layout are stored without asking for anything.
    const Case cases[] = {
        {"nothing changed", none, [](auto&) {}, 0, [](auto&) {}},
        // The stored 40.7 comes back as 40: the slope group counts as changed.
        {"stored fraction", [](CDrainageRecord& r) { r.m_firstSlope = 40.7; }, [](auto&) {}, G::kPipedDrainSpacing,
         [](const CDrainageRecord& r) { EXPECT_EQ(r.m_firstSlope, 40); }},
        {"drain option only", none, [](auto& s) { s.Click(Form::IDC_OPTION_FIRST); }, 0,
         [](const CDrainageRecord& r) { EXPECT_EQ(r.m_drainOption, 0); }},
        {"layout only", kind(2), [](auto& s) { s.Click(Form::IDC_LAYOUT_FIRST); }, 0,
         [](const CDrainageRecord& r) { EXPECT_EQ(r.m_layout, 0); }},
        {"head given", none, [](auto& s) { s.Click(Form::IDC_HEAD_GIVEN); }, G::kManagedHead,
         [](const CDrainageRecord& r) { EXPECT_FALSE(r.m_calculateHead); }},
        {"managed head while given", [](CDrainageRecord& r) { r.m_calculateHead = false; },
         [](auto& s) { s.Type(Form::IDC_MANAGED_HEAD, "SINGLE(2)"); }, G::kManagedHead,
         [](const CDrainageRecord& r) { EXPECT_EQ(r.m_managedHead.GetText(), "SINGLE(2)"); }},
        {"head designed again", [](CDrainageRecord& r) { r.m_calculateHead = false; },
         [](auto& s) { s.Click(Form::IDC_HEAD_GIVEN); }, G::kManagedHead | G::kPipedDrainSpacing,
         [](const CDrainageRecord& r) { EXPECT_TRUE(r.m_calculateHead); }},
        {"piped to blanket", none, [](auto& s) { s.Click(Form::IDC_KIND_BLANKET); }, G::kBlanketDrainage,
         [](const CDrainageRecord& r) { EXPECT_EQ(r.m_drainageKind, 2); }},
        {"spacing", none, [](auto& s) { s.SetText(Form::IDC_SPACING, "25"); }, G::kPipedBaseSlopes,
         [](const CDrainageRecord& r) { EXPECT_EQ(r.m_drainSpacing, 25); }},
        {"failure and second slope", none,
         [](auto& s) { s.SetText(Form::IDC_FAILURE, "0.2").SetText(Form::IDC_SECOND_SLOPE, "50"); },
         G::kPipedBaseSlopes,
         [](const CDrainageRecord& r) {
             EXPECT_EQ(r.m_drainFailureProbability, 0.2);
             EXPECT_EQ(r.m_secondSlope, 50);
         }},
        {"conductivity and head limit", none,
         [](auto& s) { s.Type(Form::IDC_PIPE_PARAM2, "SINGLE(0.02)").SetText(Form::IDC_PIPE_VALUE2, "2"); },
         G::kPipedDrainFailure, [](const CDrainageRecord& r) { EXPECT_EQ(r.m_pipeValue2, 2); }},
        {"blanket diameter", kind(2), [](auto& s) { s.SetText(Form::IDC_DIAMETER, "0.5"); }, G::kBlanketDrainage,
         [](const CDrainageRecord& r) { EXPECT_EQ(r.m_pipeValue1, 0.25); }},
        {"layer conductivity", kind(0), [](auto& s) { s.Type(Form::IDC_PIPE_PARAM1, "SINGLE(0.005)"); },
         G::kDrainageLayerHydraulics,
         [](const CDrainageRecord& r) { EXPECT_EQ(r.m_pipeParam1.GetText(), "SINGLE(0.005)"); }},
        {"layer slope", kind(0), [](auto& s) { s.SetText(Form::IDC_FIRST_SLOPE, "30"); }, G::kDrainageLayerHydraulics,
         [](auto&) {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Every OK writes into the live phase, so the record is filled anew for each case.
        // Otherwise a case would start from the edits of the one before.
        DesignedDrainage(Live().m_drainage);
        // With 40.7 left in, the cut to 40 at OK would add the slope's group to cases that do not
        // touch the slope. The start function runs after this line, so the "stored fraction" case
        // can put 40.7 back.
        Live().m_drainage.m_firstSlope = 40;
        c.start(Live().m_drainage);
        // Made anew for each case, so that a request from an earlier case cannot satisfy the
        // checks below.
        std::optional<JustificationRequest> seen;
        const INT_PTR result = RunDrainage([&](ModalScript& script, ModalScript::DialogSteps& s) {
            c.steps(s);
            s.Ok();
            // For a mask of 0 no justification is scripted, as the OK must then close the dialog
            // without asking.
            if (c.mask) ExpectJustification(script, seen);
        });
        EXPECT_EQ(result, IDOK);
        if (c.mask) {
            // Stops the test before an empty optional is dereferenced.
            ASSERT_TRUE(seen);
            EXPECT_EQ(seen->phase, &Live());
            EXPECT_EQ(seen->modelGroups, 0u);
            // Compared for equality and not for a contained bit, so one group too many fails as
            // well as a missing one.
            EXPECT_EQ(seen->phaseGroups, c.mask);
        }
        // Runs for cases with mask 0 too: the drain option and the layout must be stored even
        // though nothing is asked.
        c.stored(Live().m_drainage);
    }
}

TEST_F(DrainageDlgTest, CancelLeavesThePhaseAsItWas) {
    // A copy taken before the dialog opens. A reference would follow the live record and make the
    // comparison below meaningless.
    const CDrainageRecord before = Live().m_drainage;
    const INT_PTR result = RunDrainage([&](ModalScript&, ModalScript::DialogSteps& s) {
        s.Click(Form::IDC_KIND_BLANKET)
            .SetText(Form::IDC_DIAMETER, "2")
            .Type(Form::IDC_PIPE_PARAM2, "SINGLE(3)")
            .Cancel();
    });
    EXPECT_EQ(result, IDCANCEL);
    EXPECT_TRUE(Live().m_drainage == before);
    // The distribution box was typed into as well, so its text is compared on its own and the
    // check does not depend on what the record's operator== covers.
    EXPECT_EQ(Live().m_drainage.m_pipeParam2.GetText(), before.m_pipeParam2.GetText());
}

// An OK that fails on one box must write nothing and leave the dialog running, so the Cancel
// afterwards still decides the result.
TEST_F(DrainageDlgTest, ABoxWithoutANumberKeepsTheDialogOpenAndThePhaseUnchanged) {
    const CDrainageRecord before = Live().m_drainage;
    const INT_PTR result = RunDrainage([&](ModalScript& script, ModalScript::DialogSteps& s) {
        s.SetText(Form::IDC_SPACING, "wide").Ok();
        // Scripted after the OK because the message comes up from within it. The next step runs
        // once the message has been answered.
        script.MessageBox(kDdxEnterNumber);
        s.Do([&](CDialog& d) { EXPECT_FALSE(d.IsEnded()); }).Cancel();
    });
    EXPECT_EQ(result, IDCANCEL);
    EXPECT_TRUE(Live().m_drainage == before);
}

TEST_F(DrainageDlgTest, WizardModeShowsBackAndNextWhichWriteBackAndEndTheirPage) {
    // A whole slope, so that the spacing typed below is the only change and the request holds just
    // its group.
    Live().m_drainage.m_firstSlope = 40;
    // The wizard buttons end the dialog with their own codes, 101 for back and 102 for next, so
    // the caller can tell them from OK and Cancel.
    for (const auto& [button, code] : {std::pair{Form::IDC_BACK, 101}, std::pair{Form::IDC_NEXT, 102}}) {
        // The first pass stores 12. Without this reset the second pass would type the same 12,
        // change nothing and get no justification request.
        Live().m_drainage.m_drainSpacing = 30;
        std::optional<JustificationRequest> seen;
        const INT_PTR result = RunDrainage(
            [&](ModalScript& script, ModalScript::DialogSteps& s) {
                s.Do([&](CDialog& d) {
                    // In wizard mode the OK button carries another text than the T200001 it shows
                    // when the dialog is opened by itself.
                    EXPECT_EQ(Text(d, IDOK), "T200006");
                    EXPECT_EQ(Text(d, Form::IDC_BACK), "T200004");
                    EXPECT_EQ(Text(d, Form::IDC_NEXT), "T200005");
                    for (int id : {Form::IDC_BACK, Form::IDC_NEXT}) {
                        EXPECT_TRUE(Visible(d, id));
                        EXPECT_TRUE(Enabled(d, id));
                    }
                });
                // No OK is pressed: the clicked button itself has to write the spacing back and
                // bring up the justification request.
                s.SetText(Form::IDC_SPACING, "12").Click(button);
                ExpectJustification(script, seen);
            },
            true);
        EXPECT_EQ(result, code);
        EXPECT_EQ(Live().m_drainage.m_drainSpacing, 12);
        ASSERT_TRUE(seen);
        EXPECT_EQ(seen->phaseGroups, G::kPipedBaseSlopes);
    }
}

// The request count runs on through the whole test, 1 after the button, 2 after F1 and 3 after the
// layer dialog, so the order of the steps matters.
TEST_F(DrainageDlgTest, HelpButtonAndF1OpenTheDrainageTopic) {
    RunDrainage([&](ModalScript&, ModalScript::DialogSteps& s) {
        s.Click(IDHELP).Do([](CDialog&) {
            EXPECT_EQ(LastHelpRequest().context, 2040u);
            EXPECT_EQ(LastHelpRequest().count, 1);
        });
        s.Help(Form::IDC_SPACING).Do([](CDialog&) { EXPECT_EQ(LastHelpRequest().count, 2); }).Cancel();
    });
    // The layer dialog needs a script of its own here, since RunDrainage opens only the leachate
    // dialog.
    ModalScript script;
    script.Dialog(IDD_LINER_DRAINAGE).Help().Cancel();
    CLinerDrainageDlg dlg(&Live(), nullptr);
    dlg.DoModal();
    EXPECT_TRUE(script.Finished()) << script.Report();
    EXPECT_EQ(LastHelpRequest().context, 2040u);
    EXPECT_EQ(LastHelpRequest().count, 3);
}

// ---- the liner's drainage layer ----

class LinerDrainageDlgTest : public DrainageDlgTest {
protected:
    // Runs the layer dialog on a copy of the live phase, as the liner dialogs do.
    INT_PTR RunLayer(CPhase& phase, const std::function<void(ModalScript&, ModalScript::DialogSteps&)>& steps) {
        // Works like RunDrainage, but the caller passes the phase and keeps it, so that it can
        // compare the written copy with the untouched live phase.
        ModalScript script;
        steps(script, script.Dialog(IDD_LINER_DRAINAGE));
        CLinerDrainageDlg dlg(&phase, nullptr);
        const INT_PTR result = dlg.DoModal();
        EXPECT_TRUE(script.Finished()) << script.Report();
        return result;
    }
};

TEST_F(LinerDrainageDlgTest, HasNoHeadOptionAndNoKindWithoutDrainsOrBlanket) {
    CPhase copy(Live());
    RunLayer(copy, [&](ModalScript&, ModalScript::DialogSteps& s) {
        s.Do([&](CDialog& d) {
            EXPECT_EQ(d.GetWindowText().str(), "T210100");
            const int absent[] = {Form::IDC_HEAD_GIVEN,  Form::IDC_KIND_NONE, Form::IDC_MANAGED_HEAD,
                                  Form::IDC_PIPE_PARAM1, Form::IDC_BACK,      Form::IDC_NEXT};
            // GetDlgItem gives null for a control the dialog does not have. This is stronger than
            // being hidden, so code shared by the two dialogs has to cope with these ids being
            // missing.
            for (int id : absent) EXPECT_EQ(d.GetDlgItem(id), nullptr) << id;
            EXPECT_TRUE(Checked(d, Form::IDC_KIND_PIPED));
            EXPECT_EQ(Text(d, Form::IDC_STATE_GROUP), "T210006");
            EXPECT_FALSE(Enabled(d, Form::IDC_DIAMETER));
        });
        // The state controls follow the kind as in the leachate dialog: the diameter is live for
        // blanket only, the spacing for piped only.
        s.Click(Form::IDC_KIND_BLANKET)
            .Do([&](CDialog& d) {
                EXPECT_EQ(Text(d, Form::IDC_STATE_GROUP), "T210020");
                EXPECT_TRUE(Enabled(d, Form::IDC_DIAMETER));
                EXPECT_FALSE(Enabled(d, Form::IDC_SPACING));
            })
            .Cancel();
    });
}

// Kind 0 has no button in this dialog. The record is shown as piped, and OK stores 1 even if the
// user touches nothing.
TEST_F(LinerDrainageDlgTest, ARecordOfKindZeroIsShownAndStoredAsPiped) {
    CPhase copy(Live());
    copy.m_linerDrainage.m_drainageKind = 0;
    std::optional<JustificationRequest> seen;
    RunLayer(copy, [&](ModalScript& script, ModalScript::DialogSteps& s) {
        s.Do([&](CDialog& d) { EXPECT_TRUE(Checked(d, Form::IDC_KIND_PIPED)); }).Ok();
        ExpectJustification(script, seen);
    });
    EXPECT_EQ(copy.m_linerDrainage.m_drainageKind, 1);
    ASSERT_TRUE(seen);
    // The request names the edited copy, not the live phase it was made from.
    EXPECT_EQ(seen->phase, &copy);
    EXPECT_EQ(seen->phaseGroups, G::kLinerDrainSpacing);
    EXPECT_FALSE(copy.m_linerDrainage.m_calculateHead) << "the layer keeps its head flag";
    EXPECT_EQ(Live().m_linerDrainage.m_drainageKind, 1) << "only the copy is written";
}

// The layer dialog has its own set of groups, and the edits map to them as in the leachate dialog:
// first slope to kLinerDrainSpacing, spacing to kLinerBaseSlopes, conductivity to
// kLinerDrainFailure.
TEST_F(LinerDrainageDlgTest, OkWritesTheCopyAndAsksForTheLinerDrainageGroups) {
    struct Case {
        const char* name;
        int kind;
        std::function<void(ModalScript::DialogSteps&)> steps;
        std::uint32_t mask;
    };
    const Case cases[] = {
        {"nothing", 1, [](auto&) {}, 0},
        {"layout only", 2, [](auto& s) { s.Click(Form::IDC_LAYOUT_LAST); }, 0},
        {"first slope", 1, [](auto& s) { s.SetText(Form::IDC_FIRST_SLOPE, "20"); }, G::kLinerDrainSpacing},
        {"spacing", 1, [](auto& s) { s.SetText(Form::IDC_SPACING, "5"); }, G::kLinerBaseSlopes},
        {"conductivity", 1, [](auto& s) { s.Type(Form::IDC_PIPE_PARAM2, "SINGLE(0.1)"); }, G::kLinerDrainFailure},
        {"to blanket", 1, [](auto& s) { s.Click(Form::IDC_KIND_BLANKET); }, G::kLinerBlanketDrainage},
        {"blanket diameter", 2, [](auto& s) { s.SetText(Form::IDC_DIAMETER, "1"); }, G::kLinerBlanketDrainage},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new copy for each case takes the place of refilling the record, as the live phase is
        // not written by these runs.
        CPhase copy(Live());
        // A whole number for the same reason as in the leachate test: the first slope must not
        // count as changed unless a case edits it.
        copy.m_linerDrainage.m_firstSlope = 40;
        copy.m_linerDrainage.m_drainageKind = c.kind;
        std::optional<JustificationRequest> seen;
        const INT_PTR result = RunLayer(copy, [&](ModalScript& script, ModalScript::DialogSteps& s) {
            c.steps(s);
            s.Ok();
            if (c.mask) ExpectJustification(script, seen);
        });
        EXPECT_EQ(result, IDOK);
        if (c.mask) {
            ASSERT_TRUE(seen);
            EXPECT_EQ(seen->phaseGroups, c.mask);
        }
    }
}

}  // namespace

namespace {

// What of an edit's text its box shows at once, from the start.
bool BoxShows(QLineEdit* e, const QString& text) {
    // The option is built by hand because QLineEdit's own initStyleOption is protected. initFrom
    // sets only the general widget state, so the frame width is filled in separately, as 0 for an
    // edit without a frame.
    QStyleOptionFrame option;
    option.initFrom(e);
    option.lineWidth = e->hasFrame() ? e->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, e) : 0;
    const QRect contents = e->style()->subElementRect(QStyle::SE_LineEditContents, &option, e);
    const QMargins margins = e->textMargins();
    constexpr int kLineEditMargin = 2;  // Qt's own on each side of the text
    // What is left for the text: contents 124 pixels wide without text margins leave 124 - 2 * 2 =
    // 120.
    const int room = contents.width() - margins.left() - margins.right() - 2 * kLineEditMargin;
    return e->fontMetrics().horizontalAdvance(text) <= room;
}

// The drainage medium's conductivity box shows the longest distribution name with two numbers,
// in the leachate drainage and in the liner's drainage layer.
TEST_F(LinerDrainageDlgTest, TheMediumConductivityBoxShowsTheLongestNameAndTwoNumbers) {
    // The first text has two numbers and must fit whole. The second has three, and only the part
    // up to the end of its second number must fit.
    for (const char* text : {"LOGUNIFORM(0.0001, 0.01)", "LOGTRIANGULAR(0.0001, 0.001, 0.01)"}) {
        SCOPED_TRACE(text);
        // One check serves both dialogs, as the box has the same id in each. The ASSERT in it
        // leaves only this lambda, so the remaining steps of the script still run.
        auto check = [&](CDialog& d) {
            auto* e = qobject_cast<QLineEdit*>(d.GetDlgItem(Form::IDC_PIPE_PARAM2)->m_hWnd);
            ASSERT_NE(e, nullptr);
            // Read from the box and not taken from the literal, because the width that counts is
            // that of the text in the parameter's own form.
            const QString shown = e->text();
            // Up to the end of the second number.
            const qsizetype second = shown.indexOf(',', shown.indexOf(',') + 1);
            // With a single comma the second search finds nothing, gives -1, and the whole text is
            // needed. With two commas the text is cut before the second, as in
            // "LOGTRIANGULAR(0.0001,0.001".
            const QString need = second < 0 ? shown : shown.left(second);
            // Guards the width check, which an empty or shorter text would pass without proving
            // anything.
            EXPECT_TRUE(shown.startsWith("LOG")) << shown.toStdString();
            EXPECT_TRUE(BoxShows(e, need)) << need.toStdString() << " in " << e->width() << " pixels";
        };
        ASSERT_TRUE(Live().m_drainage.m_pipeParam2.m_distribution.Parse(text));
        RunDrainage([&](ModalScript&, ModalScript::DialogSteps& s) { s.Do(check).Cancel(); });
        // The leachate record was set on the live phase itself, while the layer's parameter is set
        // on a copy, the way RunLayer is used elsewhere.
        CPhase copy(Live());
        ASSERT_TRUE(copy.m_linerDrainage.m_pipeParam2.m_distribution.Parse(text));
        RunLayer(copy, [&](ModalScript&, ModalScript::DialogSteps& s) { s.Do(check).Cancel(); });
    }
}

}  // namespace
