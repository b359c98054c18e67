// The axis-range dialog shows each range rounded to 6 significant digits; OK keeps the value of a
// range the user left alone bit for bit and takes the typed value of one that was changed; a hand
// range that runs backwards is refused with a message and the dialog keeps what was typed.
#include <cstring>

#include "resources/Resources.h"
#include "results/AxisRangeDlg.h"
#include "tests/support/app/ShellFixture.h"
#include "tests/support/gui/ModalScript.h"

namespace {

using Dlg = CAxisRangeDlg;

bool SameBits(double a, double b) { return std::memcmp(&a, &b, sizeof a) == 0; }

class AxisRangeDlgTest : public ProgramFolderFixture {
protected:
    // Ranges the edits cannot show exactly.
    static AxisRanges Unround() {
        AxisRanges r;
        r.autoBottom = false;
        r.autoLeft = false;
        r.bottomMin = 5;
        r.bottomMax = 5.0000001;
        r.leftMin = 1006.7043080671;
        r.leftMax = 1234567.89;
        return r;
    }
    AxisRanges Edit(const std::function<void(ModalScript::DialogSteps&)>& steps) {
        RegisterProgramResources();
        AxisRanges r = Unround();
        ModalScript script;
        steps(script.Dialog(IDD_AXIS_RANGES));
        Dlg dlg(&r, nullptr);
        dlg.DoModal();
        EXPECT_TRUE(script.Finished()) << script.Report();
        return r;
    }
};

TEST_F(AxisRangeDlgTest, OkWithNothingTypedKeepsEveryRangeBitForBit) {
    for (const auto& close : std::vector<std::function<void(ModalScript::DialogSteps&)>>{
             [](ModalScript::DialogSteps& s) { s.Ok(); },
             [](ModalScript::DialogSteps& s) { s.Key(0x01000004 /* Qt::Key_Return */, Dlg::IDC_LEFT_MAX); },
             // Typing the shown text again is no change either.
             [](ModalScript::DialogSteps& s) { s.Type(Dlg::IDC_BOTTOM_MAX, "5").Ok(); }}) {
        const AxisRanges before = Unround();
        const AxisRanges after = Edit(close);
        EXPECT_TRUE(SameBits(after.bottomMin, before.bottomMin));
        EXPECT_TRUE(SameBits(after.bottomMax, before.bottomMax)) << after.bottomMax;
        EXPECT_TRUE(SameBits(after.leftMin, before.leftMin)) << after.leftMin;
        EXPECT_TRUE(SameBits(after.leftMax, before.leftMax)) << after.leftMax;
    }
}

TEST_F(AxisRangeDlgTest, ATypedRangeIsTakenAndTheOthersKept) {
    const AxisRanges after = Edit([](ModalScript::DialogSteps& s) { s.Type(Dlg::IDC_LEFT_MIN, "1000.5").Ok(); });
    EXPECT_EQ(after.leftMin, 1000.5);
    EXPECT_TRUE(SameBits(after.leftMax, 1234567.89));
    EXPECT_TRUE(SameBits(after.bottomMax, 5.0000001));
}

TEST_F(AxisRangeDlgTest, ABackwardsRangeIsNamedAndTheDialogKeepsTheTypedValues) {
    struct Typed {
        int id;
        const char* text;
    };
    struct Case {
        const char* what;
        std::vector<Typed> typed;
        const char* message;  // nullptr: OK is taken
    };
    const Case cases[] = {
        {"left from above to", {{Dlg::IDC_LEFT_MIN, "20"}, {Dlg::IDC_LEFT_MAX, "10"}}, "T230208 20 10"},
        {"bottom from above to", {{Dlg::IDC_BOTTOM_MIN, "7"}, {Dlg::IDC_BOTTOM_MAX, "6"}}, "T230207 7 6"},
        // The kept maximum 5.0000001, shown as 5, is what the typed minimum is compared with.
        {"bottom from above the to left alone", {{Dlg::IDC_BOTTOM_MIN, "6"}}, "T230207 6 5"},
        {"an empty range", {{Dlg::IDC_LEFT_MIN, "10"}, {Dlg::IDC_LEFT_MAX, "10"}}, nullptr},
        // An axis that scales itself does not use the numbers.
        {"automatic axis",
         {{Dlg::IDC_AUTO_LEFT, nullptr}, {Dlg::IDC_LEFT_MIN, "20"}, {Dlg::IDC_LEFT_MAX, "10"}},
         nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        RegisterProgramResources();
        AxisRanges r = Unround();
        ModalScript script;
        ModalScript::DialogSteps& steps = script.Dialog(IDD_AXIS_RANGES);
        for (const Typed& t : c.typed) t.text ? steps.Type(t.id, t.text) : steps.Click(t.id);
        steps.Ok();
        if (c.message) {
            steps.Do([&](CDialog& d) {
                EXPECT_FALSE(d.IsEnded());
                for (const Typed& t : c.typed) {
                    if (!t.text) continue;
                    CString shown;
                    d.GetDlgItemText(t.id, shown);
                    EXPECT_EQ(shown.str(), t.text);
                }
            });
            steps.LeaveOpen();
            script.MessageBoxExactly(c.message).Type(MB_ICONEXCLAMATION);
        }
        Dlg dlg(&r, nullptr);
        const INT_PTR result = dlg.DoModal();
        EXPECT_TRUE(script.Finished()) << script.Report();
        EXPECT_EQ(result, c.message ? IDCANCEL : IDOK);
        if (c.message) {
            const AxisRanges before = Unround();
            EXPECT_TRUE(SameBits(r.bottomMin, before.bottomMin) && SameBits(r.bottomMax, before.bottomMax) &&
                        SameBits(r.leftMin, before.leftMin) && SameBits(r.leftMax, before.leftMax))
                << "a refused range reaches the record";
        }
    }
}

}  // namespace
