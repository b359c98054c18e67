// The composite liner dialog (types 3 and 6) and the geomembrane liner dialog (types 4 and 5):
// the defect rows shown as numbers, the scale switch, the rows stored as distributions, the
// groups an OK asks to justify, the drainage layer reached through them, and Cancel.
#include "dialogs/CompositeLinerDlg.h"
#include "dialogs/DrainageDlg.h"
#include "dialogs/LinerLayerDlg.h"
#include "tests/dialogs/BarrierDialogFixture.h"

namespace {

namespace G = JustificationGroups;
using Steps = ModalScript::DialogSteps;
using Composite = CCompositeLinerDlg;
using Layer = CLinerLayerDlg;

// Reads one stored density back as text. Geomembrane 0 is the upper or first one and 1 the lower
// or second; populations 0, 1 and 2 are the small, medium and large defects, so (1, 2) is the
// lower large row.
std::string Density(const CPhase& phase, int geomembrane, int population) {
    return phase.m_liner.m_geomembranes[static_cast<size_t>(geomembrane)]
        .m_populations[static_cast<size_t>(population)]
        .m_density.GetText();
}

// Each test takes a phase from Given, lets a script drive one modal dialog on it, and checks the
// phase once DoModal has returned. What is on show can only be checked inside a Do step, while the
// dialog is open.
class LinerDefectsDlgTest : public BarrierDialogTest {
protected:
    // The EBS dialog's working copy, which these dialogs are given.
    CPhase Given(int linerType) {
        // A copy of its own lets a test overwrite rows and types without touching the phase that
        // Live returns.
        CPhase phase(Live());
        phase.m_liner.m_linerType = linerType;
        return phase;
    }

