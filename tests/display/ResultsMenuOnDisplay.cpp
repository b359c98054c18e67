/*
 * Drives the Results menu with the mouse and turns its rows, read from screen grabs, into one line
 * of text. If the title is enabled, the menu is opened once for its own rows and again for each
 * sub-menu tried. Row rectangles from the first opening serve the later ones, so the menu must
 * come up in the same place each time.
 */
#include "tests/display/ResultsMenuOnDisplay.h"

#include <vector>

#include "tests/display/FieldsOnDisplay.h"
#include "tests/display/MenuPathOnDisplay.h"

namespace {

// Counted from 0, so the menu bar needs at least seven titles.
constexpr int kResultsTitle = 6;

std::string States(const std::vector<MenuRow>& rows) {
    std::string out;
    for (const MenuRow& r : rows) out += r.enabled ? '1' : '0';
    return out;
}

bool SameRect(const ScreenRect& a, const ScreenRect& b) {
    return a.x == b.x && a.y == b.y && a.width == b.width && a.height == b.height;
}

}  // namespace

std::string ReadResultsMenu(DisplaySession& s, const ClientWindow& main) {
    s.MoveTo(1596, 996);
    s.WaitForStillScreen(std::chrono::seconds(2));
    const std::vector<MenuRow> titles = WindowMenuTitles(s, main);
    if (static_cast<int>(titles.size()) <= kResultsTitle) {
        std::string seen;
        for (const MenuRow& t : titles) seen += " " + std::to_string(t.rect.x) + "+" + std::to_string(t.rect.width);
        return "no Results title in the menu bar, only" + seen;
    }
    const MenuRow title = titles[kResultsTitle];
    std::string out = std::string("Results ") + (title.enabled ? "1" : "0");
    if (!title.enabled) return out;

    // The menu opened afresh for each sub-menu, so that no other one is still on its way out.
    auto open = [&]() -> ScreenRect {
        CloseMenus(s);
        s.Click(title.rect.CentreX(), title.rect.CentreY());
        if (!WaitUntil([&] { return s.Popup().width > 0; }, std::chrono::seconds(3))) return {};
        s.WaitForStillScreen(std::chrono::seconds(2));
        return s.Popup();
    };
    const ScreenRect popup = open();
    if (popup.width == 0) return out + " | no menu";
    const std::vector<MenuRow> items = MenuRows(s.Grab(), popup);
    out += " | " + States(items);
    // Each pair starts with a row of the Results menu, counted from 0. Row 3 is left out and shows
    // only in the menu's own states.
    static const char* const kSubMenus[][2] = {{"0", "conc"}, {"1", "hydr"}, {"2", "time"}, {"4", "export"}};
    for (const auto& [index, name] : kSubMenus) {
        const size_t i = static_cast<size_t>(index[0] - '0');
        out += std::string(" | ") + name + " ";
        // open() stands last, so the menu is not opened again for a missing or greyed row.
        if (i >= items.size() || !items[i].enabled || open().width == 0) {
            out += "-";
            continue;
        }
        s.MoveTo(items[i].rect.x + 20, items[i].rect.CentreY());
        ScreenRect sub;
        const bool opened = WaitUntil(
            [&] {
                sub = s.Popup();
                // The Results menu is itself a popup, so only a different rectangle shows that the
                // sub-menu is up.
                return sub.width > 0 && !SameRect(sub, popup);
            },
            std::chrono::seconds(3));
        if (!opened) {
            out += "-";
            continue;
        }
        s.WaitForStillScreen(std::chrono::seconds(2));
        out += States(MenuRows(s.Grab(), s.Popup()));
    }
    CloseMenus(s);
    return out;
}
