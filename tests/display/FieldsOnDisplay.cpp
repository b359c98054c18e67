#include "tests/display/FieldsOnDisplay.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "tests/display/ScreenText.h"

namespace {

int Luminance(unsigned p) { return static_cast<int>(((p >> 16) & 255) * 3 + ((p >> 8) & 255) * 6 + (p & 255)) / 10; }

int Difference(unsigned p, unsigned q) {
    int d = 0;
    for (int shift : {0, 8, 16})
        d += std::abs(static_cast<int>((p >> shift) & 255) - static_cast<int>((q >> shift) & 255));
    return d;
}

// Away from every dialog, so that no box is drawn as hovered.
void MouseAway(DisplaySession& s) {
    s.MoveTo(1596, 996);
    s.WaitForStillScreen(std::chrono::seconds(1));
}

// The part of a box that tells its state: the middle of the square or circle of a check box or
// radio button, inside its rim (which darkens with the focus), the text of a combo box inside its
// frame and left of its arrow.
ScreenRect TellingPart(DisplaySession& s, const ClientWindow& dialog, unsigned templateId, const FieldCase& f) {
    const ScreenRect r = s.ControlRect(dialog, templateId, f.control);
    if (f.kind == FieldKind::Combo) return {r.x + 4, r.y + 4, std::max(1, r.width - 30), 13};
    return {r.x + 4, r.CentreY() - 5, 8, 8};
}

// Consecutive spans of indices where used(i) holds, joined over gaps of up to `gap`.
std::vector<std::pair<int, int>> Spans(int from, int to, int gap, const std::function<bool(int)>& used) {
    std::vector<std::pair<int, int>> spans;
    int start = -1, last = -1;
    for (int i = from; i < to; ++i) {
        if (!used(i)) continue;
        if (start >= 0 && i - last > gap + 1) {
            spans.emplace_back(start, last);
            start = -1;
        }
        if (start < 0) start = i;
        last = i;
    }
    if (start >= 0) spans.emplace_back(start, last);
    return spans;
}

// Text of an enabled item is black; greyed text is drawn in a light grey.
bool DarkText(const ScreenImage& screen, const ScreenRect& r) {
    for (int y = r.y; y < r.Bottom(); ++y)
        for (int x = r.x; x < r.Right(); ++x)
            if (Luminance(screen.At(x, y)) < 80) return true;
    return false;
}

}  // namespace

void PrintTo(const FieldLook& look, std::ostream* os) {
    if (look.picture.empty()) {
        *os << '"' << look.text << '"';
        return;
    }
    size_t dark = 0;
    for (unsigned p : look.picture) dark += Luminance(p) < 128;
    *os << "a picture of " << look.picture.size() << " pixels, " << dark << " dark";
}

const char* KindName(FieldKind kind) {
    switch (kind) {
    case FieldKind::Text: return "text field";
    case FieldKind::Distribution: return "distribution box";
    case FieldKind::Combo: return "combo box";
    case FieldKind::Check: return "check box";
    case FieldKind::Radio: return "radio button";
    case FieldKind::Entry: return "list entry";
    }
    return "field";
}

std::string CopyFocusedText(DisplaySession& s) {
    s.Key("ctrl+a");
    s.ClaimClipboard();
    s.Key(
        "ctrl+c", [&] { return s.ClipboardTaken(); }, "the copy of the focused field");
    return s.Clipboard();
}

FieldLook ReadField(DisplaySession& s, const ClientWindow& dialog, unsigned templateId, const FieldCase& f) {
    FieldLook look;
    if (f.kind == FieldKind::Entry) {
        ChangeField(s, dialog, templateId, f, true);
        look.text = CopyFocusedText(s);
        return look;
    }
    if (f.greyed) {
        MouseAway(s);
        const ScreenRect r = s.ControlRect(dialog, templateId, f.control);
        const std::vector<std::string> lines =
            ReadScreenText(s.Grab(), {r.x + 2, r.y + 1, r.width - 4, r.height - 2}, 4);
        look.text = lines.empty() ? "" : Letters(lines.front());
        return look;
    }
    if (f.kind == FieldKind::Text || f.kind == FieldKind::Distribution) {
        s.ClickControl(dialog, templateId, f.control);
        look.text = CopyFocusedText(s);
        return look;
    }
    MouseAway(s);
    look.picture = s.Grab().Area(TellingPart(s, dialog, templateId, f));
    return look;
}