    template <class Dlg>
    INT_PTR Run(UINT id, CPhase& phase, const std::function<void(ModalScript&, Steps&)>& steps) {
        // The script is filled before DoModal, because that call does not return until the dialog
        // is closed. The steps callback therefore only queues actions; the lambdas passed to Do
        // run later, against the open dialog.
        ModalScript script;
        steps(script, script.Dialog(id));
        Dlg dlg(&phase, nullptr);
        const INT_PTR result = dlg.DoModal();
        // Catches a dialog that was scripted but did not come up, such as a justification list
        // that an OK should have asked for.
        EXPECT_TRUE(script.Finished()) << script.Report();
        return result;
    }
    INT_PTR RunComposite(CPhase& phase, const std::function<void(ModalScript&, Steps&)>& steps) {
        return Run<CCompositeLinerDlg>(IDD_COMPOSITE_LINER, phase, steps);
    }
    INT_PTR RunLayer(CPhase& phase, const std::function<void(ModalScript&, Steps&)>& steps) {
        return Run<CLinerLayerDlg>(IDD_LINER_LAYER, phase, steps);
    }
};

// Type 3 has one geomembrane, so its rows fill the upper boxes while the lower half and the
// drainage button are disabled.
TEST_F(LinerDefectsDlgTest, SingleCompositeShowsTheFirstGeomembraneAndGreysTheSecond) {
    CPhase phase = Given(3);
    RunComposite(phase, [&](ModalScript&, Steps& s) {
        s.Do([&](CDialog& d) {
             EXPECT_EQ(d.GetWindowText().str(), "T212300");
             EXPECT_EQ(Text(d, Composite::IDC_UPPER_GROUP), "T212601");
             EXPECT_EQ(Text(d, Composite::IDC_UPPER_MODE_HEADER), "T212605");
             EXPECT_EQ(Text(d, Composite::IDC_UPPER_LARGE_LABEL), "T212310");
             EXPECT_EQ(Text(d, Composite::IDC_MINERAL), "T212311");
             EXPECT_TRUE(Checked(d, CCompositeLinerDlg::IDC_SCALE));
             EXPECT_EQ(Text(d, Composite::IDC_GROWTH_START), "150");
             EXPECT_EQ(Text(d, Composite::IDC_DOUBLING_TIME), "100");
             // TRIANGULAR(0, 0, 25), (0, 0, 5) and (0, 0.1, 2).
             EXPECT_EQ(Text(d, Composite::IDC_UPPER_SMALL_MIN), "0");
             // The small and medium rows are checked by minimum and maximum; a mode is checked for
             // the large row alone, where (0, 0.1, 2) shows 0.1.
             EXPECT_EQ(Text(d, Composite::IDC_UPPER_SMALL_MAX), "25");
             EXPECT_EQ(Text(d, Composite::IDC_UPPER_MEDIUM_MAX), "5");
             EXPECT_EQ(Text(d, Composite::IDC_UPPER_LARGE_MODE), "0.1");
             EXPECT_EQ(Text(d, Composite::IDC_UPPER_LARGE_MAX), "2");
             const int greyed[] = {Composite::IDC_LOWER_GROUP,       Composite::IDC_LOWER_GEOMEMBRANE_GROUP,
                                   Composite::IDC_LOWER_SMALL_LABEL, Composite::IDC_LOWER_SMALL_MIN,
                                   Composite::IDC_LOWER_SMALL_MAX,   Composite::IDC_LOWER_LARGE_MIN,
                                   Composite::IDC_LOWER_LARGE_MODE,  Composite::IDC_LOWER_LARGE_MAX,
                                   Composite::IDC_DRAINAGE};
             for (int id : greyed) EXPECT_FALSE(Enabled(d, id)) << id;
             // Disabled boxes still hold numbers, so an OK that stored them would overwrite the
             // second geomembrane. The storing test further down checks that this does not happen.
             EXPECT_EQ(Text(d, Composite::IDC_LOWER_LARGE_MAX), "0");
             EXPECT_TRUE(Enabled(d, CCompositeLinerDlg::IDC_MINERAL));
         }).Cancel();
    });
}

// Unlike the geomembrane liner dialog, this one asks for a reason when just the growth start or
// the doubling time changes. In type 6 a change to the second geomembrane is reported under the
// same group as one to the first.
TEST_F(LinerDefectsDlgTest, CompositeOkAsksForTheGeomembraneGroupOfItsType) {
    struct Case {
        const char* name;
        int type;
        std::function<void(Steps&)> steps;
        // The groups the request must carry; 0 means OK has to close the dialog without asking.
        std::uint32_t mask;
    };
    const Case cases[] = {
        {"nothing", 3, [](Steps&) {}, 0},
        {"large defects", 3, [](Steps& s) { s.SetText(Composite::IDC_UPPER_LARGE_MAX, "3"); },
         G::kCompositeGeomembrane},
        {"growth start only", 3, [](Steps& s) { s.SetText(Composite::IDC_GROWTH_START, "200"); },
         G::kCompositeGeomembrane},
        {"doubling time only", 6, [](Steps& s) { s.SetText(Composite::IDC_DOUBLING_TIME, "50"); },
         G::kDoubleCompositeUpper},
        {"second geomembrane's large defects", 6, [](Steps& s) { s.SetText(Composite::IDC_LOWER_LARGE_MODE, "0.5"); },
         G::kDoubleCompositeUpper},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh phase per case, so that an edit from one case cannot count as a change in the
        // next.
        CPhase phase = Given(c.type);
        std::optional<JustificationRequest> seen;
        EXPECT_EQ(RunComposite(phase,
                               [&](ModalScript& script, Steps& s) {
                                   c.steps(s);
                                   s.Ok();
                                   // The justification answer is scripted just for the cases that
                                   // expect it, after the OK that triggers it.
                                   if (c.mask) ExpectJustification(script, seen);
                               }),
                  IDOK);
        if (c.mask) {
            // Stops before the optional is dereferenced if no request was captured.
            ASSERT_TRUE(seen);
            // The request must point at the caller's phase itself, not at a copy the dialog edits.
            EXPECT_EQ(seen->phase, &phase);
            EXPECT_EQ(seen->phaseGroups, c.mask);
        }
    }
}

// For type 6 both geomembranes are written back; for type 3 just the first.
TEST_F(LinerDefectsDlgTest, CompositeStoresRowsAsTriangularTextsAndOnlyItsOwnGeomembranes) {
    CPhase phase = Given(6);
    std::optional<JustificationRequest> seen;
    RunComposite(phase, [&](ModalScript& script, Steps& s) {
        // The small row is given a minimum and a maximum, and its minimum also serves as the mode:
        // 1 and 4 become TRIANGULAR(1,1,4). The large row has a mode box, so 0.5, 1.25 and 2 are
        // stored as typed.
        s.SetText(Composite::IDC_UPPER_SMALL_MIN, "1")
            .SetText(Composite::IDC_UPPER_SMALL_MAX, "4")
            .SetText(Composite::IDC_LOWER_LARGE_MIN, "0.5")
            .SetText(Composite::IDC_LOWER_LARGE_MODE, "1.25")
            .SetText(Composite::IDC_LOWER_LARGE_MAX, "2");
        s.SetText(Composite::IDC_GROWTH_START, "120").SetText(Composite::IDC_DOUBLING_TIME, "80").Ok();
        ExpectJustification(script, seen);
    });
    EXPECT_EQ(Density(phase, 0, 0), "TRIANGULAR(1,1,4)");
    EXPECT_EQ(Density(phase, 1, 2), "TRIANGULAR(0.5,1.25,2)");
    EXPECT_EQ(phase.m_liner.m_defectGrowthStart, 120);
    EXPECT_EQ(phase.m_liner.m_defectDoublingTime, 80);
    // 1 is the stored form of a checked scale switch, which these steps leave alone.
    EXPECT_EQ(phase.m_liner.m_liningOption, 1);

    // A single composite leaves the second geomembrane as it was, whatever its boxes held.
    CPhase single = Given(3);
    // Copied before the dialog runs, to have something to compare with afterwards.
    const CGeomembrane lower = single.m_liner.m_geomembranes[1];
    RunComposite(single, [&](ModalScript&, Steps& s) { s.Ok(); });
    EXPECT_TRUE(single.m_liner.m_geomembranes[1] == lower);
    // An OK without edits gives back the distribution the row was read from.
    EXPECT_EQ(Density(single, 0, 0), "TRIANGULAR(0,0,25)");
}

// The factor depends on the population: the small row is divided by 30 and the large row by 5 when
// the switch goes on, and multiplied again when it goes off.
TEST_F(LinerDefectsDlgTest, TheScaleSwitchRescalesTheShownRowsAndOkStoresThemWithTheSwitch) {
    CPhase phase = Given(6);
    // 0 opens the dialog with the switch unchecked, so the first click turns it on.
    phase.m_liner.m_liningOption = 0;
    ASSERT_TRUE(
        phase.m_liner.m_geomembranes[0].m_populations[0].m_density.m_distribution.Parse("TRIANGULAR(30,30,60)"));
    ASSERT_TRUE(phase.m_liner.m_geomembranes[1].m_populations[2].m_density.m_distribution.Parse("TRIANGULAR(5,10,20)"));
    std::optional<JustificationRequest> seen;
    RunComposite(phase, [&](ModalScript& script, Steps& s) {
        s.Do([&](CDialog& d) { EXPECT_FALSE(Checked(d, CCompositeLinerDlg::IDC_SCALE)); });
        s.Click(CCompositeLinerDlg::IDC_SCALE).Do([&](CDialog& d) {
            // 30 / 30 = 1 and 60 / 30 = 2.
            EXPECT_EQ(Text(d, Composite::IDC_UPPER_SMALL_MIN), "1");
            EXPECT_EQ(Text(d, Composite::IDC_UPPER_SMALL_MAX), "2");
            // 5, 10 and 20 are each divided by 5, giving 1, 2 and 4.
            EXPECT_EQ(Text(d, Composite::IDC_LOWER_LARGE_MIN), "1");
            EXPECT_EQ(Text(d, Composite::IDC_LOWER_LARGE_MODE), "2");
            EXPECT_EQ(Text(d, Composite::IDC_LOWER_LARGE_MAX), "4");
        });
        // Off and on again: the numbers come back.
        s.Click(CCompositeLinerDlg::IDC_SCALE).Do([&](CDialog& d) {
            // The second click turns the switch off: 2 * 30 = 60, the number first loaded.
            EXPECT_EQ(Text(d, Composite::IDC_UPPER_SMALL_MAX), "60");
        });
        // The third click leaves the switch on, so OK has to store the divided numbers together
        // with option 1. Storing one without the other would change what the rows mean.
        s.Click(CCompositeLinerDlg::IDC_SCALE).Ok();
        ExpectJustification(script, seen);
    });
    EXPECT_EQ(phase.m_liner.m_liningOption, 1);
    EXPECT_EQ(Density(phase, 0, 0), "TRIANGULAR(1,1,2)");
    EXPECT_EQ(Density(phase, 1, 2), "TRIANGULAR(1,2,4)");
    ASSERT_TRUE(seen);
    EXPECT_EQ(seen->phaseGroups, G::kDoubleCompositeUpper);
}

// OK accepts a row whose maximum lies below its minimum; the error is recorded in the distribution
// instead of stopping the dialog.
TEST_F(LinerDefectsDlgTest, RowsKeepSixDecimalsAndAReversedRowIsStoredWithItsErrors) {
    CPhase phase = Given(4);
    std::optional<JustificationRequest> seen;
    RunLayer(phase, [&](ModalScript& script, Steps& s) {
        s.SetText(Layer::IDC_SMALL_MAX, "0.0000004")
            .SetText(Layer::IDC_MEDIUM_MIN, "9")
            .SetText(Layer::IDC_MEDIUM_MAX, "3")
            .Ok();
        ExpectJustification(script, seen);
    });
    // 0.0000004 rounds to 0.000000 at six decimals, so the maximum is stored as 0 beside the
    // untouched minimum of 0.
    EXPECT_EQ(Density(phase, 0, 0), "TRIANGULAR(0,0,0)");
    const CDistribution& reversed = phase.m_liner.m_geomembranes[0].m_populations[1].m_density.m_distribution;
    EXPECT_NE(reversed.m_errorBits, 0);
    // The bounds stay in the order typed, 9 then 3; they are not swapped into a valid range.
    EXPECT_EQ(reversed.GetMin(), 9);
    EXPECT_EQ(reversed.GetMax(), 3);
}

// Here a new growth start needs no reason, while the scale switch does even when no row was typed
// into. The group follows the liner type, 4 for single and 5 for double.
TEST_F(LinerDefectsDlgTest, GeomembraneLinerAsksOnlyForChangedRows) {
    struct Case {
        const char* name;
        int type;
        std::function<void(Steps&)> steps;
        std::uint32_t mask;
    };
    const Case cases[] = {
        {"growth start only", 4, [](Steps& s) { s.SetText(Layer::IDC_GROWTH_START, "300"); }, 0},
        {"scale switch only", 4, [](Steps& s) { s.Click(CLinerLayerDlg::IDC_SCALE); }, G::kSingleGeomembrane},
        {"a row of a single liner", 4, [](Steps& s) { s.SetText(Layer::IDC_LARGE_MAX, "4"); }, G::kSingleGeomembrane},
        {"a row of a double liner", 5, [](Steps& s) { s.SetText(Layer::IDC_SMALL_MIN, "1"); }, G::kDoubleGeomembrane},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CPhase phase = Given(c.type);
        std::optional<JustificationRequest> seen;
        RunLayer(phase, [&](ModalScript& script, Steps& s) {
            c.steps(s);
            s.Ok();
            if (c.mask) ExpectJustification(script, seen);
        });
        if (c.mask) {
            ASSERT_TRUE(seen);
            EXPECT_EQ(seen->phase, &phase);
            EXPECT_EQ(seen->phaseGroups, c.mask);
        }
    }
    // The growth start and doubling time must still be stored although no justification is asked
    // for them.
    CPhase phase = Given(4);
    RunLayer(phase, [&](ModalScript&, Steps& s) {
        s.SetText(Layer::IDC_GROWTH_START, "300").SetText(Layer::IDC_DOUBLING_TIME, "70").Ok();
    });
    EXPECT_EQ(phase.m_liner.m_defectGrowthStart, 300);
    EXPECT_EQ(phase.m_liner.m_defectDoublingTime, 70);
}

// Type 5 differs from type 4 in its title, group text and note, in its help context, and in having
// the drainage button enabled.
TEST_F(LinerDefectsDlgTest, GeomembraneLinerTextsAndItsDrainageButtonByType) {
    for (int type : {4, 5}) {
        SCOPED_TRACE(type);
        CPhase phase = Given(type);
        RunLayer(phase, [&](ModalScript&, Steps& s) {
            s.Do([&](CDialog& d) {
                EXPECT_EQ(d.GetWindowText().str(), type == 4 ? "T212400" : "T212500");
                EXPECT_EQ(Text(d, Layer::IDC_GEOMEMBRANE_GROUP), type == 4 ? "T212301" : "T212502");
                EXPECT_EQ(Text(d, Layer::IDC_DOUBLE_NOTE), type == 4 ? "" : "T212501");
                EXPECT_EQ(Text(d, Layer::IDC_MODE_HEADER), "T212605");
                EXPECT_EQ(Enabled(d, CLinerLayerDlg::IDC_DRAINAGE), type == 5);
                EXPECT_EQ(Text(d, Layer::IDC_MEDIUM_MAX), "5");
            });
            // The Do step comes after the click, so it reads the request that this click made.
            s.Click(IDHELP).Do([&](CDialog&) { EXPECT_EQ(LastHelpRequest().context, type == 4 ? 2070u : 2080u); });
            s.Cancel();
        });
    }
    CPhase composite = Given(6);
    RunComposite(composite, [&](ModalScript&, Steps& s) {
        s.Help().Do([&](CDialog&) { EXPECT_EQ(LastHelpRequest().context, 2076u); }).Cancel();
    });
}

// The drainage layer between two liners is edited on the dialog's own copy: it reaches the
// given phase with OK, together with the reason given for it, and Cancel drops both.
TEST_F(LinerDefectsDlgTest, TheDrainageLayerReachesTheGivenPhaseOnlyWithOk) {
    // Works for both dialogs, as they use the same button id. The nested dialogs are scripted in
    // the order they open: the drainage form, then the justification list that its OK brings up.
    auto editDrainage = [this](ModalScript& script, Steps& s) {
        s.Click(CLinerLayerDlg::IDC_DRAINAGE);
        script.Dialog(IDD_LINER_DRAINAGE).SetText(CDrainageForm::IDC_SPACING, "7").Ok();
        JustifyWith(script, "Drains every 7 m");
    };
    for (bool accept : {false, true}) {
        SCOPED_TRACE(accept);
        CPhase phase = Given(5);
        // Keeps the original reason, which a cancelled run must leave in place.
        const CPhase before(phase);
        RunLayer(phase, [&](ModalScript& script, Steps& s) {
            editDrainage(script, s);
            // Nothing more is scripted after OK: the drainage change has been justified already,
            // and no liner row changed.
            accept ? s.Ok() : s.Cancel();
        });
        // 0 is the spacing the phase started with, so it shows that the 7 was dropped.
        EXPECT_EQ(phase.m_linerDrainage.m_drainSpacing, accept ? 7 : 0);
        EXPECT_EQ(Reason(phase, 35), accept ? "Drains every 7 m" : Reason(before, 35));
    }
    for (bool accept : {false, true}) {
        SCOPED_TRACE(accept);
        CPhase phase = Given(6);
        RunComposite(phase, [&](ModalScript& script, Steps& s) {
            editDrainage(script, s);
            accept ? s.Ok() : s.Cancel();
        });
        EXPECT_EQ(phase.m_linerDrainage.m_drainSpacing, accept ? 7 : 0);
        EXPECT_EQ(Reason(phase, 35) == "Drains every 7 m", accept);
    }
}

}  // namespace
