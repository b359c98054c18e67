// The plume settings and the plume legend, on their own and from the main menu.
#include <QApplication>
#include <QImage>

#include "app/KelmoraApp.h"
#include "app/MainFrame.h"
#include "model/LandfillModel.h"
#include "platform/DataExchange.h"
#include "platform/Menu.h"
#include "platform/WindowPaint.h"
#include "platform/WindowSurface.h"
#include "resources/CommandIds.h"
#include "resources/Resources.h"
#include "results/PlumeDlg.h"
#include "results/PlumeLegendDlg.h"
#include "tests/support/app/ShellFixture.h"
#include "tests/support/gui/DialogProbe.h"
#include "tests/support/gui/ModalScript.h"

namespace {

class PlumeDlgTest : public ProgramFolderFixture {
protected:
    void SetUp() override {
        ProgramFolderFixture::SetUp();
        RegisterProgramResources();
        ASSERT_TRUE(m.Reset());
        for (CContaminant& c : m.m_contaminants) c.m_included = false;
        // The included contaminants have gaps between them, so a list position cannot pass for a
        // model index: entry 1 stands for contaminant 2 and entry 2 for contaminant 5.
        for (int i : {0, 2, 5}) m.m_contaminants[static_cast<size_t>(i)].m_included = true;
        m.m_plumeCellSize = 50;
        m.m_plumeYear = 300;
    }

    // DoModal does not return until the dialog is closed, so the script has to hold its steps,
    // including the one that closes the dialog, before this call. The check of Finished then
    // catches steps that were never reached.
    INT_PTR RunSettings(ModalScript& script) {
        CPlumeDlg dlg(&m, nullptr);
        const INT_PTR result = dlg.DoModal();
        EXPECT_TRUE(script.Finished()) << script.Report();
        return result;
    }

    std::vector<std::string> Entries(CPlumeDlg& d) {
        std::vector<std::string> v;
        for (int i = 0; i < d.m_contaminants.GetCount(); ++i) {
            CString s;
            d.m_contaminants.GetLBText(i, s);
            v.push_back(s.str());
        }
        return v;
    }

    CLandfillModel m;
};

TEST_F(PlumeDlgTest, ListsTheIncludedContaminantsAndSelectsThePlumeContaminant) {
    const std::string a = m.m_contaminants[0].m_name, b = m.m_contaminants[2].m_name, c = m.m_contaminants[5].m_name;
    // `selected` is a position in the list, -1 for no selection, while `plumeContaminant` is an
    // index into the model's contaminants. Contaminant 5 is therefore at position 2, and
    // contaminant 3, which is not included, selects nothing.
    struct Case {
        int plumeContaminant;
        int selected;
    };
    // After a reset the plume contaminant is 0; -1 chooses the first entry; one not listed, none.
    const Case cases[] = {{0, 0}, {5, 2}, {-1, 0}, {3, -1}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.plumeContaminant);
        m.m_plumeContaminant = k.plumeContaminant;
        ModalScript script;
        script.Dialog(IDD_PLUME)
            .Do([&](CDialog& dialog) {
                auto& d = static_cast<CPlumeDlg&>(dialog);
                EXPECT_EQ(d.GetWindowText().str(), "T228000");
                EXPECT_EQ(Text(d, IDOK), "T228005");
                EXPECT_EQ(Text(d, IDCANCEL), "T228006");
                EXPECT_EQ(Text(d, CPlumeDlg::IDC_CONTAMINANT_LABEL), "T228001");
                EXPECT_EQ(Text(d, CPlumeDlg::IDC_CELL_SIZE_LABEL), "T228003");
                EXPECT_EQ(Text(d, CPlumeDlg::IDC_YEAR_LABEL), "T228002");
                EXPECT_EQ(Entries(d), std::vector<std::string>({a, b, c}));
                // The item data keeps the model index of an entry, here 2 for the second entry; it
                // links a selection to its contaminant.
                EXPECT_EQ(d.m_contaminants.GetItemData(1), 2u);
                EXPECT_EQ(d.m_contaminants.GetCurSel(), k.selected);
                EXPECT_EQ(Text(d, CPlumeDlg::IDC_CELL_SIZE), "50");
                EXPECT_EQ(Text(d, CPlumeDlg::IDC_YEAR), "300");
            })
            .Cancel();
        EXPECT_EQ(RunSettings(script), IDCANCEL);
        EXPECT_EQ(m.m_plumeContaminant, k.plumeContaminant) << "Cancel changes nothing";
        EXPECT_EQ(m.m_plumeCellSize, 50);
        EXPECT_EQ(m.m_plumeYear, 300);
    }
}

