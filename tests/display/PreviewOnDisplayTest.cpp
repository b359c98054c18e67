// The print preview of the model report on a real display: Next Page turns the page, Close and
// Escape end it, the main menu takes no click meanwhile and works again afterwards, and the box
// its Print button shows closes on a click.
#include <cstdlib>

#include "tests/display/ProgramOnDisplay.h"

namespace {

class PreviewOnDisplay : public ProgramOnDisplay {
protected:
    // The preview's tool buttons (Print, Next Page, Prev Page, Two Page, Zoom In, Zoom Out,
    // Close), found as the runs of dark text on the tool bar under the menu.
    std::vector<ScreenRect> ToolButtons() {
        const ScreenRect main = S().ClientRect(m_main);
        const ScreenImage screen = S().Grab();
        const int top = main.y + 26, bottom = main.y + 42;
        auto dark = [&](int x) {
            for (int y = top; y < bottom; ++y) {
                const unsigned p = screen.At(x, y);
                if (((p >> 16) & 255) + ((p >> 8) & 255) + (p & 255) < 200) return true;
            }
            return false;
        };
        std::vector<ScreenRect> buttons;
        int start = -1, last = -1;
        for (int x = main.x + 2; x < main.x + 700; ++x) {
            if (!dark(x)) continue;
            if (start >= 0 && x - last > 9) {
                buttons.push_back({start, top, last - start + 1, bottom - top});
                start = -1;
            }
            if (start < 0) start = x;
            last = x;
        }
        if (start >= 0) buttons.push_back({start, top, last - start + 1, bottom - top});
        return buttons;
    }
    bool PreviewOpen() { return ToolButtons().size() == 7; }
    void OpenPreview(const std::string& step) {
        MenuKeys({"alt+f", "p", "m"});
        ASSERT_TRUE(WaitUntil([&] { return PreviewOpen(); }, std::chrono::seconds(15))) << "no preview";
        S().WaitForStillScreen();
        S().Shot(step);
    }
    void ClickTool(int i) {
        const std::vector<ScreenRect> b = ToolButtons();
        ASSERT_EQ(b.size(), 7u);
        S().Click(b[static_cast<size_t>(i)].CentreX(), b[static_cast<size_t>(i)].CentreY());
    }
    ScreenRect Page() {
        const ScreenRect main = S().ClientRect(m_main);
        return {main.x + 300, main.y + 60, 900, 800};
    }
};

TEST_F(PreviewOnDisplay, NextPageCloseAndEscapeWorkAndTheMenuWaits) {
    const ScreenImage before = S().Grab();
    OpenPreview("preview");
    const ScreenImage first = S().Grab();
    ClickTool(1);
    S().WaitForStillScreen();
    S().Shot("next-page");
    EXPECT_NE(S().Grab().Area(Page()), first.Area(Page())) << "Next Page did not turn the page";

    const ScreenRect main = S().ClientRect(m_main);
    S().Click(main.x + 35, main.y + 10);
    S().Shot("menu-clicked");
    EXPECT_EQ(S().Popup().width, 0) << "the main menu opened over the preview";

    ClickTool(6);
    EXPECT_TRUE(WaitUntil([&] { return !PreviewOpen(); }, std::chrono::seconds(5))) << "Close did not end it";
    S().WaitForStillScreen();
    S().Shot("closed");
    EXPECT_EQ(S().Grab().Area({main.x + 10, main.y + 40, 900, 600}), before.Area({main.x + 10, main.y + 40, 900, 600}));
    S().Click(main.x + 35, main.y + 10);
    EXPECT_TRUE(WaitUntil([&] { return S().Popup().width > 0; }, std::chrono::seconds(2))) << "the menu stays dead";
    S().Key("Escape");

    OpenPreview("preview-again");
    S().Key("Escape");
    EXPECT_TRUE(WaitUntil([&] { return !PreviewOpen(); }, std::chrono::seconds(5))) << "Escape did not end it";
    S().Shot("escaped");
}

TEST_F(PreviewOnDisplay, TheBoxOfItsPrintButtonClosesOnAClick) {
    OpenPreview("preview");
    const ClientWindow box = NewWindowAfter([&] { ClickTool(0); });
    ASSERT_TRUE(box) << "Print showed no box";
    S().Shot("print-box");
    const ScreenRect ok = BoxButton(box);
    ASSERT_GT(ok.width, 0);
    S().Click(ok.CentreX(), ok.CentreY());
    EXPECT_TRUE(S().WaitUntilClosed(box));
    EXPECT_TRUE(PreviewOpen());
    ClickTool(6);
    EXPECT_TRUE(WaitUntil([&] { return !PreviewOpen(); }, std::chrono::seconds(5)));
}

}  // namespace
