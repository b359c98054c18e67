/*
 * Picks menu commands by looking at the screen: titles and rows are found in a grabbed picture,
 * and each position found there is then clicked or hovered, so the screen must be still before
 * each grab.
 */
#include "tests/display/MenuPathOnDisplay.h"

namespace {

bool SameRect(const ScreenRect& a, const ScreenRect& b) {
    return a.x == b.x && a.y == b.y && a.width == b.width && a.height == b.height;
}

}  // namespace

std::vector<MenuRow> WindowMenuTitles(DisplaySession& s, const ClientWindow& w) {
    const ScreenRect client = s.ClientRect(w);
    std::vector<MenuRow> titles;
    // A mark is dropped at the left only if also narrow: at offset 5, one 16 wide goes, a title 30
    // wide stays.
    for (const MenuRow& t : MenuBarTitles(s.Grab(), client))
        if (!(t.rect.x < client.x + 20 && t.rect.width < 20) && t.rect.x < client.Right() - 80) titles.push_back(t);
    return titles;
}

void CloseMenus(DisplaySession& s) {
    // One Escape may close only the innermost menu; the wait then runs out and the next round
    // sends another.
    for (int round = 0; round < 3 && s.Popup().width > 0; ++round) {
        s.Key("Escape");
        WaitUntil([&] { return s.Popup().width == 0; }, std::chrono::milliseconds(500));
    }
}

bool ChooseFromMenu(DisplaySession& s, const ClientWindow& w, int title, const std::vector<int>& rows) {
    CloseMenus(s);
    s.MoveTo(1596, 996);
    s.WaitForStillScreen(std::chrono::seconds(2));
    const std::vector<MenuRow> titles = WindowMenuTitles(s, w);
    if (title >= static_cast<int>(titles.size()) || rows.empty()) return false;
    s.Click(titles[static_cast<size_t>(title)].rect.CentreX(), titles[static_cast<size_t>(title)].rect.CentreY());
    ScreenRect popup;
    if (!WaitUntil([&] { return (popup = s.Popup()).width > 0; }, std::chrono::seconds(3))) return false;
    for (size_t i = 0; i < rows.size(); ++i) {
        s.WaitForStillScreen(std::chrono::seconds(2));
        const std::vector<MenuRow> items = MenuRows(s.Grab(), popup);
        if (rows[i] >= static_cast<int>(items.size())) {
            CloseMenus(s);
            return false;
        }
        const ScreenRect row = items[static_cast<size_t>(rows[i])].rect;
        // True means the click was sent, not that the command took effect.
        if (i + 1 == rows.size()) {
            s.Click(row.x + 20, row.CentreY());
            return true;
        }
        s.MoveTo(row.x + 20, row.CentreY());
        // The wait below overwrites popup, so the parent's rectangle is kept to tell the sub-menu
        // from it.
        const ScreenRect parent = popup;
        if (!WaitUntil([&] { return (popup = s.Popup()).width > 0 && !SameRect(popup, parent); },
                       std::chrono::seconds(3))) {
            CloseMenus(s);
            return false;
        }
    }
    return false;
}
