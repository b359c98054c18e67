// The program's texts read on a real display: the drainage dialog in the font its template was
// laid out with (the suite runs this once more where fontconfig gives DejaVu Sans for Arial), and
// the Aquifer link, hot under the mouse, bright on the dark water of its picture.
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "tests/display/ProgramOnDisplay.h"

namespace {

double Luminance(unsigned rgb) {
    auto channel = [](unsigned c) {
        const double v = c / 255.0;
        return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel((rgb >> 16) & 0xFF) + 0.7152 * channel((rgb >> 8) & 0xFF) + 0.0722 * channel(rgb & 0xFF);
}

class ReadableOnDisplay : public ProgramOnDisplay {
protected:
    void ShowDrainageDialog() {
        ClickPhaseLink(3);
        const ClientWindow dialog = S().WaitForWindow("Drainage");
        ASSERT_TRUE(dialog) << "no drainage dialog";
        S().WaitForStillScreen();
        S().Shot("drainage-dialog");
        S().Key("Escape");
        EXPECT_TRUE(S().WaitUntilClosed(dialog));
    }
};

TEST_F(ReadableOnDisplay, TheDrainageDialogAsAUserSeesIt) { ShowDrainageDialog(); }

// Run by the suite with FONTCONFIG_FILE naming tests/dialogs/fonts/arial-as-dejavu.conf.
TEST_F(ReadableOnDisplay, TheDrainageDialogWhereFontconfigGivesDejaVuForArial) {
    if (!std::getenv("FONTCONFIG_FILE")) GTEST_SKIP() << "the suite runs this with its own fontconfig file";
    ShowDrainageDialog();
}

// The pixels of the link's row that change when the mouse comes onto it are its text's; the
// brighter half of them stands out from the water around by the contrast small text wants.
TEST_F(ReadableOnDisplay, TheHotAquiferLinkStandsOutOnItsPicture) {
    const ScreenRect main = S().ClientRect(m_main);
    const int x = main.Right() - 279, y = main.y + 44 + 595;
    S().MoveTo(x - 220, y);
    S().WaitForStillScreen();
    const ScreenImage cold = S().Grab();
    S().MoveTo(x, y);
    S().WaitForStillScreen();
    S().Shot("aquifer-link-hot");
    const ScreenImage hot = S().Grab();
    const ScreenRect row{x - 60, y - 9, 120, 18};
    std::vector<double> text;
    double ground = 0;
    int groundCount = 0;
    for (int py = row.y; py < row.Bottom(); ++py)
        for (int px = row.x; px < row.Right(); ++px) {
            if (hot.At(px, py) != cold.At(px, py)) {
                text.push_back(Luminance(hot.At(px, py)));
            } else {
                ground += Luminance(hot.At(px, py));
                ++groundCount;
            }
        }
    ASSERT_GT(text.size(), 20u) << "the link did not change when hot";
    ASSERT_GT(groundCount, 0);
    std::sort(text.begin(), text.end());
    double bright = 0;
    for (size_t i = text.size() / 2; i < text.size(); ++i) bright += text[i];
    bright /= static_cast<double>(text.size() - text.size() / 2);
    const double water = ground / groundCount;
    const double contrast = (std::max(bright, water) + 0.05) / (std::min(bright, water) + 0.05);
    EXPECT_GE(contrast, 4.5) << "text " << bright << " on " << water;
}

}  // namespace
