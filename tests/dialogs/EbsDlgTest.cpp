// The engineered barrier dialog and the mineral layer dialog: the liner type shown but not
// chosen, the detail dialog of each type, the chain of working copies from the detail dialogs
// to the live phase (and what a Cancel on each level drops), the groups asked for, the wizard
// buttons and help.
#include <QColor>
#include <QDir>
#include <QImage>
#include <QPixmap>
#include <QWidget>

#include "app/PhaseLinkDialogs.h"
#include "dialogs/CompositeLinerDlg.h"
#include "dialogs/DrainageDlg.h"
#include "dialogs/EbsDlg.h"
#include "dialogs/LinerDlg.h"
#include "dialogs/LinerLayerDlg.h"
#include "dialogs/RetardationDlg.h"
#include "language/LanguageTable.h"
#include "tests/dialogs/BarrierDialogFixture.h"

namespace {

namespace G = JustificationGroups;
using Steps = ModalScript::DialogSteps;

// Fixture for the barrier and liner dialog tests. Its helpers run a modal dialog from a script:
// the steps are written down first, DoModal then plays them, and the script must be used up at the
// end. RunEbs works on the live phase, RunLiner on a phase the test supplies.
class EbsDlgTest : public BarrierDialogTest {
protected:
    // The script must exist before DoModal, which returns only once the dialog has closed. The
    // barrier dialog is entered in the script before the callback runs, so dialogs that the
    // callback adds come after it. The result is the dialog's end code, such as IDOK or a wizard
    // code.
    INT_PTR RunEbs(const std::function<void(ModalScript&, Steps&)>& steps, bool wizard = false) {
        ModalScript script;
        steps(script, script.Dialog(IDD_EBS));
        CEbsDlg dlg(&Live(), wizard, nullptr);
        const INT_PTR result = dlg.DoModal();
        // EXPECT and not ASSERT, because ASSERT returns without a value and cannot be used in a
        // function that returns INT_PTR.
        EXPECT_TRUE(script.Finished()) << script.Report();
        return result;
    }
    // Opens the liner dialog without the barrier dialog above it, so an OK writes straight to the
    // phase passed in. Tests usually pass a copy of the live phase to leave that one untouched.
    INT_PTR RunLiner(CPhase& phase, const std::function<void(ModalScript&, Steps&)>& steps) {
        ModalScript script;
        steps(script, script.Dialog(IDD_LINER));
        CLinerDlg dlg(&phase, nullptr);
        const INT_PTR result = dlg.DoModal();
        EXPECT_TRUE(script.Finished()) << script.Report();
        return result;
    }
    // Index 0 is the first layer, which is the lower one of a double liner; index 1 is the second,
    // upper layer. The index is not checked.
    const CPathwayLayer& Layer(const CPhase& phase, int i) {
        return phase.m_liner.m_mineralLayers[static_cast<size_t>(i)];
    }
};

TEST_F(EbsDlgTest, ShowsTheLinerTypeWithPicturesThatCannotBeClicked) {
    Live().m_liner.m_linerType = 5;
    RunEbs([&](ModalScript&, Steps& s) {
        s.Do([&](CDialog& d) {
            auto& ebs = static_cast<CEbsDlg&>(d);
            EXPECT_EQ(d.GetWindowText().str(), "T212000");
            EXPECT_EQ(Text(d, CEbsDlg::IDC_DETAILS), "T212014");
            EXPECT_EQ(Text(d, CEbsDlg::IDC_LEGEND), "T212008");
            EXPECT_EQ(Text(d, CEbsDlg::IDC_LEGEND_WASTE), "T212009");
            EXPECT_EQ(Text(d, CEbsDlg::IDC_LEGEND_GROUND), "T212013");
            EXPECT_EQ(Text(d, IDOK), "T200001");
            EXPECT_FALSE(Visible(d, CEbsDlg::IDC_BACK));
            EXPECT_FALSE(Visible(d, CEbsDlg::IDC_NEXT));
            for (int type = 0; type < CEbsDlg::kTypeCount; ++type) {
                SCOPED_TRACE(type);
                const int radio = CEbsDlg::kRadios[static_cast<size_t>(type)];
                // The captions follow the type number: type 0 expects T212001 and type 6 expects
                // T212007.
                EXPECT_EQ(Text(d, radio), "T" + std::to_string(212001 + type));
                // Type 5 was set on the live phase above, so exactly that radio button is checked
                // although none of them is enabled.
                EXPECT_EQ(Checked(d, radio), type == 5);
                EXPECT_FALSE(Enabled(d, radio));
                EXPECT_FALSE(Enabled(d, CEbsDlg::kPictures[static_cast<size_t>(type)]));
                EXPECT_NE(ebs.m_pictureButtons[static_cast<size_t>(type)].GetBitmap(), nullptr);
            }
            EXPECT_EQ(ebs.m_bitmaps[1].GetSize(), CSize(108, 88));
        });
        s.Click(IDHELP).Do([](CDialog&) { EXPECT_EQ(LastHelpRequest().context, 2050u); }).Cancel();
    });
}

// The pictures are drawn in their colours, as the legend is, although they cannot be clicked.
TEST_F(EbsDlgTest, ThePicturesAreDrawnInColour) {
    RunEbs([&](ModalScript&, Steps& s) {
        s.Do([&](CDialog& d) {
            for (int id : CEbsDlg::kPictures) {
                SCOPED_TRACE(id);
                QWidget* w = d.GetDlgItem(id)->m_hWnd;
                // An ASSERT inside this callback leaves only the callback, not the test. A picture
                // that is enabled would make the colour check pointless.
                ASSERT_FALSE(w->isEnabled());
                const QImage image = w->grab().toImage();
                int coloured = 0;
                for (int y = 0; y < image.height(); ++y)
                    for (int x = 0; x < image.width(); ++x)
                        if (QColor(image.pixel(x, y)).hsvSaturation() > 60) ++coloured;
                EXPECT_GT(coloured, image.width() * image.height() / 20);
            }
        });
        s.Cancel();
    });
}

// The mineral layer dialog is titled with the composite dialog's button caption, without "...".
TEST_F(EbsDlgTest, TheMineralLayerTitleHasNoEllipsis) {
    // The ellipsis can only be checked with real captions; the test table holds just T numbers.
    // The table is shared by the whole program, so it has to be put back at the end.
    ASSERT_TRUE(theLanguageTable.Load("English"));
    // These are the two types whose mineral layer is reached through the composite dialog.
    for (int type : {3, 6}) {
        CPhase phase(Live());
        phase.m_liner.m_linerType = type;
        RunLiner(phase, [&](ModalScript&, Steps& s) {
            s.Do([&](CDialog& d) { EXPECT_EQ(d.GetWindowText().str(), "Mineral Layer"); }).Cancel();
        });
    }
    // The other tests compare captions with T numbers and would fail if the English table stayed
    // loaded.
    ASSERT_TRUE(theLanguageTable.Load("Test"));
}

TEST_F(EbsDlgTest, DetailsOpensTheDialogOfTheTypeAndNothingWithoutABarrier) {
    // Indexed by liner type. The 0 for type 0 means that Details opens no dialog.
    const UINT details[CEbsDlg::kTypeCount] = {
        0, IDD_LINER, IDD_LINER, IDD_COMPOSITE_LINER, IDD_LINER_LAYER, IDD_LINER_LAYER, IDD_COMPOSITE_LINER};
    for (int type = 0; type < CEbsDlg::kTypeCount; ++type) {
        SCOPED_TRACE(type);
        Live().m_liner.m_linerType = type;
        // A copy taken before the run, since the barrier dialog is closed with OK and its write
        // back must leave the record equal to this one.
        const CLinerRecord before = Live().m_liner;
        const INT_PTR result = RunEbs([&](ModalScript& script, Steps& s) {
            s.Click(CEbsDlg::IDC_DETAILS);
            // The detail dialog is cancelled, so the OK that follows has no edit to store. For
            // type 0 no second dialog is scripted.
            if (details[type]) script.Dialog(details[type]).Cancel();
            s.Ok();
        });
        EXPECT_EQ(result, IDOK);
        // The type never changes here, so group 0x2 is never asked for.
        EXPECT_TRUE(Live().m_liner == before);
    }
}

// A mineral liner edited two levels down: the reason asked by the liner dialog lives in the
// barrier dialog's copy until its OK, and a Cancel on either level drops value and reason.
TEST_F(EbsDlgTest, TheLinerDialogsResultReachesTheLivePhaseOnlyThroughTheBarrierOk) {
    Live().m_liner.m_linerType = 1;
    // The default reason and the unset value are read before any edit, so the test compares with
    // what the fixture really holds.
    const std::string defaultReason = Reason(Live(), 26);
    const std::string unset = Layer(Live(), 0).m_dispersivity.GetText();
    struct Case {
        const char* name;
        bool linerOk, ebsOk;
    };
    for (const Case& c : {Case{"both accepted", true, true}, Case{"barrier cancelled", true, false},
                          Case{"liner cancelled", false, true}}) {
        SCOPED_TRACE(c.name);
        std::optional<JustificationRequest> seen;
        RunEbs([&](ModalScript& script, Steps& s) {
            s.Click(CEbsDlg::IDC_DETAILS);
            Steps& liner = script.Dialog(IDD_LINER);
            // Dispersivity on a single liner falls in the mineral transport group, whose reason is
            // the justification with id 26.
            liner.Type(CLinerDlg::IDC_DISPERSIVITY, "SINGLE(0.25)");
            if (c.linerOk) {
                liner.Ok();
                // The request comes up after the liner dialog's OK, so it is scripted after that
                // step and before the barrier dialog ends.
                JustifyWith(script, "Tracer test on the clay", &seen);
            } else {
                liner.Cancel();
            }
            c.ebsOk ? s.Ok() : s.Cancel();
        });
        // Both levels must accept. With the liner accepted and the barrier cancelled this is
        // false, and the old value and the default reason are expected.
        const bool stored = c.linerOk && c.ebsOk;
        EXPECT_EQ(Layer(Live(), 0).m_dispersivity.GetText(), stored ? "SINGLE(0.25)" : unset);
        EXPECT_EQ(Reason(Live(), 26), stored ? "Tracer test on the clay" : defaultReason);
        if (c.linerOk) {
            ASSERT_TRUE(seen);
            // The address is only compared and never followed, because the barrier dialog is
            // already gone when RunEbs has returned.
            EXPECT_NE(seen->phase, &Live()) << "asked on the barrier dialog's copy";
            EXPECT_EQ(seen->phaseGroups, G::kMineralTransport);
        }
        // The first case stores its value and reason in the live phase. Without this reset the two
        // cancelled cases would find them there and fail.
        Live().m_liner.m_mineralLayers[0].m_dispersivity = CParameter();
        for (CJustification& j : Live().m_justifications)
            if (j.m_id == 26) j.m_text = defaultReason;
    }
}

TEST_F(EbsDlgTest, OkKeepsTheLivePhasesResultsAndEverythingTheBarrierDoesNotEdit) {
    Live().m_liner.m_linerType = 2;
    // Results, highlight and drain spacing lie outside the liner record. They get recognisable
    // values here, so an OK that replaced them with defaults would show below.
    Live().m_stats[SeriesId::EbsLeakage].m_series.resize(5);
    Live().m_highlighted = true;
    Live().m_drainage.m_drainSpacing = 42;
    std::optional<JustificationRequest> seen;
    RunEbs([&](ModalScript& script, Steps& s) {
        s.Click(CEbsDlg::IDC_DETAILS);
        script.Dialog(IDD_LINER).Type(CLinerDlg::IDC_SECOND_THICKNESS, "SINGLE(0.6)").Ok();
        ExpectJustification(script, seen);
        s.Ok();
    });
    // The second thickness box belongs to layer index 1, and on a double liner its change is put
    // in the upper group.
    EXPECT_EQ(Layer(Live(), 1).m_thickness.GetText(), "SINGLE(0.6)");
    EXPECT_EQ(Live().m_stats[SeriesId::EbsLeakage].m_series.size(), 5u);
    EXPECT_TRUE(Live().m_highlighted);
    EXPECT_EQ(Live().m_drainage.m_drainSpacing, 42);
    ASSERT_TRUE(seen);
    EXPECT_EQ(seen->phaseGroups, G::kDoubleMineralUpper);
}

TEST_F(EbsDlgTest, WizardModeShowsBackAndNextWhichWriteBackAndEndThePage) {
    Live().m_liner.m_linerType = 4;
    // Each button ends the dialog with its own code, 101 for Back and 102 for Next, so no OK step
    // is scripted.
    for (const auto& [button, code] : {std::pair{CEbsDlg::IDC_BACK, 101}, std::pair{CEbsDlg::IDC_NEXT, 102}}) {
        // Set again for each button. Otherwise the 90 stored by Back would still be there and the
        // check for Next would pass even if it wrote nothing.
        Live().m_liner.m_defectGrowthStart = 150;
        const INT_PTR result = RunEbs(
            [&](ModalScript& script, Steps& s) {
                s.Do([&](CDialog& d) {
                    EXPECT_EQ(Text(d, IDOK), "T200006");
                    EXPECT_EQ(Text(d, CEbsDlg::IDC_BACK), "T200004");
                    EXPECT_EQ(Text(d, CEbsDlg::IDC_NEXT), "T200005");
                    EXPECT_TRUE(Visible(d, button));
                    EXPECT_TRUE(Enabled(d, button));
                });
                s.Click(CEbsDlg::IDC_DETAILS);
                // This edit is accepted with no justification scripted after it.
                script.Dialog(IDD_LINER_LAYER).SetText(CLinerLayerDlg::IDC_GROWTH_START, "90").Ok();
                s.Click(button);
            },
            true);
        EXPECT_EQ(result, code);
        EXPECT_EQ(Live().m_liner.m_defectGrowthStart, 90);
    }
}

TEST_F(EbsDlgTest, TheCompositeLinersMineralLayerIsJustifiedByTheCompositeDialog) {
    for (int type : {3, 6}) {
        SCOPED_TRACE(type);
        Live().m_liner.m_linerType = type;
        std::optional<JustificationRequest> seen;
        RunEbs([&](ModalScript& script, Steps& s) {
            s.Click(CEbsDlg::IDC_DETAILS);
            // The reference is kept because the composite dialog's OK is added only after the
            // mineral layer dialog has been scripted. The same pattern is used wherever one dialog
            // opens another.
            Steps& composite = script.Dialog(IDD_COMPOSITE_LINER);
            composite.Click(CCompositeLinerDlg::IDC_MINERAL);
            script.Dialog(IDD_LINER)
                .Do([&](CDialog& d) {
                    EXPECT_EQ(d.GetWindowText().str(), "T212311");
                    // Type 6 has a second mineral layer and type 3 has not, so only type 6 enables
                    // the box.
                    EXPECT_EQ(Enabled(d, CLinerDlg::IDC_SECOND_THICKNESS), type == 6);
                    EXPECT_FALSE(Enabled(d, CLinerDlg::IDC_DRAINAGE));
                    EXPECT_EQ(Text(d, CLinerDlg::IDC_LAYER_GROUP), type == 3 ? "T212101" : "T212201");
                })
                .Type(CLinerDlg::IDC_CONDUCTIVITY, "SINGLE(0.002)")
                .Ok();  // no request of its own for these types
            composite.Ok();
            // The request appears once the composite dialog is accepted. Its group depends on the
            // type, though the edited box is the same.
            ExpectJustification(script, seen);
            s.Ok();
        });
        ASSERT_TRUE(seen);
        EXPECT_EQ(seen->phaseGroups, type == 3 ? G::kCompositeMineral : G::kDoubleCompositeLower);
        // The typed text is parsed and compared as a parameter, so the check does not depend on
        // how the value is written out.
        CParameter typed;
        ASSERT_TRUE(typed.m_distribution.Parse("SINGLE(0.002)"));
        EXPECT_TRUE(Layer(Live(), 0).m_hydraulicConductivity == typed);
        // Back to the default, so that typing the same conductivity for type 6 is a change again
        // and leads to a request.
        Live().m_liner.m_mineralLayers[0].m_hydraulicConductivity = CParameter();
    }
}

TEST_F(EbsDlgTest, LinerDialogShowsOneOrTwoLayersByType) {
    // With this flag off the retardation button is enabled; the last part of the test turns it on
    // and expects the button disabled.
    Model().m_linerNoSorption = false;
    for (int type : {1, 2}) {
        SCOPED_TRACE(type);
        CPhase phase(Live());
        phase.m_liner.m_linerType = type;
        ASSERT_TRUE(phase.m_liner.m_mineralLayers[0].m_thickness.m_distribution.Parse("SINGLE(1)"));
        // The second thickness is filled for type 1 as well, to show that the box stays empty
        // there even though the record holds a value.
        ASSERT_TRUE(phase.m_liner.m_mineralLayers[1].m_thickness.m_distribution.Parse("SINGLE(0.5)"));
        RunLiner(phase, [&](ModalScript&, Steps& s) {
            s.Do([&](CDialog& d) {
                EXPECT_EQ(d.GetWindowText().str(), type == 1 ? "T212100" : "T212200");
                EXPECT_EQ(Text(d, CLinerDlg::IDC_THICKNESS_LABEL), type == 1 ? "T212102" : "T212202");
                EXPECT_EQ(Text(d, CLinerDlg::IDC_DISPERSIVITY_LABEL), "T215004");
                EXPECT_EQ(Text(d, CLinerDlg::IDC_RETARDATION), "T202003");
                EXPECT_EQ(Text(d, CLinerDlg::IDC_THICKNESS), "SINGLE(1)");
                EXPECT_EQ(Text(d, CLinerDlg::IDC_SECOND_THICKNESS), type == 1 ? "" : "SINGLE(0.5)");
                EXPECT_EQ(Enabled(d, CLinerDlg::IDC_SECOND_THICKNESS), type == 2);
                EXPECT_EQ(Enabled(d, CLinerDlg::IDC_SECOND_THICKNESS_LABEL), type == 2);
                EXPECT_EQ(Enabled(d, CLinerDlg::IDC_DRAINAGE), type == 2);
                EXPECT_TRUE(Enabled(d, CLinerDlg::IDC_RETARDATION));
            });
            s.Help().Do([&](CDialog&) { EXPECT_EQ(LastHelpRequest().context, type == 1 ? 2065u : 2066u); });
            s.Cancel();
        });
    }
    Model().m_linerNoSorption = true;
    CPhase phase(Live());
    phase.m_liner.m_linerType = 1;
    RunLiner(phase, [&](ModalScript&, Steps& s) {
        s.Do([&](CDialog& d) { EXPECT_FALSE(Enabled(d, CLinerDlg::IDC_RETARDATION)); }).Cancel();
    });
}

TEST_F(EbsDlgTest, LinerDialogOkAsksForTheMineralGroupsOfAClayLiner) {
    struct Case {
        const char* name;
        int type;
        int box;
        std::uint32_t mask;
    };
    // Each row changes one box and names the group it must ask for. In the last row box 0 means
    // nothing is typed and mask 0 means no request is expected.
    const Case cases[] = {
        {"thickness, single", 1, CLinerDlg::IDC_THICKNESS, G::kMineralHydraulics},
        {"porosity, single", 1, CLinerDlg::IDC_POROSITY, G::kMineralHydraulics},
        {"dispersivity, single", 1, CLinerDlg::IDC_DISPERSIVITY, G::kMineralTransport},
        {"second thickness, double", 2, CLinerDlg::IDC_SECOND_THICKNESS, G::kDoubleMineralUpper},
        {"conductivity, double", 2, CLinerDlg::IDC_CONDUCTIVITY, G::kDoubleMineralLower},
        {"nothing", 2, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CPhase phase(Live());
        phase.m_liner.m_linerType = c.type;
        std::optional<JustificationRequest> seen;
        EXPECT_EQ(RunLiner(phase,
                           [&](ModalScript& script, Steps& s) {
                               if (c.box) s.Type(c.box, "SINGLE(0.3)");
                               s.Ok();
                               if (c.mask) ExpectJustification(script, seen);
                           }),
                  IDOK);
        if (c.mask) {
            ASSERT_TRUE(seen);
            // Here the request carries the caller's own phase and not the dialog's working copy.
            EXPECT_EQ(seen->phase, &phase);
            EXPECT_EQ(seen->phaseGroups, c.mask);
        }
    }
}

TEST_F(EbsDlgTest, CancellingTheLinerDialogDropsWhatItsDrainageDialogWrote) {
    CPhase phase(Live());
    phase.m_liner.m_linerType = 2;
    const CDrainageRecord before = phase.m_linerDrainage;
    std::optional<JustificationRequest> seen;
    RunLiner(phase, [&](ModalScript& script, Steps& s) {
        s.Click(CLinerDlg::IDC_DRAINAGE);
        script.Dialog(IDD_LINER_DRAINAGE).SetText(CDrainageForm::IDC_SPACING, "9").Ok();
        // The drainage dialog's OK asks for its reason at once, while the liner dialog is still
        // open.
        ExpectJustification(script, seen);
        s.Do([](CDialog& d) {
             // Shows that the 9 did arrive in the liner dialog's copy. Without this check the test
             // would also pass if the drainage edit had been lost earlier.
             EXPECT_EQ(static_cast<CLinerDlg&>(d).m_phaseCopy.m_linerDrainage.m_drainSpacing, 9);
         }).Cancel();
    });
    EXPECT_TRUE(phase.m_linerDrainage == before);
}

}  // namespace

namespace {

// The liner's sorption is edited on the liner dialog's copy: it reaches the live phase only when
// the liner dialog and then the barrier dialog are accepted.
TEST_F(EbsDlgTest, TheLinersSorptionFollowsTheChainOfCopies) {
    Model().m_linerNoSorption = false;
    Live().m_liner.m_linerType = 1;
    const std::string before = Layer(Live(), 0).m_bulkDensity.GetText();
    // The cancelled round must come first: it leaves the live phase unchanged, so no reset is
    // needed. In the other order the stored 1.8 would make the cancelled round fail.
    for (bool linerOk : {false, true}) {
        SCOPED_TRACE(linerOk);
        std::optional<JustificationRequest> seen;
        RunEbs([&](ModalScript& script, Steps& s) {
            s.Click(CEbsDlg::IDC_DETAILS);
            Steps& liner = script.Dialog(IDD_LINER);
            liner.Click(CLinerDlg::IDC_RETARDATION);
            script.Dialog(IDD_RETARDATION).Type(CRetardationDlg::IDC_BULK_DENSITY, "SINGLE(1.8)").Ok();
            // The retardation dialog's OK asks for the reason before the liner dialog closes, so
            // the request is seen in both rounds.
            ExpectJustification(script, seen);
            if (linerOk) {
                liner.Ok();
            } else {
                liner.Cancel();
            }
            s.Ok();
        });
        ASSERT_TRUE(seen);
        EXPECT_EQ(seen->phaseGroups, G::kLinerRetardation);
        EXPECT_EQ(Layer(Live(), 0).m_bulkDensity.GetText(), linerOk ? "SINGLE(1.8)" : before);
    }
}

}  // namespace

namespace {

// Pictures of the barrier dialogs for a person to look at: each template with its texts.
TEST_F(EbsDlgTest, ScreenshotsOfTheBarrierDialogs) {
    const std::string folder = std::string(KELMORA_BINARY_DIR) + "/screenshots";
    // Creates the missing parent folders too, and succeeds if the folder is already there.
    QDir().mkpath(QString::fromStdString(folder));
    // Type 6 leads through the composite dialog to a mineral dialog with both layers enabled, so
    // one run passes three of the four templates.
    Live().m_liner.m_linerType = 6;
    Live().m_drainage.m_calculateHead = true;
    Live().m_drainage.m_drainageKind = 1;
    ModalScript script;
    Steps& ebs = script.Dialog(IDD_EBS).Screenshot(folder + "/ebs-dialog.png").Click(CEbsDlg::IDC_DETAILS);
    Steps& composite = script.Dialog(IDD_COMPOSITE_LINER).Screenshot(folder + "/composite-liner-dialog.png");
    composite.Click(CCompositeLinerDlg::IDC_MINERAL);
    script.Dialog(IDD_LINER).Screenshot(folder + "/liner-dialog.png").Cancel();
    composite.Cancel();
    ebs.Cancel();
    // Wizard mode, so that Back and Next are in the picture as well.
    CEbsDlg dlg(&Live(), true, nullptr);
    dlg.DoModal();
    // The drainage dialog is opened on its own after the barrier chain has closed, so it has a
    // script of its own.
    ModalScript drainage;
    drainage.Dialog(IDD_DRAINAGE).Screenshot(folder + "/drainage-dialog.png").Cancel();
    CDrainageDlg drainageDlg(&Live(), false, nullptr);
    drainageDlg.DoModal();
    EXPECT_TRUE(script.Finished()) << script.Report();
    EXPECT_TRUE(drainage.Finished()) << drainage.Report();
    // An image that is missing or cannot be read loads as a null image, so this proves that each
    // picture can be opened.
    for (const char* name : {"ebs-dialog.png", "composite-liner-dialog.png", "liner-dialog.png", "drainage-dialog.png"})
        EXPECT_FALSE(QImage(QString::fromStdString(folder + "/" + name)).isNull()) << name;
}

}  // namespace

namespace {

// The phase view's drainage and barrier links open their dialogs on the current phase.
TEST_F(EbsDlgTest, PhaseViewLinksOpenTheDrainageAndBarrierDialogsOnTheCurrentPhase) {
    Model().AddPhase(3000, 1000, 400, 300, "East");
    // Index 1 is used below, so the test must stop here if the second phase was not added.
    ASSERT_EQ(Model().m_phases.size(), 2u);
    Model().m_currentPhase = 1;
    for (const auto& [link, id] :
         {std::pair{PhaseLink::Drainage, IDD_DRAINAGE}, std::pair{PhaseLink::EngineeredBarrier, IDD_EBS}}) {
        SCOPED_TRACE(static_cast<int>(link));
        CPhase* shown = nullptr;
        ModalScript script;
        script.Dialog(id)
            .Do([&](CDialog& d) {
                // The cast must match the dialog that the link opens, since static_cast does not
                // check the type.
                shown = link == PhaseLink::Drainage ? static_cast<CDrainageDlg&>(d).m_phase
                                                    : static_cast<CEbsDlg&>(d).m_phase;
                EXPECT_FALSE(Visible(d, CInputDialog::IDC_NEXT)) << "not in wizard mode";
            })
            .Ok();
        EXPECT_EQ(RunComponentDialog(link, Model()), IDOK);
        EXPECT_TRUE(script.Finished()) << script.Report();
        // Compares addresses and not values: the dialog must work on the current phase itself, not
        // on an equal copy or on the first phase.
        EXPECT_EQ(shown, &Model().m_phases[1]);
    }
    // A model without phases opens nothing.
    CLandfillModel bare;
    // Cleared explicitly, so the test does not depend on what a new model starts with.
    bare.m_phases.clear();
    // An empty script, since neither link may open a dialog here; both calls report IDCANCEL.
    ModalScript none;
    EXPECT_EQ(RunComponentDialog(PhaseLink::Drainage, bare), IDCANCEL);
    EXPECT_EQ(RunComponentDialog(PhaseLink::EngineeredBarrier, bare), IDCANCEL);
    EXPECT_TRUE(none.Finished()) << none.Report();
}

}  // namespace
