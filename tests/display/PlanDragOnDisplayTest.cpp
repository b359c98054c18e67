// A phase dragged on the plan with the mouse through the X server goes where the mouse let it go,
// as the program holds it: the centre its dialog shows is the place the status bar gave for the
// mouse when the button came up, on the grid's lines when Snap is on (the grid's spacing read off
// the plan's scale bar); Edit > Undo Drag puts it back where its dialog showed it before.
#include <gtest/gtest.h>

#include <cctype>
#include <cmath>
#include <cstdlib>
#include <regex>
#include <string>
#include <vector>

#include "platform/WinTypes.h"
#include "resources/Resources.h"
#include "resources/SiteIds.h"
#include "tests/display/ProgramOnDisplay.h"
#include "tests/display/ScreenText.h"

namespace {

struct Place {
    double x = -1, y = -1;
    bool operator==(const Place& o) const { return x == o.x && y == o.y; }
};

void PrintTo(const Place& p, std::ostream* os) { *os << "(" << p.x << ", " << p.y << ")"; }

struct DragCase {
    const char* name;
    bool snap;     // View > Grid > Snap chosen before the drag
    int toX, toY;  // where the mouse lets go, from the main window's top left: no phase near
};

void PrintTo(const DragCase& c, std::ostream* os) { *os << c.name; }

const std::vector<DragCase> kDrags = {
    {"WhereTheMouseLetsGo", false, 600, 160},
    {"OnTheGridWhenSnapIsOn", true, 637, 173},
};

// The numbers of a text, in order: "630m, 1480m" gives 630 and 1480.
std::vector<double> Numbers(const std::string& text) {
    std::vector<double> out;
    for (size_t i = 0; i < text.size();) {
        if (!std::isdigit(static_cast<unsigned char>(text[i]))) {
            ++i;
            continue;
        }
        char* end = nullptr;
        out.push_back(std::strtod(text.c_str() + i, &end));
        i = static_cast<size_t>(end - text.c_str());
    }
    return out;
}

class PlanDragOnDisplay : public ProgramOnDisplay, public ::testing::WithParamInterface<DragCase> {
protected:
    void SetUp() override {
        ProgramOnDisplay::SetUp();
        if (!IsSkipped() && !HasFatalFailure() && !ScreenTextReadable()) GTEST_SKIP() << "tesseract is missing";
    }

    // Phase > Edit Phase, the first phase of the chooser: its name and centre as its dialog shows.
    Place PhasePlace(const std::string& step) {
        MenuKeys({"alt+p", "e"});
        const ClientWindow chooser = S().WaitForWindow("Choose a phase");
        EXPECT_TRUE(chooser) << "no phase chooser";
        if (!chooser) return {};
        S().Key("Return");
        const ClientWindow d = S().WaitForWindow("Phase properties");
        EXPECT_TRUE(d) << "no phase dialog";
        if (!d) return {};
        S().WaitForStillScreen();
        S().Shot(step);
        S().ClickControl(d, IDD_PHASE, CPhaseIds::IDC_NAME);
        EXPECT_EQ(FocusedText(), "Phase 1");
        Place p;
        S().ClickControl(d, IDD_PHASE, CPhaseIds::IDC_X);
        p.x = std::strtod(FocusedText().c_str(), nullptr);
        S().ClickControl(d, IDD_PHASE, CPhaseIds::IDC_Y);
        p.y = std::strtod(FocusedText().c_str(), nullptr);
        S().ClickControl(d, IDD_PHASE, IDCANCEL);
        EXPECT_TRUE(SettleAfter(d));
        return p;
    }
    // Where the status bar says the mouse is: "630m, 1480m", right of the view's extent.
    Place StatusPlace() {
        S().WaitForStillScreen();
        const ScreenRect main = S().ClientRect(m_main);
        const ScreenRect bar{main.x + main.width * 3 / 5, main.Bottom() - 22, main.width * 2 / 5 - 40, 20};
        std::string read;
        static const std::regex place(R"((\d+) ?m, ?(\d+) ?m)");
        for (const std::string& line : ReadScreenText(S().Grab(), bar, 4)) {
            std::smatch m;
            if (std::regex_search(line, m, place)) return {std::stod(m[1]), std::stod(m[2])};
            read += " \"" + line + "\"";
        }
        ADD_FAILURE() << "the status bar shows no place of the mouse; it reads" << read;
        return {};
    }
    // The length the plan's scale bar names ("100m"), in its lower left part: the grid's spacing.
    int ScaleBarMetres() {
        const ScreenRect main = S().ClientRect(m_main);
        const ScreenRect area{main.x, main.y + main.height * 3 / 4, 400, main.height / 5};
        // Black print on the plan's patterned ground: all but the black made white first.
        ScreenImage screen = S().Grab();
        for (unsigned& p : screen.pixels)
            if (((p >> 16) & 255) + ((p >> 8) & 255) + (p & 255) > 200) p = 0xFFFFFF;
        std::string read;
        for (const std::string& line : ReadScreenText(screen, area, 4)) {
            const std::string l = Letters(line);
            const std::vector<double> n = Numbers(l);
            if (n.size() == 1 && l.size() >= 2 && l.back() == 'm') return static_cast<int>(n[0]);
            read += " \"" + line + "\"";
        }
        ADD_FAILURE() << "the scale bar reads" << read;
        return 0;
    }
};

TEST_P(PlanDragOnDisplay, APhaseGoesWhereTheMouseLetsItGoAndUndoDragPutsItBack) {
    const DragCase& c = GetParam();
    const Place before = PhasePlace("before");
    ASSERT_GE(before.x, 0);
    double grid = 0;
    const ScreenRect main = S().ClientRect(m_main);
    if (c.snap) {
        // The grid's commands act on the plan once it is clicked.
        S().Click(main.x + 500, main.y + 150);
        S().WaitForStillScreen();
        MenuKeys({"alt+v", "g", "p"});
        ASSERT_TRUE(WaitUntil([&] { return S().Popup().width == 0; }, std::chrono::seconds(3))) << "a menu stayed";
        grid = ScaleBarMetres();
        ASSERT_GT(grid, 0) << "no length read off the scale bar";
    }

    // Phase 1, from its middle.
    S().Drag(main.x + 257, main.y + 385, main.x + c.toX, main.y + c.toY);
    const Place mouse = StatusPlace();
    S().Shot("dragged");
    ASSERT_GE(mouse.x, 0);
    const Place expected =
        grid > 0 ? Place{std::floor(mouse.x / grid) * grid, std::floor(mouse.y / grid) * grid} : mouse;
    if (grid > 0) {
        ASSERT_FALSE(expected == mouse) << "the mouse let go on the grid: nothing to snap";
    }
    const Place after = PhasePlace("after-drag");
    EXPECT_EQ(after, expected) << "the mouse let go at " << mouse.x << "m, " << mouse.y << "m"
                               << (grid > 0 ? ", the grid at " + std::to_string(int(grid)) + "m" : "");
    EXPECT_FALSE(after == before) << "the phase did not move";

    MenuKeys({"alt+e", "u"});
    S().WaitForStillScreen();
    S().Shot("undone");
    EXPECT_EQ(PhasePlace("after-undo"), before) << "Undo Drag";
}

INSTANTIATE_TEST_SUITE_P(Drags, PlanDragOnDisplay, ::testing::ValuesIn(kDrags),
                         [](const ::testing::TestParamInfo<DragCase>& i) { return std::string(i.param.name); });

}  // namespace