TEST_F(PlumeDlgTest, OkStoresTheThreeSettings) {
    ModalScript script;
    script.Dialog(IDD_PLUME)
        .Select(CPlumeDlg::IDC_CONTAMINANTS, 2)
        .Type(CPlumeDlg::IDC_CELL_SIZE, "25")
        .Type(CPlumeDlg::IDC_YEAR, "1000")
        .Ok();
    EXPECT_EQ(RunSettings(script), IDOK);
    // Entry 2 is stored as contaminant 5, the model index and not the list position.
    EXPECT_EQ(m.m_plumeContaminant, 5);
    EXPECT_EQ(m.m_plumeCellSize, 25);
    EXPECT_EQ(m.m_plumeYear, 1000);
}

TEST_F(PlumeDlgTest, ANonIntegerKeepsTheDialogOpenAndChangesNothing) {
    ModalScript script;
    script.Dialog(IDD_PLUME)
        .Select(CPlumeDlg::IDC_CONTAMINANTS, 1)
        .SetText(CPlumeDlg::IDC_CELL_SIZE, "2.5")
        .Ok()
        .Cancel();
    // The message box opens while the dialog's Ok step is still being handled, so it is scripted
    // on its own, before RunSettings starts. The Cancel step follows once the box is dismissed.
    script.MessageBox(kDdxEnterInteger);
    EXPECT_EQ(RunSettings(script), IDCANCEL);
    // Entry 1 was selected before OK was refused. Had the selection been stored before the cell
    // size was rejected, this would read 2.
    EXPECT_EQ(m.m_plumeContaminant, 0);
    EXPECT_EQ(m.m_plumeCellSize, 50);
}

TEST_F(PlumeDlgTest, WithoutIncludedContaminantsOkStoresNone) {
    for (CContaminant& c : m.m_contaminants) c.m_included = false;
    ModalScript script;
    script.Dialog(IDD_PLUME)
        .Do([](CDialog& d) { EXPECT_EQ(static_cast<CPlumeDlg&>(d).m_contaminants.GetCount(), 0); })
        .Ok();
    EXPECT_EQ(RunSettings(script), IDOK);
    // The reset left 0 here, so -1 shows that OK did store the empty selection.
    EXPECT_EQ(m.m_plumeContaminant, -1);
}

