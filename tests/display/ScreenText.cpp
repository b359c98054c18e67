#include "tests/display/ScreenText.h"

#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>

namespace {

size_t EditDistance(const std::string& a, const std::string& b) {
    std::vector<size_t> row(b.size() + 1);
    for (size_t j = 0; j <= b.size(); ++j) row[j] = j;
    for (size_t i = 1; i <= a.size(); ++i) {
        size_t diagonal = row[0];
        row[0] = i;
        for (size_t j = 1; j <= b.size(); ++j) {
            const size_t up = row[j];
            row[j] = std::min({row[j] + 1, row[j - 1] + 1, diagonal + (a[i - 1] == b[j - 1] ? 0 : 1)});
            diagonal = up;
        }
    }
    return row[b.size()];
}

}  // namespace

bool ScreenTextReadable() { return std::system("tesseract --version >/dev/null 2>&1") == 0; }

std::vector<std::string> ReadScreenText(const ScreenImage& screen, const ScreenRect& area, int scale) {
    const std::string image = "/tmp/kelmora-screen-text-" + std::to_string(getpid()) + ".pgm";
    {
        std::ofstream out(image, std::ios::binary);
        const int w = area.width * scale, h = area.height * scale;
        out << "P5\n" << w << ' ' << h << "\n255\n";
        auto grey = [&](int x, int y) {
            x = std::clamp(x, 0, area.width - 1);
            y = std::clamp(y, 0, area.height - 1);
            const unsigned p = screen.At(area.x + x, area.y + y);
            return static_cast<double>(((p >> 16) & 255) + ((p >> 8) & 255) + (p & 255)) / 3;
        };
        // Enlarged smoothly: blocky letters read worse than soft ones.
        std::string row(static_cast<size_t>(w), '\0');
        for (int y = 0; y < h; ++y) {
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
    std::vector<std::string> lines;
    // Block mode keeps a label and the value beside it on one line.
    FILE* reader = popen(("OMP_THREAD_LIMIT=1 tesseract " + image + " stdout --psm 6 2>/dev/null").c_str(), "r");
    if (reader) {
        std::string line;
        for (int c; (c = std::fgetc(reader)) != EOF;) {
            if (c != '\n') {
                line += static_cast<char>(c);
                continue;
            }
            if (line.find_first_not_of(" \t") != std::string::npos) lines.push_back(line);
            line.clear();
        }
        if (line.find_first_not_of(" \t") != std::string::npos) lines.push_back(line);
        pclose(reader);
    }
    std::remove(image.c_str());
    return lines;
}

std::string Letters(const std::string& text) {
    std::string out;
    for (unsigned char c : text)
        if (std::isalnum(c)) out += static_cast<char>(std::tolower(c));
    return out;
}

bool ReadsAs(const std::string& line, const std::string& label, const std::string& value) {
    const std::string l = Letters(line), want = Letters(label), v = Letters(value);
    if (want.empty() || v.empty()) return false;
    const size_t slack = 2;
    for (size_t at = l.find(v); at != std::string::npos; at = l.find(v, at + 1)) {
        // The label ends where the value starts; it may read a letter longer or shorter.
        for (size_t len = want.size() > slack ? want.size() - slack : 1; len <= want.size() + slack && len <= at; ++len)
            if (EditDistance(l.substr(at - len, len), want) <= slack) return true;
    }
    return false;
}
