// Mnemonics as a user finds them on a real display: in the Help menu, the statistics dialog's menu
// bar and each of its menus, and the results chart's menu bar and its Contaminant menu (menus
// built from the model's names and from texts put together), every title and every item shows a
// letter of its own, underlined. Each row's underline is found on the screen and its letter read
// above it, so that a row without one or two rows of a menu with the same one fail.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <map>
#include <string>
#include <vector>

#include "tests/display/FieldsOnDisplay.h"
#include "tests/display/MenuPathOnDisplay.h"
#include "tests/display/RunsOnDisplay.h"
#include "tests/display/WordsOnScreen.h"

namespace {

int Grey(unsigned p) { return static_cast<int>(((p >> 16) & 255) + ((p >> 8) & 255) + (p & 255)) / 3; }

// The underline of a row of text drawn on `ground`: a run of three to sixteen solid pixels in a
// line with a light line above it (blank but for descenders) and the baseline, a line that a
// quarter of the row's ink reaches, above that; below it only light lines (a descender's foot).
// A descender's foot has no baseline right above its gap, and a letter's strokes have heavy
// lines below them. Empty when the row has none.
ScreenRect Underline(const ScreenImage& screen, const ScreenRect& row, unsigned ground) {
    const int g = Grey(ground);
    auto inked = [&](int x, int y) { return std::abs(Grey(screen.At(x, y)) - g) > 40; };
    std::vector<int> count(static_cast<size_t>(row.height), 0);
    for (int y = row.y; y < row.Bottom(); ++y)
        for (int x = row.x; x < row.Right(); ++x) count[static_cast<size_t>(y - row.y)] += inked(x, y) ? 1 : 0;
    const int most = *std::max_element(count.begin(), count.end());
    auto heavy = [&](int i) { return count[static_cast<size_t>(i)] * 4 > most; };
    // The line is drawn solid in the text's colour; a slanting stroke's pixels are partly ground.
    int darkest = 0;
    for (int y = row.y; y < row.Bottom(); ++y)
        for (int x = row.x; x < row.Right(); ++x) darkest = std::max(darkest, std::abs(Grey(screen.At(x, y)) - g));
    auto solid = [&](int x, int y) { return std::abs(Grey(screen.At(x, y)) - g) * 5 > darkest * 3; };
    for (int i = row.height - 1; i >= 2; --i) {
        const int y = row.y + i;
        for (int x = row.x; !heavy(i - 1) && heavy(i - 2) && x < row.Right();) {
            if (!solid(x, y)) {
                ++x;
                continue;
            }
            int end = x;
            while (end + 1 < row.Right() && solid(end + 1, y)) ++end;
            if (end - x >= 2 && end - x < 16) return {x, y, end - x + 1, 1};
            x = end + 1;
        }
        // Lines above a heavy one are a letter's.
        if (heavy(i)) break;
    }
    return {};
}

// What a row shows and the letter underlined in it (0 for none), lower case.
struct RowMnemonic {
    std::string text;
    char letter = 0;
};

// The row's text read off the screen from `left` on, and the character standing over its
// underline.
RowMnemonic ReadRow(const ScreenImage& screen, const ScreenRect& row, int left, unsigned ground) {
    const ScreenRect area{left, row.y - 2, row.Right() - left, row.height + 4};
    RowMnemonic read;
    read.text = words_on_screen::Read(screen, area);
    while (!read.text.empty() && std::isspace(static_cast<unsigned char>(read.text.back()))) read.text.pop_back();
    const ScreenRect line = Underline(screen, {left, row.y, row.Right() - left, row.height}, ground);
    if (line.width == 0) return read;
    int best = 0;
    for (const words_on_screen::ReadCharacter& c : words_on_screen::Characters(screen, area)) {
        const int overlap = std::min(c.rect.Right(), line.Right()) - std::max(c.rect.x, line.x);
        if (overlap > best && std::isalnum(static_cast<unsigned char>(c.c))) {
            best = overlap;
            read.letter = static_cast<char>(std::tolower(static_cast<unsigned char>(c.c)));
        }
    }
    // An underline over no character read still marks a mnemonic.
    if (!read.letter) read.letter = '?';
    return read;
}

// "menu: row \"text\" has no mnemonic" and "menu: 'a' in \"x\" and \"y\"", one line each.
std::string Faults(const std::string& menu, const std::vector<RowMnemonic>& rows) {
    std::string faults;
    std::map<char, std::string> seen;
    for (const RowMnemonic& r : rows) {
        if (!r.letter) {
            faults += menu + ": \"" + r.text + "\" has no mnemonic\n";
            continue;
        }
        if (r.letter == '?') continue;
        const auto [at, fresh] = seen.emplace(r.letter, r.text);
        if (!fresh)
            faults += menu + ": '" + std::string(1, r.letter) + "' in \"" + at->second + "\" and \"" + r.text + "\"\n";
    }
    return faults;
}

class MnemonicsOnDisplay : public RunsOnDisplay {
protected:
    void SetUp() override {
        RunsOnDisplay::SetUp();
        if (!IsSkipped() && !HasFatalFailure() && !words_on_screen::Readable()) GTEST_SKIP() << "tesseract is missing";
    }