TEST_F(PlumeDlgTest, LegendShowsEachClassColourAndRange) {
    m.m_plumeContaminant = 2;
    m.m_plumeYear = 500;
    ModalScript script;
    script.Dialog(IDD_PLUME_LEGEND)
        .Pump()
        .Do([&](CDialog& dialog) {
            auto& d = static_cast<CPlumeLegendDlg&>(dialog);
            EXPECT_EQ(d.GetWindowText().str(), m.m_contaminants[2].m_name + " T228100");
            // The legend itself names what the map shows, whatever the title bar leaves of the caption.
            ASSERT_NE(d.GetDlgItem(CPlumeLegendDlg::IDC_HEADING), nullptr);
            EXPECT_EQ(Text(d, CPlumeLegendDlg::IDC_HEADING), "T228103 " + m.m_contaminants[2].m_name + " 500");
            EXPECT_TRUE(Visible(d, CPlumeLegendDlg::IDC_HEADING));
            // Labels: the ends and the classes where the numbers change form.
            const std::pair<int, const char*> labels[] = {
                {0, "1e-30 - 1e-12 T228101"}, {1, "1e-12 - 1e-11 T228101"}, {12, "0.1 - 1 T228101"},
                {13, "1 - 10 T228101"},       {14, "10 - 100 T228101"},     {15, "T228102 100 T228101"},
            };
            for (const auto& [i, label] : labels)
                EXPECT_EQ(Text(d, CPlumeLegendDlg::IDC_FIRST_LABEL + i), label) << "class " << i;
            // The loop below indexes the swatches, and the label and placeholder ids, by class
            // number from 0 to 15, so a different count must stop the test first.
            ASSERT_EQ(d.m_swatches.size(), 16u);
            for (int i = 0; i < 16; ++i) {
                SCOPED_TRACE(i);
                CColorSwatchWnd& swatch = d.m_swatches[static_cast<size_t>(i)];
                ASSERT_TRUE(swatch.IsWindow());
                // The swatches share one id, so they are reached through m_swatches and not by
                // GetDlgItem; the placeholders have consecutive ids from IDC_FIRST_PLACEHOLDER on.
                EXPECT_EQ(swatch.GetDlgCtrlID(), CPlumeLegendDlg::IDC_SWATCH);
                EXPECT_EQ(swatch.m_colour, m.m_plumeColours[static_cast<size_t>(i)]);
                CRect at, placeholder;
                swatch.GetWindowRect(&at);
                d.GetDlgItem(CPlumeLegendDlg::IDC_FIRST_PLACEHOLDER + i)->GetWindowRect(&placeholder);
                EXPECT_EQ(at, placeholder);
                EXPECT_TRUE(swatch.GetExStyle() & WS_EX_CLIENTEDGE);
                // Filled with its colour inside the frame of the default pen.
                const QImage& image = WindowSurfaceOf(swatch.m_hWnd)->Image();
                // QRgb keeps red above green and blue, COLORREF keeps it in the lowest byte, so
                // the channels are taken apart and put together with RGB before they are compared.
                const QRgb inside = image.pixel(image.width() / 2, image.height() / 2);
                const COLORREF c = m.m_plumeColours[static_cast<size_t>(i)];
                EXPECT_EQ(RGB(qRed(inside), qGreen(inside), qBlue(inside)), c);
                // Column 0 at half height lies on the left line of the frame, which has to be
                // black whatever the class colour is.
                const QRgb edge = image.pixel(0, image.height() / 2);
                EXPECT_EQ(RGB(qRed(edge), qGreen(edge), qBlue(edge)), RGB(0, 0, 0));
            }
        })
        .Ok();
    CPlumeLegendDlg dlg(&m, nullptr);
    EXPECT_EQ(dlg.DoModal(), IDOK);
    EXPECT_TRUE(script.Finished()) << script.Report();
}

TEST_F(PlumeDlgTest, LegendWithoutAPlumeContaminantNamesNone) {
    m.m_plumeContaminant = -1;
    ModalScript script;
    script.Dialog(IDD_PLUME_LEGEND).Do([](CDialog& d) { EXPECT_EQ(d.GetWindowText().str(), " T228100"); }).Ok();
    CPlumeLegendDlg dlg(&m, nullptr);
    dlg.DoModal();
    EXPECT_TRUE(script.Finished()) << script.Report();
}

TEST(ColorSwatchWnd, CopiesCarryTheColourOnly) {
    CColorSwatchWnd a;
    a.m_colour = RGB(1, 2, 3);
    // A window belongs to one object. A copy that took over the handle would leave two objects
    // answering for the same window, so b must have none.
    CColorSwatchWnd b(a);
    EXPECT_EQ(b.m_colour, RGB(1, 2, 3));
    EXPECT_FALSE(b.IsWindow());
    CColorSwatchWnd c;
    c = a;
    EXPECT_EQ(c.m_colour, RGB(1, 2, 3));
}

