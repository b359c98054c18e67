/*
 * Cuts an area out of a screen grab, writes it enlarged as a grey image, has tesseract read it
 * through a pipe and parses what comes back. Plain reading, word search and character listing
 * share that one pass and differ in the output format they ask for. The two that return positions
 * divide by the scale and add the area's corner, so callers get screen coordinates. Comparisons go
 * through the same reduction to letters and digits, so spacing and punctuation do not decide a
 * match.
 */
#include "tests/display/WordsOnScreen.h"

#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>

namespace words_on_screen {

bool Readable() { return std::system("tesseract --version >/dev/null 2>&1") == 0; }

namespace {

// Runs the reader on an area, enlarged; `format` is tesseract's output ("" text, "tsv" words).
std::string RunReader(const ScreenImage& screen, const ScreenRect& area, int scale, const std::string& format) {
    if (area.width <= 0 || area.height <= 0) return "";
    const std::string image = "/tmp/kelmora-words-" + std::to_string(getpid()) + ".pgm";
    {
        // The stream lives in its own block so that it is flushed and closed before tesseract
        // opens the file.
        std::ofstream out(image, std::ios::binary);
        const int w = area.width * scale, h = area.height * scale;
        out << "P5\n" << w << ' ' << h << "\n255\n";
        // Clamping repeats the screen's edge pixels, since blending also asks for neighbours just
        // outside the area.
        auto grey = [&](int x, int y) {
            x = std::clamp(area.x + x, 0, screen.width - 1);
            y = std::clamp(area.y + y, 0, screen.height - 1);
            const unsigned p = screen.At(x, y);
            return static_cast<double>(((p >> 16) & 255) + ((p >> 8) & 255) + (p & 255)) / 3;
        };
        // Enlarged smoothly: blocky letters read worse than soft ones.
        std::string row(static_cast<size_t>(w), '\0');
        for (int y = 0; y < h; ++y) {
            // Maps pixel centres: at scale 3, row 0 gives -0.33, so y0 is -1 and fy 0.67, a third
            // from the row above. A plain cast would truncate to 0 and make the weight negative.
            const double sy = (y + 0.5) / scale - 0.5;
            const int y0 = static_cast<int>(std::floor(sy));
            const double fy = sy - y0;
            for (int x = 0; x < w; ++x) {
                const double sx = (x + 0.5) / scale - 0.5;
                const int x0 = static_cast<int>(std::floor(sx));
                const double fx = sx - x0;
                const double v = (grey(x0, y0) * (1 - fx) + grey(x0 + 1, y0) * fx) * (1 - fy) +
                                 (grey(x0, y0 + 1) * (1 - fx) + grey(x0 + 1, y0 + 1) * fx) * fy;
                row[static_cast<size_t>(x)] = static_cast<char>(static_cast<unsigned char>(std::lround(v)));
            }
            out.write(row.data(), w);
        }
    }
    std::string text;
    // Block mode keeps the words of one line together.
    const std::string command = "OMP_THREAD_LIMIT=1 tesseract " + image + " stdout --psm 6 " + format + " 2>/dev/null";
    if (FILE* reader = popen(command.c_str(), "r")) {
        for (int c; (c = std::fgetc(reader)) != EOF;) text += static_cast<char>(c);
        pclose(reader);
    }
    std::remove(image.c_str());
    return text;
}

}  // namespace

std::string Read(const ScreenImage& screen, const ScreenRect& area, int scale) {
    return RunReader(screen, area, scale, "");
}

ScreenRect Find(const ScreenImage& screen, const ScreenRect& area, const std::string& word, int scale) {
    // One line a word: level, page, block, paragraph, line, word, left, top, width, height,
    // confidence, text.
    std::istringstream rows(RunReader(screen, area, scale, "tsv"));
    for (std::string row; std::getline(rows, row);) {
        std::istringstream fields(row);
        int level = 0, skip = 0, left = 0, top = 0, width = 0, height = 0;
        double confidence = 0;
        std::string text;
        // The heading row fails here, as its first field is no number.
        if (!(fields >> level >> skip >> skip >> skip >> skip >> skip >> left >> top >> width >> height >> confidence))
            continue;
        std::getline(fields >> std::ws, text);
        // The whole word must match: "Realisations:" is found for "Realisations", "Realisation" is
        // not. A phrase never matches, as each row holds one word.
        if (level == 5 && !Letters(text).empty() && Letters(text) == Letters(word))
            return {area.x + left / scale, area.y + top / scale, width / scale, height / scale};
    }
    return {};
}

std::vector<ReadCharacter> Characters(const ScreenImage& screen, const ScreenRect& area, int scale) {
    // One line a character: the character, then left, bottom, right and top counted from the
    // image's lower left corner, and the page.
    std::vector<ReadCharacter> read;
    std::istringstream rows(RunReader(screen, area, scale, "makebox"));
    const int height = area.height * scale;
    for (std::string row; std::getline(rows, row);) {
        std::istringstream fields(row);
        std::string c;
        int left = 0, bottom = 0, right = 0, top = 0;
        // Characters of several bytes are dropped, as the result holds a single char.
        if (!(fields >> c >> left >> bottom >> right >> top) || c.size() != 1) continue;
        // Turns y over: with height 60, top 45 and scale 3, the character starts 5 pixels below
        // the area's top.
        read.push_back(
            {c[0],
             {area.x + left / scale, area.y + (height - top) / scale, (right - left) / scale, (top - bottom) / scale}});
    }
    return read;
}

std::string Letters(const std::string& text) {
    std::string out;
    for (unsigned char c : text)
        if (std::isalnum(c)) out += static_cast<char>(std::tolower(c));
    return out;
}

bool Says(const std::string& text, const std::string& words) {
    const std::string want = Letters(words);
    // Empty words would be found in any text, so they count as not said.
    return !want.empty() && Letters(text).find(want) != std::string::npos;
}

}  // namespace words_on_screen
