/*
 * Reads lines of text from a screen area and decides whether a line shows a given label and value
 * despite misread letters. Both comparisons first reduce line, label and value with Letters, then
 * allow the label an edit distance of up to 2 while the value's own letters must all match. An
 * empty label or value never matches.
 */
#include "tests/display/ScreenText.h"

#include "tests/display/WordsOnScreen.h"

#include <algorithm>
#include <cctype>
#include <sstream>

namespace {

size_t EditDistance(const std::string& a, const std::string& b) {
    std::vector<size_t> row(b.size() + 1);
    for (size_t j = 0; j <= b.size(); ++j) row[j] = j;
    for (size_t i = 1; i <= a.size(); ++i) {
        size_t diagonal = row[0];
        row[0] = i;
        for (size_t j = 1; j <= b.size(); ++j) {
            const size_t up = row[j];
            // One row serves for the whole table: row[j] still holds the previous letter's result,
            // and diagonal keeps the one before it, which has just been overwritten. "rnean"
            // against "mean" gives 2.
            row[j] = std::min({row[j] + 1, row[j - 1] + 1, diagonal + (a[i - 1] == b[j - 1] ? 0 : 1)});
            diagonal = up;
        }
    }
    return row[b.size()];
}

}  // namespace

bool ScreenTextReadable() { return words_on_screen::Readable(); }

std::vector<std::string> ReadScreenText(const ScreenImage& screen, const ScreenRect& area, int scale) {
    std::vector<std::string> lines;
    std::istringstream text(words_on_screen::Read(screen, area, scale));
    for (std::string line; std::getline(text, line);)
        if (line.find_first_not_of(" \t") != std::string::npos) lines.push_back(line);
    return lines;
}

std::string Letters(const std::string& text) { return words_on_screen::Letters(text); }

bool ReadsAs(const std::string& line, const std::string& label, const std::string& value) {
    const std::string l = Letters(line), want = Letters(label), v = Letters(value);
    if (want.empty() || v.empty()) return false;
    const size_t slack = 2;
    // Every place of the value is tried, as its digits may also occur earlier in the line. For
    // "minirnum50" and "Minimum", label lengths 5 to 8 are tried before the value, and "minirnum"
    // is two edits away.
    for (size_t at = l.find(v); at != std::string::npos; at = l.find(v, at + 1)) {
        // The label ends where the value starts; it may read a letter longer or shorter.
        for (size_t len = want.size() > slack ? want.size() - slack : 1; len <= want.size() + slack && len <= at; ++len)
            if (EditDistance(l.substr(at - len, len), want) <= slack) return true;
    }
    return false;
}

bool ReadsAsWhole(const std::string& line, const std::string& label, const std::string& value) {
    const std::string l = Letters(line), want = Letters(label), v = Letters(value);
    if (want.empty() || v.empty()) return false;
    auto labelled = [&](size_t valueLength) { return EditDistance(l.substr(0, l.size() - valueLength), want) <= 2; };
    if (l.size() >= v.size() && l.compare(l.size() - v.size(), v.size(), v) == 0 && labelled(v.size())) return true;
    // A speck read as a letter inside the value ("S50" for "50"); a letter read as another is
    // not taken, so that 400 never passes for 500.
    if (l.size() <= v.size()) return false;
    // One letter more than the value: "mean5s0" gives "5s0", and dropping the "s" leaves "50" with
    // "mean" before it.
    const std::string tail = l.substr(l.size() - v.size() - 1);
    for (size_t drop = 0; drop < tail.size(); ++drop)
        if (tail.substr(0, drop) + tail.substr(drop + 1) == v) return labelled(v.size() + 1);
    return false;
}
