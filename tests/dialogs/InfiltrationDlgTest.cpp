// The infiltration dialog: what it shows of the phase, the ramp fields that follow the check,
// the write-back with the justification of the group, the entries it refuses and Cancel.
#include <Qt>

#include "dialogs/InfiltrationDlg.h"
#include "dialogs/JustificationDlg.h"
#include "model/Phase.h"
#include "tests/dialogs/PhaseInputFixture.h"

namespace {

using Dlg = CInfiltrationDlg;

// Runs the infiltration dialog from a script and compares the phase before and after as one Inputs
// value. SetUp gives the phase known entries with the ramp off, each test queues its dialog steps,
// and Run then blocks in DoModal until they are played. Stored gathers the seven inputs, so a
// single comparison shows whether an OK wrote them or a refusal or Cancel left them alone. The
// justification list is queued only where a change is expected to ask for it.
struct Inputs {
    std::string infiltration, early, late;
    int changeYear, rampStart, rampEnd;
    bool ramp;
    // Compares all seven members, so a member added later is covered without further work,
    // provided Stored fills it.
    bool operator==(const Inputs&) const = default;
};
// GoogleTest prints both values through this operator when a comparison fails; without it the
// message would show raw bytes.
std::ostream& operator<<(std::ostream& out, const Inputs& i) {
    return out << i.infiltration << " " << i.early << " " << i.late << " " << i.changeYear << " " << i.rampStart << " "
               << i.rampEnd << " " << i.ramp;
}

class InfiltrationDlgTest : public PhaseInputTest {
protected:
    void SetUp() override {
        PhaseInputTest::SetUp();
        CPhase& p = Phase();
        ASSERT_TRUE(p.m_infiltration.m_distribution.Parse("UNIFORM(200,300)"));
        ASSERT_TRUE(p.m_infiltrationEarly.m_distribution.Parse("SINGLE(500)"));
        ASSERT_TRUE(p.m_infiltrationLate.m_distribution.Parse("SINGLE(50)"));
        p.m_infiltrationChangeYear = 20;
        p.m_infiltrationRamp = false;
        // The start lies before the end even though the ramp is off, because the order is checked
        // in that state too. Equal or reversed years here would make every OK in these tests fail.
        p.m_infiltrationRampStart = 100;
        p.m_infiltrationRampEnd = 400;
    }

    INT_PTR Run(ModalScript& script, bool wizard = false) {
        Dlg dlg(&m, &Phase(), wizard);
        const INT_PTR result = dlg.DoModal();
        // Catches a queued justification or message box that did not open, as its steps would then
        // remain unplayed.
        EXPECT_TRUE(script.Finished()) << script.Report();
        return result;
    }

