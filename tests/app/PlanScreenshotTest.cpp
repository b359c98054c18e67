// Pictures of the plan view of demo.kmr for a person to look at, written to screenshots/ in the
// build folder: the plan window alone, the main window with its status texts while the mouse
// is over a phase, and the plan with a plume of all sixteen classes and its legend.
#include <filesystem>
#include <set>

#include "model/PhaseIdentity.h"
#include "model/PhasePlacement.h"
#include "resources/CommandIds.h"
#include "resources/Resources.h"
#include "tests/app/PlanFixture.h"
#include "tests/support/gui/ModalScript.h"
#include "tests/support/gui/Screenshot.h"
#include "tools/fixture/DemoModel.h"

namespace fs = std::filesystem;

namespace {

class PlanScreenshot : public ProgramFolderFixture {
protected:
    void SetUp() override {
        ProgramFolderFixture::SetUp();
        StorePreferredLanguage("English");
        const fs::path built = fs::path(KELMORA_BINARY_DIR) / "demo.kmr";
        if (fs::exists(built))
            fs::copy_file(built, fs::path(WorkFolder()) / "demo.kmr");
        else
            WriteStartModel([](CLandfillModel& m) { ASSERT_TRUE(BuildDemoModel(m)); });
        ModalScript quiet;
        ASSERT_TRUE(theApp.InitInstance()) << quiet.Report();
        theApp.MainFrame()->MDIActivate(theApp.m_pPlanFrame);
        for (int i = 0; i < 3; ++i) QApplication::processEvents();
        fs::create_directories(m_folder);
    }
    void TearDown() override {
        theApp.DestroyWindows();
        ProgramFolderFixture::TearDown();
    }
    // Written, and a picture rather than one colour.
    void Save(const CWnd& wnd, const std::string& name) {
        const std::string png = m_folder + "/" + name;
        ASSERT_TRUE(SaveWindowImage(wnd, png));
        QImage img(QString::fromStdString(png));
        ASSERT_FALSE(img.isNull());
        std::set<QRgb> colours;
        for (int y = 0; y < img.height(); y += 7)
            for (int x = 0; x < img.width(); x += 7) colours.insert(img.pixel(x, y));
        EXPECT_GT(colours.size(), 8u) << name;
    }
    CPlanWnd& Plan() { return theApp.m_pPlanFrame->m_planWnd; }

    std::string m_folder = std::string(KELMORA_BINARY_DIR) + "/screenshots";
};

TEST_F(PlanScreenshot, PlanViewOfTheStartUpModel) {
    Save(Plan(), "plan-view-demo.png");

    // The mouse over the second phase: it lights up and the status bar names it.
    const CRect r = theApp.m_model.PhasePlacement(1).m_screenRect;
    const CPoint centre = r.CenterPoint();
    Plan().SendMessage(WM_MOUSEMOVE, 0, static_cast<LPARAM>(centre.y) << 16 | static_cast<LPARAM>(centre.x));
    EXPECT_TRUE(theApp.m_model.PhaseIdentity(1).m_highlighted);
    Save(*theApp.MainFrame(), "plan-view-demo-main-window.png");
}

TEST_F(PlanScreenshot, PlumeOfEveryClass) {
    CLandfillModel& m = theApp.m_model;
    m.m_plumeCellSize = 100;
    m.m_plumeOrigin = {m.PhasePlacement(0).m_x + 200, 50};
    const size_t columns = static_cast<size_t>((m.m_worldWidth - m.m_plumeOrigin[0]) / 100) + 1;
    const size_t rows = static_cast<size_t>(m.m_worldHeight / 100) + 1;
    m.m_plumeGrid.assign(columns, std::vector<int>(rows, -1));
    // Classes fall off with the distance from the middle of the site, as a plume's would.
    for (size_t i = 0; i < columns; ++i)
        for (size_t j = 0; j < rows; ++j) {
            const double dy = std::abs(static_cast<double>(j) - rows / 2.0);
            const int cls = 15 - static_cast<int>(i / 2 + dy * 1.5);
            m.m_plumeGrid[i][j] = cls >= 0 ? cls : -1;
        }
    m.m_plumeState = PlumeState::Done;
    Plan().Invalidate(TRUE);
    Plan().UpdateWindow();
    Save(Plan(), "plan-view-plume.png");

    // The legend beside it, naming what the map shows.
    m.m_plumeContaminant = 0;
    m.m_plumeYear = 1000;
    ModalScript script;
    script.Dialog(IDD_PLUME_LEGEND).Screenshot(m_folder + "/plume-legend.png").Ok();
    theApp.MainFrame()->SendMessage(WM_COMMAND, ID_PLUME_LEGEND, 0);
    EXPECT_TRUE(script.Finished()) << script.Report();
}

}  // namespace
