// What the infiltration, geometry and inventory dialogs share as pages of the new-model wizard:
// Back and Next shown only in wizard mode, each ending the page with its code after a
// successful write-back, a refused entry keeping the page open, and the help of each dialog.
#include "app/PhaseLinkDialogs.h"
#include "dialogs/GeometryDlg.h"
#include "dialogs/InfiltrationDlg.h"
#include "dialogs/InventoryDlg.h"
#include "platform/Wnd.h"
#include "tests/dialogs/PhaseInputFixture.h"

namespace {

using Ids = CInputDialogIds;

// Every test here walks kPages or looks a page up in it, and drives the chosen dialog with a
// ModalScript. The interactions are queued before page.run opens the modal dialog, because that
// call returns only once the dialog has ended, and Finished() then shows whether the whole script
// was played. The pages of one test share the fixture's model, so what one page writes back is
// what the next one starts from.
struct Page {
    const char* name;
    UINT id;
    DWORD help;
    std::function<INT_PTR(CLandfillModel&, bool wizard)> run;
};

// Each run function builds a new dialog per call and takes the address of the phase only then, so
// no pointer into m_phases outlives a change of that vector. The inventory dialog gets no phase,
// only the model.
const Page kPages[] = {
    {"infiltration", IDD_INFILTRATION, 2030,
     [](CLandfillModel& m, bool w) { return CInfiltrationDlg(&m, &m.m_phases[0], w).DoModal(); }},
    {"geometry", IDD_GEOMETRY, 2020,
     [](CLandfillModel& m, bool w) { return CGeometryDlg(&m, &m.m_phases[0], w).DoModal(); }},
    {"inventory", IDD_INVENTORY, 2010, [](CLandfillModel& m, bool w) { return CInventoryDlg(&m, w).DoModal(); }},
};

class PhaseInputPagesTest : public PhaseInputTest {
protected:
    void SetUp() override {
        // The base set-up has to come first: it resets the model, and Phase() needs the phase that
        // this creates.
        PhaseInputTest::SetUp();
        // A geometry the geometry page accepts as it stands.
        CGeometryRecord& g = Phase().m_geometry;
        // The values agree with one another: 50 by 40 gives the base area of 2000, and the top
        // area of 3000 is larger than the base.
        g.m_cellCount = 2;
        g.m_cellLength = 50;
        g.m_cellWidth = 40;
        g.m_cellBaseArea = 2000;
        g.m_cellTopArea = 3000;
    }
};

TEST_F(PhaseInputPagesTest, WizardModeShowsBackAndNextAndEndsWithTheirCodes) {
    for (const Page& page : kPages) {
        SCOPED_TRACE(page.name);
        // Each button is paired with the value DoModal must return for it, which is neither the
        // button's own id nor IDOK.
        for (auto [button, code] : {std::pair{Ids::IDC_BACK, 101}, std::pair{Ids::IDC_NEXT, 102}}) {
            ModalScript script;
            script.Dialog(page.id)
                .Do([](CDialog& d) {
                    // OK carries another caption in the wizard than outside it, T200006 here
                    // against T200001 in the plain run below.
                    EXPECT_EQ(d.GetDlgItem(IDOK)->GetWindowText().str(), "T200006");
                    EXPECT_EQ(d.GetDlgItem(Ids::IDC_BACK)->GetWindowText().str(), "T200004");
                    EXPECT_EQ(d.GetDlgItem(Ids::IDC_NEXT)->GetWindowText().str(), "T200005");
                    for (int id : {Ids::IDC_BACK, Ids::IDC_NEXT}) {
                        EXPECT_TRUE(d.GetDlgItem(id)->IsWindowVisible()) << id;
                        EXPECT_TRUE(d.GetDlgItem(id)->IsWindowEnabled()) << id;
                    }
                })
                .Click(button);
            EXPECT_EQ(page.run(m, true), code);
            EXPECT_TRUE(script.Finished()) << script.Report();
        }
        ModalScript plain;
        plain.Dialog(page.id)
            .Do([](CDialog& d) {
                EXPECT_EQ(d.GetDlgItem(IDOK)->GetWindowText().str(), "T200001");
                // Outside the wizard the two buttons still exist, as GetDlgItem must find them,
                // but they are hidden.
                EXPECT_FALSE(d.GetDlgItem(Ids::IDC_BACK)->IsWindowVisible());
                EXPECT_FALSE(d.GetDlgItem(Ids::IDC_NEXT)->IsWindowVisible());
            })
            .Ok();
        EXPECT_EQ(page.run(m, false), IDOK);
        EXPECT_TRUE(plain.Finished()) << plain.Report();
    }
}

TEST_F(PhaseInputPagesTest, BackAndNextWithARefusedEntryKeepThePageOpen) {
    struct Case {
        const char* name;
        UINT id;
        // Adds the entries that the page must refuse; the test itself adds the button click
        // afterwards.
        std::function<void(ModalScript::DialogSteps&)> refuse;
        const char* message;
    };
    const Case cases[] = {
        {"ramp", IDD_INFILTRATION,
         [](ModalScript::DialogSteps& s) {
             // A ramp that starts and ends in the same year, 400, has no length and is refused.
             s.SetText(CInfiltrationDlg::IDC_RAMP_START, "400").SetText(CInfiltrationDlg::IDC_RAMP_END, "400");
         },
         "T401018"},
        {"no cells", IDD_GEOMETRY, [](ModalScript::DialogSteps& s) { s.SetText(CGeometryDlg::IDC_CELL_COUNT, "0"); },
         "T401023"},
        {"no number", IDD_INVENTORY,
         [](ModalScript::DialogSteps& s) { s.SetText(CInventoryDlg::IDC_DEPLETION_HALF_LIFE, "x"); },
         "Please enter a number."},
    };
    for (const Case& c : cases) {
        // The result is dereferenced without a check, so each case must use the id of an entry in
        // kPages.
        const Page& page =
            *std::find_if(std::begin(kPages), std::end(kPages), [&](const Page& p) { return p.id == c.id; });
        for (int button : {Ids::IDC_BACK, Ids::IDC_NEXT}) {
            SCOPED_TRACE(testing::Message() << c.name << " " << button);
            ModalScript script;
            ModalScript::DialogSteps& steps = script.Dialog(c.id);
            c.refuse(steps);
            // The message box comes up while the click is being handled, so the check that the
            // page has not ended runs after it was answered. LeaveOpen finishes the steps without
            // a closing button.
            steps.Click(button).Do([](CDialog& d) { EXPECT_FALSE(d.IsEnded()); }).LeaveOpen();
            script.MessageBoxExactly(c.message);
            // The page was never ended by its button, so the result must differ from that button's
            // code.
            EXPECT_NE(page.run(m, true), button == Ids::IDC_BACK ? 101 : 102);
            EXPECT_TRUE(script.Finished()) << script.Report();
        }
    }
}

TEST_F(PhaseInputPagesTest, HelpButtonAndF1OpenTheContextOfEachDialog) {
    for (const Page& page : kPages) {
        SCOPED_TRACE(page.name);
        ResetHelpRequests();
        ModalScript script;
        script.Dialog(page.id)
            .Click(IDHELP)
            .Do([&](CDialog&) {
                EXPECT_EQ(LastHelpRequest().context, page.help);
                EXPECT_EQ(LastHelpRequest().command, static_cast<UINT>(HELP_CONTEXT));
                // Clearing the record here makes the count of 1 below stand for the F1 request
                // alone.
                ResetHelpRequests();
            })
            .Help()
            .Do([&](CDialog&) {
                EXPECT_EQ(LastHelpRequest().context, page.help);
                EXPECT_EQ(LastHelpRequest().count, 1);
            })
            .Cancel();
        EXPECT_EQ(page.run(m, false), IDCANCEL);
        EXPECT_TRUE(script.Finished()) << script.Report();
    }
}

TEST_F(PhaseInputPagesTest, ThePhaseViewLinksOpenTheDialogsOnTheCurrentPhaseOutsideTheWizard) {
    m.AddPhase(3000, 1000, 400, 300, "East");
    // The new phase takes over the geometry prepared in SetUp, so the geometry page accepts it
    // with only the cell count changed.
    m.m_phases[1].m_geometry = Phase().m_geometry;
    // With the second phase current, a dialog that always edited the first one would fail the
    // checks at the end.
    m.m_currentPhase = 1;
    m.m_useKappa = 1;  // not a wizard flag for the geometry dialog
    const std::pair<int, UINT> links[] = {{0, IDD_INFILTRATION}, {1, IDD_GEOMETRY}, {2, IDD_INVENTORY}};
    // Indexed by the link number, so the order must match that of links.
    const int fields[] = {CInfiltrationDlg::IDC_CHANGE_YEAR, CGeometryDlg::IDC_CELL_COUNT,
                          CInventoryDlg::IDC_DEPLETION_HALF_LIFE};
    for (const auto& [link, id] : links) {
        SCOPED_TRACE(link);
        ModalScript script;
        script.Dialog(id)
            .Do([&](CDialog& d) {
                EXPECT_FALSE(d.GetDlgItem(Ids::IDC_BACK)->IsWindowVisible());
                EXPECT_EQ(d.GetDlgItem(IDOK)->GetWindowText().str(), "T200001");
            })
            .SetText(fields[link], link == 0   ? "77"
                                   : link == 1 ? "4"
                                               : "12")
            .Ok();
        // A changed infiltration or geometry value brings up a justification dialog after OK,
        // which the script has to answer before the call can return.
        if (link != 2) script.Dialog(IDD_JUSTIFICATION).Ok();  // the inventory compares no depletion value
        EXPECT_EQ(RunComponentDialog(static_cast<PhaseLink>(link), m), IDOK);
        EXPECT_TRUE(script.Finished()) << script.Report();
    }
    EXPECT_EQ(m.m_phases[1].m_infiltrationChangeYear, 77);
    EXPECT_EQ(m.m_phases[1].m_geometry.m_cellCount, 4);
    EXPECT_EQ(m.m_phases[0].m_infiltrationChangeYear, Phase().m_infiltrationChangeYear);
    // The first phase keeps the 2 cells from SetUp; the 4 typed into the dialog belongs to the
    // second phase.
    EXPECT_NE(m.m_phases[0].m_geometry.m_cellCount, 4);
}

}  // namespace
