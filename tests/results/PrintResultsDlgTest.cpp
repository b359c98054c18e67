// The results selection: which boxes the kind of the last run lets the user choose, what
// Select all and Clear all set, and the bit set that OK stores.
#include <algorithm>
#include <iterator>

#include <QApplication>

#include "model/LandfillModel.h"
#include "model/Phase.h"
#include "platform/Controls.h"
#include "resources/Resources.h"
#include "results/PrintResultsDlg.h"
#include "tests/support/app/ShellFixture.h"
#include "tests/support/gui/ModalScript.h"

namespace {

using Dlg = CPrintResultsDlg;

class PrintResultsDlgTest : public ProgramFolderFixture {
protected:
    void SetUp() override {
        ProgramFolderFixture::SetUp();
        RegisterProgramResources();
        m_model.m_phases.resize(2);
        // The first phase keeps liner type 0 in all cases, and the second decides the liner box:
        // enabled with type 3 in a full run, disabled with type 4. One phase with liner results is
        // thus enough.
        m_model.m_phases[0].m_liner.m_linerType = 0;
        m_model.m_phases[1].m_liner.m_linerType = 3;
        m_model.m_hasVerticalPathway = true;
    }
    // Opens the dialog, runs the steps and ends with OK; the enabled boxes, in template order.
    std::vector<int> Run(std::function<void(ModalScript::DialogSteps&)> steps) {
        std::vector<int> enabled;
        ModalScript script;
        // The enabled state is recorded before the caller's steps act on the dialog. The call of
        // steps(d) below merely queues them; they run inside DoModal.
        ModalScript::DialogSteps& d = script.Dialog(IDD_PRINT_RESULTS).Do([&](CDialog& dlg) {
            for (const auto& box : CPrintResultsDlg::kBoxes)
                if (dlg.GetDlgItem(box.id)->IsWindowEnabled()) enabled.push_back(box.id);
        });
        steps(d);
        CPrintResultsDlg dlg(&m_model, nullptr);
        // Kept in a member because the return value is taken up by the enabled boxes.
        m_result = dlg.DoModal();
        EXPECT_TRUE(script.Finished()) << script.Report();
        return enabled;
    }
    CLandfillModel m_model;
    INT_PTR m_result = 0;
};

bool Checked(CDialog& d, int id) { return static_cast<CButton*>(d.GetDlgItem(id))->GetCheck() != 0; }

TEST_F(PrintResultsDlgTest, KindOfRunDecidesWhatCanBeChosen) {
    struct Case {
        const char* name;
        RunKind kind;
        bool vertical;
        int linerType;
        std::vector<int> enabled;
        int all;
    };
    // The boxes from the top, and the same without one.
    const std::vector<int> full(std::begin(Dlg::kBoxIds), std::end(Dlg::kBoxIds));
    auto without = [&](int id) {
        // The id has to be among the boxes, since erasing at the end iterator is undefined.
        std::vector<int> v = full;
        v.erase(std::find(v.begin(), v.end(), id));
        return v;
    };
    // The last value of a case is the bit set of its enabled boxes: 0x1FFF, thirteen bits, for a
    // full run, 0x718 for hydraulics only, 0x0FFF without the vertical pathway and 0x1FDF without
    // liner results.
    const Case cases[] = {
        {"full run", RunKind::MonteCarlo, true, 3, full, 0x1FFF},
        {"head only", RunKind::HeadOnly, true, 3, {Dlg::IDC_HEAD_ON_BARRIER}, 0x100},
        {"hydraulics only",
         RunKind::HydraulicsOnly,
         true,
         3,
         {Dlg::IDC_TREATMENT_FLOW, Dlg::IDC_HEAD_ON_BARRIER, Dlg::IDC_BREAKOUT, Dlg::IDC_LEAKAGE,
          Dlg::IDC_AQUIFER_FLOW},
         0x8 | 0x100 | 0x10 | 0x200 | 0x400},
        {"no vertical pathway", RunKind::MonteCarlo, false, 3, without(Dlg::IDC_VERTICAL_BASE), 0x1FFF & ~0x1000},
        {"no liner results", RunKind::MonteCarlo, true, 4, without(Dlg::IDC_LINER_BASE), 0x1FFF & ~0x20},
    };
    for (const Case& c : cases) {
        m_model.m_runKind = c.kind;
        m_model.m_hasVerticalPathway = c.vertical;
        m_model.m_phases[1].m_liner.m_linerType = c.linerType;
        // A bit set stored earlier holds everything; boxes that cannot be chosen open cleared.
        m_model.m_resultsReportSections = 0x1FFF;
        // Filled in the order of kBoxes, so index i means the same box in both when they are
        // compared below.
        std::vector<bool> openedChecked;
        const std::vector<int> enabled = Run([&](ModalScript::DialogSteps& d) {
            d.Do([&](CDialog& dlg) {
                for (const auto& box : CPrintResultsDlg::kBoxes) openedChecked.push_back(Checked(dlg, box.id));
            });
            // Clearing first makes the stored set the work of Select all alone. Select all has to
            // leave disabled boxes unchecked, or their bits would turn up in the result.
            d.Click(Dlg::ID_CLEAR_ALL).Click(Dlg::ID_SELECT_ALL).Ok();
        });
        EXPECT_EQ(enabled, c.enabled) << c.name;
        for (size_t i = 0; i < CPrintResultsDlg::kBoxes.size(); ++i) {
            const int id = CPrintResultsDlg::kBoxes[i].id;
            const bool on = std::find(c.enabled.begin(), c.enabled.end(), id) != c.enabled.end();
            // With all thirteen bits stored beforehand, a box opens checked exactly when it is
            // enabled.
            EXPECT_EQ(openedChecked[i], on) << c.name << " box " << id;
        }
        EXPECT_EQ(m_result, IDOK) << c.name;
        EXPECT_EQ(m_model.m_resultsReportSections, c.all) << c.name;
    }
}

TEST_F(PrintResultsDlgTest, OpensWithThePreviousChoiceAndStoresTheCheckedBoxes) {
    m_model.m_resultsReportSections = 0x4 | 0x100;
    Run([&](ModalScript::DialogSteps& d) {
        d.Do([](CDialog& dlg) {
            EXPECT_TRUE(Checked(dlg, Dlg::IDC_COMPLIANCE_POINT));
            EXPECT_TRUE(Checked(dlg, Dlg::IDC_HEAD_ON_BARRIER));
            EXPECT_FALSE(Checked(dlg, Dlg::IDC_SOURCE));
        });
        // Each click flips one box: 0x4 goes off and 0x80 goes on, so 0x104 becomes 0x180.
        d.Click(Dlg::IDC_COMPLIANCE_POINT).Click(Dlg::IDC_PEAK_TIMES_COMPLIANCE).Ok();
    });
    EXPECT_EQ(m_result, IDOK);
    EXPECT_EQ(m_model.m_resultsReportSections, 0x100 | 0x80);
}

TEST_F(PrintResultsDlgTest, NothingChosenSaysSoAndLosesThePreviousChoice) {
    m_model.m_resultsReportSections = 0x1;
    ModalScript script;
    // OK with no box checked brings up the message and leaves the dialog open, so the script needs
    // a Cancel to end it.
    script.Dialog(IDD_PRINT_RESULTS).Click(Dlg::ID_CLEAR_ALL).Ok().Cancel();
    script.MessageBox("T229017").Type(MB_OK);
    CPrintResultsDlg dlg(&m_model, nullptr);
    EXPECT_EQ(dlg.DoModal(), IDCANCEL);
    EXPECT_TRUE(script.Finished()) << script.Report();
    // The refused OK has already replaced 0x1 with the empty set, and Cancel does not bring it
    // back.
    EXPECT_EQ(m_model.m_resultsReportSections, 0);
}

}  // namespace
