// File New's wizard: the two opening dialogs, then one input dialog per page chosen by the end
// code of the page before.
#include <string>
#include <vector>

#include <Qt>

#include "dialogs/NewModelWizard.h"
#include "model/LandfillModel.h"
#include "model/Phase.h"
#include "platform/Dialog.h"
#include "resources/InputDialogIds.h"
#include "resources/PhaseInputIds.h"
#include "resources/Resources.h"
#include "tests/support/app/ShellFixture.h"
#include "tests/support/gui/DialogProbe.h"
#include "tests/support/gui/ModalScript.h"
#include "tests/support/gui/WindowInput.h"

namespace {

constexpr int kNext = CInputDialogIds::IDC_NEXT, kBack = CInputDialogIds::IDC_BACK;

class NewModelWizardTest : public ProgramFolderFixture {
protected:
    void SetUp() override {
        ProgramFolderFixture::SetUp();
        RegisterProgramResources();
        ASSERT_TRUE(m.Reset());
        m.m_snapToGrid = false;
    }

    bool Run(ModalScript& script) {
        CNewModelWizard wizard;
        const bool result = wizard.Run(m);
        EXPECT_TRUE(script.Finished()) << script.Report();
        return result;
    }

    CLandfillModel m;
};

TEST_F(NewModelWizardTest, CancelOnAnOpeningDialogEndsWithFalse) {
    {
        ModalScript script;
        script.Dialog(IDD_PROJECT_INFO).Cancel();
        EXPECT_FALSE(Run(script));
    }
    {
        ModalScript script;
        script.Dialog(IDD_PROJECT_INFO).Ok();
        script.Dialog(IDD_PERIMETER).Cancel();
        EXPECT_FALSE(Run(script));
    }
    EXPECT_EQ(m.m_phases.size(), 1u);
}

// Next and Back walk the pages; the phase page cannot go back; Cancel on a page ends the
// wizard with the pages applied so far.
TEST_F(NewModelWizardTest, NextAndBackWalkThePages) {
    m.m_currentPhase = -1;
    ModalScript script;
    script.Dialog(IDD_PROJECT_INFO).Ok();
    script.Dialog(IDD_PERIMETER).Ok();
    script.Dialog(IDD_PHASE)
        .Do([](CDialog& d) { EXPECT_FALSE(Enabled(d, kBack)) << "no page before the first"; })
        .Click(kNext);
    script.Dialog(IDD_INFILTRATION).Click(kBack);
    script.Dialog(IDD_PHASE).Click(kNext);
    script.Dialog(IDD_INFILTRATION).Cancel();
    EXPECT_TRUE(Run(script));
    EXPECT_EQ(m.m_currentPhase, 0) << "the pages work on the first phase";
}

// OK on a page ends the wizard once the page has applied.
TEST_F(NewModelWizardTest, OkOnAPageEndsTheWizard) {
    ModalScript script;
    script.Dialog(IDD_PROJECT_INFO).Ok();
    script.Dialog(IDD_PERIMETER).Ok();
    script.Dialog(IDD_PHASE).Click(kNext);
    script.Dialog(IDD_INFILTRATION).Ok();
    EXPECT_TRUE(Run(script));
}

// Enter on a page goes on to the next one, wherever the focus is; only OK ends the wizard.
TEST_F(NewModelWizardTest, EnterOnAPageGoesToTheNextPage) {
    ModalScript script;
    script.Dialog(IDD_PROJECT_INFO).Ok();
    script.Dialog(IDD_PERIMETER).Ok();
    script.Dialog(IDD_PHASE).Key(Qt::Key_Return);
    script.Dialog(IDD_INFILTRATION).Focus(CInfiltrationIds::IDC_INFILTRATION).Key(Qt::Key_Enter);
    script.Dialog(IDD_GEOMETRY).Cancel();
    EXPECT_TRUE(Run(script));
}

// Enter, pressed on each page as it opens, goes on to the next page, through the wizard to its
// end; on the barrier page the focus is not left on Details, which opens nothing for "No barrier".
TEST_F(NewModelWizardTest, EnterAloneWalksEveryPage) {
    for (int liner : {0, 3}) {
        SCOPED_TRACE("liner type " + std::to_string(liner));
        ASSERT_TRUE(m.Reset());
        // A cell whose geometry the geometry page accepts: the new model's has none.
        CGeometryRecord& cell = m.m_phases.front().m_geometry;
        cell.m_cellBaseArea = 20000;
        cell.m_cellTopArea = 26000;
        cell.m_cellLength = 200;
        cell.m_cellWidth = 100;
        cell.m_cellCount = 1;
        m.m_phases.front().m_liner.m_linerType = liner;
        const UINT pages[] = {IDD_PROJECT_INFO,     IDD_PERIMETER,        IDD_PHASE,    IDD_INFILTRATION,
                              IDD_GEOMETRY,         IDD_INVENTORY,        IDD_DRAINAGE, IDD_EBS,
                              IDD_UNSATURATED_ZONE, IDD_VERTICAL_PATHWAY, IDD_AQUIFER,  IDD_RECEPTOR};
        ModalScript script;
        for (UINT page : pages) script.Dialog(page).Do([](CDialog& d) { KeyToWindow(d, Qt::Key_Return); });
        EXPECT_TRUE(Run(script));
    }
}

}  // namespace