    // The values are matched to the members by position. The three texts and the three years each
    // share a type, so two of them swapped would still compile.
    Inputs Stored() {
        const CPhase& p = Phase();
        return {p.m_infiltration.GetText(), p.m_infiltrationEarly.GetText(), p.m_infiltrationLate.GetText(),
                p.m_infiltrationChangeYear, p.m_infiltrationRampStart,       p.m_infiltrationRampEnd,
                p.m_infiltrationRamp};
    }
};

TEST_F(InfiltrationDlgTest, ShowsThePhaseAndEnablesTheRampFieldsWithTheirCheck) {
    ModalScript script;
    script.Dialog(IDD_INFILTRATION)
        .Do([](CDialog& d) {
            EXPECT_EQ(d.GetWindowText().str(), "T205000");
            const std::pair<int, const char*> texts[] = {{Dlg::IDC_INFILTRATION_LABEL, "T205001"},
                                                         {Dlg::IDC_EARLY_LABEL, "T205002"},
                                                         {Dlg::IDC_LATE_LABEL, "T205003"},
                                                         {Dlg::IDC_RAMP, "T205004"},
                                                         {Dlg::IDC_RAMP_START_LABEL, "T205005"},
                                                         {Dlg::IDC_CHANGE_YEAR_LABEL, "T205006"},
                                                         {Dlg::IDC_RAMP_END_LABEL, "T205007"},
                                                         {IDOK, "T200001"},
                                                         {IDCANCEL, "T200002"},
                                                         {IDHELP, "T200003"},
                                                         {Dlg::IDC_EARLY, "SINGLE(500)"},
                                                         {Dlg::IDC_INFILTRATION, "UNIFORM(200,300)"},
                                                         {Dlg::IDC_LATE, "SINGLE(50)"},
                                                         {Dlg::IDC_CHANGE_YEAR, "20"},
                                                         {Dlg::IDC_RAMP_START, "100"},
                                                         {Dlg::IDC_RAMP_END, "400"}};
            for (const auto& [id, text] : texts) EXPECT_EQ(Text(d, id), text) << id;
            EXPECT_FALSE(Checked(d, Dlg::IDC_RAMP));
            // The late infiltration depends on the check as well as the two ramp years do. The
            // early one and the change year stay open to input with the ramp off.
            for (int id : {Dlg::IDC_LATE, Dlg::IDC_RAMP_START, Dlg::IDC_RAMP_END}) EXPECT_FALSE(Enabled(d, id)) << id;
            for (int id : {Dlg::IDC_INFILTRATION, Dlg::IDC_EARLY, Dlg::IDC_CHANGE_YEAR})
                EXPECT_TRUE(Enabled(d, id)) << id;
            // Run passes false for the wizard argument by default, and the dialog then hides the
            // two page buttons.
            EXPECT_FALSE(Visible(d, Dlg::IDC_BACK));
            EXPECT_FALSE(Visible(d, Dlg::IDC_NEXT));
        })
        .Click(Dlg::IDC_RAMP)
        .Do([](CDialog& d) {
            // The first click enables the three fields and the second disables them again, so the
            // state follows the check and is not just set at opening.
            for (int id : {Dlg::IDC_LATE, Dlg::IDC_RAMP_START, Dlg::IDC_RAMP_END}) EXPECT_TRUE(Enabled(d, id)) << id;
        })
        .Click(Dlg::IDC_RAMP)
        .Do([](CDialog& d) { EXPECT_FALSE(Enabled(d, Dlg::IDC_LATE)); })
        .Cancel();
    EXPECT_EQ(Run(script), IDCANCEL);
}

TEST_F(InfiltrationDlgTest, OkWritesEveryFieldAfterTheJustificationOfTheInfiltration) {
    ModalScript script;
    // The ramp is switched on before the late value and the ramp years are entered, since those
    // fields are disabled until then. The years 250 and 251 are the closest pair the order check
    // accepts.
    script.Dialog(IDD_INFILTRATION)
        .Type(Dlg::IDC_INFILTRATION, "TRIANGULAR(100,150,250)")
        .Type(Dlg::IDC_EARLY, "SINGLE(450)")
        .SetText(Dlg::IDC_CHANGE_YEAR, "30")
        .Click(Dlg::IDC_RAMP)
        .Type(Dlg::IDC_LATE, "SINGLE(80)")
        .SetText(Dlg::IDC_RAMP_START, "250")
        .SetText(Dlg::IDC_RAMP_END, "251")
        .Ok();
    // Filled while the list is open and examined after the run, when the dialog no longer exists.
    std::vector<std::string> rows;
    script.Dialog(IDD_JUSTIFICATION)
        .Do([&](CDialog& d) {
            CListBox& list = static_cast<CJustificationDlg&>(d).m_list;
            for (int i = 0; i < list.GetCount(); ++i) {
                CString row;
                list.GetText(i, row);
                rows.push_back(row.str());
            }
            // Nothing is written before the list has been seen.
            EXPECT_EQ(Phase().m_infiltrationChangeYear, 20);
        })
        .Cancel();  // the list's answer does not undo the edit
    // The list was cancelled, yet the infiltration dialog still ends with IDOK and writes its
    // fields.
    EXPECT_EQ(Run(script), IDOK);
    // Seven inputs were changed but only one row follows the header, because they are justified
    // together as one group. The assertion also guards the access to the second row below.
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0], Phase().m_name);
    EXPECT_EQ(rows[1].rfind("T700029\t", 0), 0u) << rows[1];
    // Every member differs from what SetUp stored, so a field missed by the write-back cannot go
    // unnoticed.
    const Inputs expected{"TRIANGULAR(100,150,250)", "SINGLE(450)", "SINGLE(80)", 30, 250, 251, true};
    EXPECT_EQ(Stored(), expected);
}