// From the main menu: the settings come before the plume run, Cancel clears the plume.
class PlumeCommandTest : public StartedProgram {
protected:
    // The item is looked up by its command id, so it does not matter which submenu holds it.
    bool Enabled(UINT id) {
        return !(CMenu::FromHandle(theApp.m_hMainMenu)->GetMenuState(id, MF_BYCOMMAND) & MF_GRAYED);
    }
    // SendMessage returns after the handler has finished, and with it the modal dialogs the
    // command opens. The script must therefore be in place before the call, and the checks can
    // follow at once.
    void Command(UINT id) { theApp.MainFrame()->SendMessage(WM_COMMAND, id, 0); }
};

TEST_F(PlumeCommandTest, OkRunsThePlumeAndEnablesTheLegend) {
    CLandfillModel& model = theApp.m_model;
    ScriptedRun run;
    // The scripted run takes the place of the calculation, so the test itself sets the state of a
    // completed plume. The legend and redraw commands are expected to be enabled after it.
    run.afterProgress = [&](int, RunObserver&) { model.m_plumeState = PlumeState::Done; };
    RunInstalled installed(run);
    // Position 0 in the dialog's list is the first included contaminant; its model index is looked
    // up here to compare with what OK stores. A result of -1 means there is none and ends the test
    // below.
    const int included = [&] {
        for (size_t i = 0; i < model.m_contaminants.size(); ++i)
            if (model.m_contaminants[i].m_included) return static_cast<int>(i);
        return -1;
    }();
    ASSERT_GE(included, 0);
    {
        ModalScript script;
        script.Dialog(IDD_PLUME).Select(CPlumeDlg::IDC_CONTAMINANTS, 0).Type(CPlumeDlg::IDC_CELL_SIZE, "200").Ok();
        // Dialogs are scripted in the order in which they open: the settings first, then the
        // progress of the run.
        script.Dialog(IDD_RUN_PROGRESS);
        Command(ID_CONTAMINANT_PLUMES);
        EXPECT_TRUE(script.Finished()) << script.Report();
    }
    EXPECT_EQ(run.runs, 1);
    EXPECT_EQ(run.lastKind, RunKind::PlumeGrid);
    EXPECT_EQ(model.m_plumeContaminant, included);
    EXPECT_EQ(model.m_plumeCellSize, 200);
    EXPECT_TRUE(Enabled(ID_PLUME_LEGEND));
    EXPECT_TRUE(Enabled(ID_REDRAW_PLUME));

    {
        ModalScript script;
        script.Dialog(IDD_PLUME_LEGEND).Ok();
        Command(ID_PLUME_LEGEND);
        EXPECT_TRUE(script.Finished()) << script.Report();
    }

    // Cancel clears the plume drawn before and runs nothing.
    {
        ModalScript script;
        script.Dialog(IDD_PLUME).Type(CPlumeDlg::IDC_CELL_SIZE, "999").Cancel();
        Command(ID_CONTAMINANT_PLUMES);
        EXPECT_TRUE(script.Finished()) << script.Report();
    }
    // The count is still 1 from the first command, and the cell size is 200, not the 999 typed
    // before Cancel. The state goes back to None, and both menu items are greyed again.
    EXPECT_EQ(run.runs, 1);
    EXPECT_EQ(model.m_plumeState, PlumeState::None);
    EXPECT_EQ(model.m_plumeCellSize, 200);
    EXPECT_FALSE(Enabled(ID_PLUME_LEGEND));
    EXPECT_FALSE(Enabled(ID_REDRAW_PLUME));
}

TEST_F(PlumeCommandTest, StatisticsCommandOpensTheStatisticsDialog) {
    ModalScript script;
    script.Dialog(IDD_STATISTICS).Ok();
    Command(ID_STATISTICS);
    EXPECT_TRUE(script.Finished()) << script.Report();
}

}  // namespace