    // The titles of the window's menu bar, checked as one menu (at least `least` of them). The bar
    // underlines its letters only while one of its menus is open: the first title is read with the
    // second's menu open, the others with the first's.
    std::vector<MenuRow> CheckTitles(const ClientWindow& w, const std::string& name, size_t least) {
        CloseMenus(S());
        S().MoveTo(1596, 996);
        S().WaitForStillScreen(std::chrono::seconds(2));
        const std::vector<MenuRow> titles = WindowMenuTitles(S(), w);
        EXPECT_GE(titles.size(), least) << name << "'s menu bar";
        if (titles.size() < 2) return titles;
        std::vector<RowMnemonic> read(titles.size());
        for (size_t open : {size_t{1}, size_t{0}}) {
            const ScreenRect t = titles[open].rect;
            S().Click(t.CentreX(), t.CentreY());
            EXPECT_TRUE(WaitUntil([&] { return S().Popup().width > 0; }, std::chrono::seconds(3))) << name;
            S().WaitForStillScreen(std::chrono::seconds(2));
            S().Shot(name + "-bar");
            const ScreenImage screen = S().Grab();
            for (size_t i = 0; i < titles.size(); ++i) {
                if ((open == 1) != (i == 0)) continue;
                const ScreenRect r = titles[i].rect;
                read[i] = ReadRow(screen, r, r.x, screen.At(r.x - 3, r.CentreY()));
            }
            CloseMenus(S());
        }
        m_faults += Faults(name + " menu bar", read);
        return titles;
    }

    // The menu under a title of the bar, opened by a click, checked row by row.
    void CheckMenu(const std::vector<MenuRow>& titles, size_t title, const std::string& name) {
        ASSERT_LT(title, titles.size()) << name;
        CloseMenus(S());
        const ScreenRect t = titles[title].rect;
        S().Click(t.CentreX(), t.CentreY());
        ScreenRect popup;
        ASSERT_TRUE(WaitUntil([&] { return (popup = S().Popup()).width > 0; }, std::chrono::seconds(3)))
            << name << " did not open";
        // The pointer off the rows, so that none is highlighted.
        S().MoveTo(t.CentreX(), t.y + 2);
        S().WaitForStillScreen(std::chrono::seconds(2));
        S().Shot(name);
        const ScreenImage screen = S().Grab();
        const std::vector<MenuRow> rows = MenuRows(screen, popup);
        EXPECT_FALSE(rows.empty()) << name << " shows no rows";
        std::vector<RowMnemonic> read;
        // The text column: right of the check marks.
        const unsigned ground = screen.At(popup.x + 4, popup.y + 3);
        for (const MenuRow& r : rows) read.push_back(ReadRow(screen, r.rect, popup.x + 24, ground));
        m_faults += Faults(name, read);
        CloseMenus(S());
    }

    std::string m_faults;
};

TEST_F(MnemonicsOnDisplay, EachTitleAndItemOfTheseMenusHasALetterOfItsOwn) {
    const std::vector<MenuRow> main = CheckTitles(m_main, "main window", 10);
    CheckMenu(main, main.size() - 1, "Help");

    RunToEnd({"alt+s", "r"});
    OpenStatistics();
    ASSERT_TRUE(m_statistics);
    const std::vector<MenuRow> statistics = CheckTitles(m_statistics, "statistics", 4);
    const char* names[] = {"statistics Contaminant", "statistics Concentrations", "statistics Hydraulics",
                           "statistics Time"};
    for (size_t i = 0; i < 4; ++i) CheckMenu(statistics, i, names[i]);
    CloseOthers();

    // Results > Contaminant Concentrations > Source.
    const ClientWindow chart = NewWindowAfter([&] { EXPECT_TRUE(ChooseFromMenu(S(), m_main, 6, {0, 0})); });
    ASSERT_TRUE(chart) << "no chart";
    S().WaitForStillScreen(std::chrono::seconds(3));
    const std::vector<MenuRow> bar = CheckTitles(chart, "chart", 3);
    CheckMenu(bar, 1, "chart Contaminant");
    CloseOthers();
    EXPECT_TRUE(m_faults.empty()) << m_faults;
}

}  // namespace