TEST_F(InfiltrationDlgTest, EachChangedFieldAsksForTheJustificationAndNoChangeDoesNot) {
    struct Case {
        const char* what;
        std::function<void(ModalScript::DialogSteps&)> edit;
        bool justified;
    };
    // What counts is the value and not the typing: entering 500 where SINGLE(500) is stored asks
    // for nothing. Each other case differs from the stored phase in a single input, so each
    // field's part in the comparison is tested alone.
    const Case cases[] = {
        {"nothing", [](ModalScript::DialogSteps&) {}, false},
        {"retyped as it was", [](ModalScript::DialogSteps& s) { s.Type(Dlg::IDC_EARLY, "500"); }, false},
        {"infiltration", [](ModalScript::DialogSteps& s) { s.Type(Dlg::IDC_INFILTRATION, "SINGLE(250)"); }, true},
        {"early", [](ModalScript::DialogSteps& s) { s.Type(Dlg::IDC_EARLY, "SINGLE(501)"); }, true},
        {"change year", [](ModalScript::DialogSteps& s) { s.SetText(Dlg::IDC_CHANGE_YEAR, "21"); }, true},
        {"ramp switch", [](ModalScript::DialogSteps& s) { s.Click(Dlg::IDC_RAMP); }, true},
        {"late",
         [](ModalScript::DialogSteps& s) {
             // The second click puts the switch back to off, leaving the late value as the only
             // difference. The change still has to be justified, although the field is disabled
             // again when OK is pressed.
             s.Click(Dlg::IDC_RAMP).Type(Dlg::IDC_LATE, "SINGLE(51)").Click(Dlg::IDC_RAMP);
         },
         true},
        {"ramp start",
         [](ModalScript::DialogSteps& s) {
             // Only one year away from the stored 100 and still before 400, so the entry passes
             // the order check and just the change is tested.
             s.Click(Dlg::IDC_RAMP).SetText(Dlg::IDC_RAMP_START, "99").Click(Dlg::IDC_RAMP);
         },
         true},
        {"ramp end",
         [](ModalScript::DialogSteps& s) {
             s.Click(Dlg::IDC_RAMP).SetText(Dlg::IDC_RAMP_END, "401").Click(Dlg::IDC_RAMP);
         },
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Needed because every case ends with OK and so writes its edit to the phase; the next
        // case would otherwise start from it.
        SetUp();
        ModalScript script;
        ModalScript::DialogSteps& steps = script.Dialog(IDD_INFILTRATION);
        c.edit(steps);
        steps.Ok();
        // Queued only for a real change. If the dialog failed to ask, this entry would stay
        // unplayed and Run would report it.
        if (c.justified) script.Dialog(IDD_JUSTIFICATION).Ok();
        EXPECT_EQ(Run(script), IDOK);
    }
}

// Keys that move the caret through a box change nothing: no justification is asked for and the
// value keeps the digits its text does not show.
TEST_F(InfiltrationDlgTest, MovingThroughABoxChangesNothing) {
    // The minimum has more digits than the box shows, so reading the value back from its text
    // would alter it.
    ASSERT_TRUE(Phase().m_infiltration.m_distribution.Parse("UNIFORM(212.3456789,300)"));
    const CPhase before = Phase();
    ModalScript script;
    script.Dialog(IDD_INFILTRATION)
        .Key(Qt::Key_End, Dlg::IDC_INFILTRATION)
        .Key(Qt::Key_Left, Dlg::IDC_INFILTRATION)
        .Key(Qt::Key_Home, Dlg::IDC_INFILTRATION)
        .Ok();
    EXPECT_EQ(Run(script), IDOK);
    // Compared exactly and not within a tolerance, because a rounded minimum could differ by very
    // little.
    EXPECT_EQ(Phase().m_infiltration.m_distribution.m_min, 212.3456789);
    EXPECT_TRUE(Phase().IsEqual(before));
}

TEST_F(InfiltrationDlgTest, RefusedEntriesKeepTheDialogOpenAndThePhaseAsItWas) {
    struct Case {
        const char* what;
        std::function<void(ModalScript::DialogSteps&)> edit;
        std::string message;
    };
    // The number cases sit just outside the limits: 1000001 is one above the highest year and -1
    // one below the lowest. Text that is no number gets a message of its own, without the range.
    const Case cases[] = {
        // The order of the ramp years is checked with the ramp switched off as well.
        {"equal ramp years",
         [](ModalScript::DialogSteps& s) {
             // The ramp is on only long enough to enter the years and is off again at OK. Equal
             // years are refused, so the start must lie strictly before the end.
             s.Click(Dlg::IDC_RAMP)
                 .SetText(Dlg::IDC_RAMP_START, "250")
                 .SetText(Dlg::IDC_RAMP_END, "250")
                 .Click(Dlg::IDC_RAMP);
         },
         "T401018"},
        {"ramp ending first",
         [](ModalScript::DialogSteps& s) {
             s.Click(Dlg::IDC_RAMP).SetText(Dlg::IDC_RAMP_START, "500").SetText(Dlg::IDC_RAMP_END, "250");
         },
         "T401018"},
        {"change year beyond the range",
         [](ModalScript::DialogSteps& s) { s.SetText(Dlg::IDC_CHANGE_YEAR, "1000001"); },
         "Please enter an integer between 0 and 1000000."},
        {"negative ramp start",
         [](ModalScript::DialogSteps& s) { s.Click(Dlg::IDC_RAMP).SetText(Dlg::IDC_RAMP_START, "-1"); },
         "Please enter an integer between 0 and 1000000."},
        {"no number", [](ModalScript::DialogSteps& s) { s.SetText(Dlg::IDC_CHANGE_YEAR, "soon"); },
         "Please enter an integer."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        const Inputs before = Stored();
        ModalScript script;
        ModalScript::DialogSteps& steps = script.Dialog(IDD_INFILTRATION);
        c.edit(steps);
        // Adds a valid entry next to the refused one. Since the phase must stay as it was, it
        // shows that nothing is written until all entries have been accepted.
        steps.Type(Dlg::IDC_INFILTRATION, "SINGLE(1)").Ok().LeaveOpen();
        script.MessageBoxExactly(c.message);
        // After the message the dialog is still open, and LeaveOpen leads to the result IDCANCEL
        // and not IDOK.
        EXPECT_EQ(Run(script), IDCANCEL);
        EXPECT_EQ(Stored(), before);
    }
}

TEST_F(InfiltrationDlgTest, CancelDropsEverythingTyped) {
    const Inputs before = Stored();
    ModalScript script;
    // Covers a distribution, the switch and a year that was enabled by it. The new end of 9000 is
    // valid, so only Cancel can be what keeps it out of the phase.
    script.Dialog(IDD_INFILTRATION)
        .Type(Dlg::IDC_INFILTRATION, "SINGLE(1)")
        .Click(Dlg::IDC_RAMP)
        .SetText(Dlg::IDC_RAMP_END, "9000")
        .Cancel();
    EXPECT_EQ(Run(script), IDCANCEL);
    EXPECT_EQ(Stored(), before);
}

}  // namespace