void ChangeField(DisplaySession& s, const ClientWindow& dialog, unsigned templateId, const FieldCase& f,
                 bool beforeOk) {
    switch (f.kind) {
    case FieldKind::Text:
    case FieldKind::Distribution: {
        const std::string& text = beforeOk ? f.kept : f.dropped;
        s.ClickControl(dialog, templateId, f.control);
        // What is typed is there before the focus leaves, or a key of it (the select-all
        // before it most often) was lost: typed once more.
        for (int typed = 1; typed <= 2; ++typed) {
            s.Key("ctrl+a");
            s.Type(text);
            const std::string shown = CopyFocusedText(s);
            if (shown == text) break;
            if (typed == 1)
                std::fprintf(stderr, "a key typing \"%s\" into control %d was lost (it shows \"%s\"); typed again\n",
                             text.c_str(), f.control, shown.c_str());
            else
                ADD_FAILURE() << "typed twice into control " << f.control << ", \"" << text << "\" shows as \"" << shown
                              << "\"";
        }
        s.Key("Tab");
        break;
    }
    case FieldKind::Check: s.ClickControl(dialog, templateId, f.control); break;
    case FieldKind::Entry:
        s.ClickControl(dialog, templateId, f.control);
        s.Key("Home");
        for (int i = 0; i < f.other; ++i) s.Key("Down");
        break;
    case FieldKind::Radio: s.ClickControl(dialog, templateId, beforeOk ? f.control : f.other); break;
    case FieldKind::Combo:
        s.ClickControl(dialog, templateId, f.control);
        EXPECT_TRUE(WaitUntil([&] { return s.Popup().width > 0; }, std::chrono::seconds(3))) << "no list opened";
        s.Key("Down");
        s.Key("Return");
        EXPECT_TRUE(WaitUntil([&] { return s.Popup().width == 0; }, std::chrono::seconds(3))) << "the list stayed";
        break;
    }
    s.WaitForStillScreen(std::chrono::seconds(2));
}

std::vector<MenuRow> MenuRows(const ScreenImage& screen, const ScreenRect& popup) {
    // Left of the arrows of the sub-menus, inside the frame.
    const ScreenRect inside{popup.x + 3, popup.y + 2, popup.width - 26, popup.height - 4};
    const unsigned background = screen.At(inside.x + 1, inside.y + 1);
    auto inked = [&](int y) {
        for (int x = inside.x; x < inside.Right(); ++x)
            if (Difference(screen.At(x, y), background) > 60) return true;
        return false;
    };
    std::vector<MenuRow> rows;
    for (const auto& [top, bottom] : Spans(inside.y, inside.Bottom(), 1, inked)) {
        MenuRow row;
        row.rect = {inside.x, top, inside.width, bottom - top + 1};
        // A separator is a line, not text.
        if (row.rect.height < 4) continue;
        row.enabled = DarkText(screen, row.rect);
        rows.push_back(row);
    }
    return rows;
}

std::vector<MenuRow> MenuBarTitles(const ScreenImage& screen, const ScreenRect& client) {
    // The menu bar is the window's top strip, above the first line that runs across it.
    // Sampled in a column where the bar holds no title: of a few columns right of the middle,
    // the one whose strip reaches lowest (a title's letters end it early).
    int middle = client.x + client.width / 2, bottom = client.y + 2;
    for (int eighth = 4; eighth <= 7; ++eighth) {
        const int x = client.x + client.width * eighth / 8;
        const unsigned ground = screen.At(x, client.y + 2);
        int y = client.y + 2;
        while (y < client.y + 40 && Difference(screen.At(x, y), ground) < 30) ++y;
        if (y > bottom) middle = x, bottom = y;
    }
    const unsigned background = screen.At(middle, client.y + 2);
    const ScreenRect bar{client.x, client.y, client.width, bottom - client.y};
    auto inked = [&](int x) {
        for (int y = bar.y + 1; y < bar.Bottom() - 1; ++y)
            if (Difference(screen.At(x, y), background) > 60) return true;
        return false;
    };
    std::vector<MenuRow> titles;
    for (const auto& [left, right] : Spans(bar.x, bar.Right(), 4, inked)) {
        MenuRow t;
        t.rect = {left, bar.y, right - left + 1, bar.height};
        t.enabled = DarkText(screen, t.rect);
        titles.push_back(t);
    }
    return titles;
}
