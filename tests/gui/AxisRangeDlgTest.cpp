// The axis-range dialog shows each range rounded to 6 significant digits; OK keeps the value of a
// range the user left alone bit for bit and takes the typed value of one that was changed.
#include <cstring>

#include "resources/Resources.h"
#include "results/AxisRangeDlg.h"
#include "tests/gui/ShellFixture.h"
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

}  // namespace
