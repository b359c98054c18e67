// The results chart of demo.kmr, opened through the menus, draws every curve its key names where
// the values of that series say: kelmora-run gives the values of the same run (the same model,
// kind and count), the axis ranges dialog the ranges the chart maps, the chart's black frame on
// the screen its plot area, and the key beside the chart (read off the screen) which percentile
// each colour stands for. At each point of a series inside the plot, the curve's colour is at the
// point's pixel and nowhere in that column but where the line through the neighbouring points
// passes. A deterministic run's curve is checked again after new axis ranges are typed; each
// percentile curve of a Monte Carlo run is checked alone, the others switched off by their boxes.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "platform/WinTypes.h"
#include "resources/Resources.h"
#include "resources/ResultsChartIds.h"
#include "resources/SettingsIds.h"
#include "tests/display/FieldsOnDisplay.h"
#include "tests/display/MenuPathOnDisplay.h"
#include "tests/display/RunsOnDisplay.h"
#include "tests/display/ScreenText.h"

namespace {

constexpr const char* kContaminant = "Ammoniacal nitrogen";
constexpr const char* kSeries = "compliance point/Ammoniacal nitrogen/concentration";

struct SeriesPoint {
    double year, value;
};

// One column of a series of kelmora-run's table: percentile k (as kPercentiles) over the years.
std::vector<SeriesPoint> Column(const std::vector<RunnerRow>& rows, int k) {
    std::vector<SeriesPoint> points;
    for (const RunnerRow& r : rows) points.push_back({static_cast<double>(r.year), r.percentile[k]});
    return points;
}

struct AxisRange {
    double bottomMin = 0, bottomMax = 0, leftMin = 0, leftMax = 0;
};

// The rows and columns of the plot's black frame, each inclusive.
struct PlotFrame {
    int left = 0, top = 0, right = 0, bottom = 0;
};

int Luminance(unsigned p) { return static_cast<int>(((p >> 16) & 255) * 3 + ((p >> 8) & 255) * 6 + (p & 255)) / 10; }

int Distance(unsigned a, unsigned b) {
    int d = 0;
    for (int shift : {0, 8, 16})
        d += std::abs(static_cast<int>((a >> shift) & 255) - static_cast<int>((b >> shift) & 255));
    return d;
}

// Whether a pixel of the plot belongs to the curve drawn in `colour` (its softened edges too):
// nearer that colour than the white ground and the grey grid.
using Ink = std::function<bool(unsigned)>;
Ink InkOf(unsigned colour) {
    return [colour](unsigned p) {
        const int d = Distance(p, colour);
        return d < 200 && d < Distance(p, 0xFFFFFF) && d < Distance(p, 0xC0C0C0);
    };
}

// The deterministic curve's colour, RGB(0, 190, 190), as the key of a deterministic run shows it.
constexpr unsigned kDeterministicColour = 0x00BEBE;

// From a point inside the plot out to the frame's sides, then along the right side to its
// corners. Grid lines are grey: they are not taken for a side, but the curve may run over the
// frame.
bool Black(const ScreenImage& screen, int x, int y) {
    const unsigned p = screen.At(x, y);
    return Luminance(p) < 60 && std::max({(p >> 16) & 255, (p >> 8) & 255, p & 255}) < 100;
}

PlotFrame FindFrame(const ScreenImage& screen, int x, int y, const Ink& ink) {
    auto drawn = [&](int px, int py) { return Black(screen, px, py) || ink(screen.At(px, py)); };
    PlotFrame f{x, y, x, y};
    while (f.left > 0 && !Black(screen, f.left, y)) --f.left;
    while (f.right < screen.width - 1 && !Black(screen, f.right, y)) ++f.right;
    f.top = f.bottom = y;
    while (f.top > 0 && drawn(f.right, f.top - 1)) --f.top;
    while (f.bottom < screen.height - 1 && drawn(f.right, f.bottom + 1)) ++f.bottom;
    return f;
}

// How much of a side of the frame is drawn: a side, not a tick or a letter.
double DrawnShare(const ScreenImage& screen, int x0, int y0, int x1, int y1, const Ink& ink) {
    int drawn = 0, all = 0;
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x, ++all) drawn += Black(screen, x, y) || ink(screen.At(x, y));
    return all ? static_cast<double>(drawn) / all : 0;
}

// One row of the chart's key: the colour strip right of a check box, the box, and the
// percentile its label names (0 where it reads "Deterministic value", -1 where it is not read).
struct KeyRow {
    ScreenRect strip;
    unsigned colour = 0;
    int percentile = -1;
    std::string label;
    int BoxX() const { return strip.x - 128; }
    int CentreY() const { return strip.CentreY(); }
};

// The percentile a label reads: "5th percentile", "1st percentile" (a 1 may be read as I or l).
int PercentileOfLabel(const std::string& text) {
    const std::string l = Letters(text);
    if (l.find("deterministic") != std::string::npos) return 0;
    const size_t at = l.find("percentile");
    if (at == std::string::npos || at < 3) return -1;
    std::string number = l.substr(0, at - 2);
    if (number == "i" || number == "l") number = "1";
    for (char c : number)
        if (!std::isdigit(static_cast<unsigned char>(c))) return -1;
    return number.empty() ? -1 : std::atoi(number.c_str());
}

class ChartOnDisplay : public RunsOnDisplay {
protected:
    // The chart's axis ranges dialog through the chart's menu (Chart > Axes > Axis ranges...).
    ClientWindow OpenAxisRanges(const ClientWindow& chart) {
        const ClientWindow d = NewWindowAfter([&] { EXPECT_TRUE(ChooseFromMenu(S(), chart, 0, {0, 3})); });
        S().WaitForStillScreen(std::chrono::seconds(2));
        S().Shot("axis-ranges");
        return d;
    }
    double ReadNumber(const ClientWindow& d, int control) {
        S().ClickControl(d, IDD_AXIS_RANGES, control);
        const std::string text = CopyFocusedText(S());
        char* end = nullptr;
        const double v = std::strtod(text.c_str(), &end);
        EXPECT_TRUE(!text.empty() && *end == '\0') << "the axis range field shows \"" << text << "\"";
        return v;
    }
    AxisRange ReadRanges(const ClientWindow& d) {
        return {ReadNumber(d, CAxisRangeIds::IDC_BOTTOM_MIN), ReadNumber(d, CAxisRangeIds::IDC_BOTTOM_MAX),
                ReadNumber(d, CAxisRangeIds::IDC_LEFT_MIN), ReadNumber(d, CAxisRangeIds::IDC_LEFT_MAX)};
    }

    // The rows of the key beside the chart, top to bottom, each label read off the screen: colour
    // strips 20 pixels wide and 4 high in the band right of the plot.
    std::vector<KeyRow> FindKeys(const ClientWindow& chart) {
        S().MoveTo(1596, 996);
        S().WaitForStillScreen(std::chrono::seconds(2));
        const ScreenImage screen = S().Grab();
        const ScreenRect client = S().ClientRect(chart);
        std::vector<KeyRow> keys;
        for (int y = client.y + 1; y + 4 < client.Bottom(); ++y)
            for (int x = std::max(client.x + 1, client.Right() - 60); x + 21 < client.Right(); ++x) {
                // The key's ground above and below the strip, the dialog's left and right of it.
                const unsigned c = screen.At(x, y), side = screen.At(x - 1, y), ground = screen.At(x, y - 1);
                if (c == side || c == ground || screen.At(x, y + 4) != ground) continue;
                auto strip = [&](int top) {
                    for (int i = 0; i < 20; ++i)
                        if (screen.At(x + i, top) != c) return false;
                    return screen.At(x - 1, top) == side && screen.At(x + 20, top) == side;
                };
                bool rows = true;
                for (int dy = 0; dy < 4 && rows; ++dy) rows = strip(y + dy);
                if (!rows) continue;
                KeyRow k;
                k.strip = {x, y, 20, 4};
                k.colour = c;
                keys.push_back(k);
                x += 20;
            }
        std::sort(keys.begin(), keys.end(), [](const KeyRow& a, const KeyRow& b) { return a.strip.y < b.strip.y; });
        for (KeyRow& k : keys) {
            const ScreenRect label{k.BoxX() + 16, k.CentreY() - 8, k.strip.x - k.BoxX() - 18, 17};
            const std::vector<std::string> lines = ReadScreenText(screen, label, 4);
            k.label = lines.empty() ? "" : lines.front();
            k.percentile = PercentileOfLabel(k.label);
        }
        return keys;
    }
    void ClickKeyBox(const KeyRow& k) {
        S().Click(k.BoxX() + 7, k.CentreY());
        S().MoveTo(1596, 996);
    }

    // The series drawn as the ranges and the frame on the screen say, point by point.
    void ExpectCurve(const ClientWindow& chart, const AxisRange& range, const std::vector<SeriesPoint>& series,
                     const Ink& ink, const std::string& step, int fewest = 8) {
        S().MoveTo(1596, 996);
        S().WaitForStillScreen(std::chrono::seconds(2));
        S().Shot(step);
        const ScreenImage screen = S().Grab();
        const ScreenRect client = S().ClientRect(chart);
        // The check boxes take the right 132 pixels; the chart fills the rest.
        const PlotFrame f = FindFrame(screen, client.x + (client.width - 132) / 2, client.CentreY(), ink);
        ASSERT_GT(f.right - f.left, 200) << step << ": no plot frame found";
        ASSERT_GT(f.bottom - f.top, 150) << step << ": no plot frame found";
        ASSERT_GT(DrawnShare(screen, f.left, f.top, f.right, f.top, ink), 0.9)
            << step << ": the frame's top is no line";
        ASSERT_GT(DrawnShare(screen, f.left, f.bottom, f.right, f.bottom, ink), 0.9)
            << step << ": the bottom is no line";
        ASSERT_GT(DrawnShare(screen, f.left, f.top, f.left, f.bottom, ink), 0.9)
            << step << ": the left side is no line";

        auto px = [&](double year) {
            return f.left + (year - range.bottomMin) / (range.bottomMax - range.bottomMin) * (f.right - f.left);
        };
        auto py = [&](double value) {
            return f.bottom - (value - range.leftMin) / (range.leftMax - range.leftMin) * (f.bottom - f.top);
        };
        // The rows the line through the points passes in column x, give or take a pixel.
        auto rowsOfLine = [&](int x, double& lo, double& hi) {
            lo = 1e9;
            hi = -1e9;
            for (size_t i = 0; i + 1 < series.size(); ++i) {
                const double x0 = px(series[i].year), x1 = px(series[i + 1].year);
                const double y0 = py(series[i].value), y1 = py(series[i + 1].value);
                const double a = std::max(x0, x - 1.0), b = std::min(x1, x + 1.0);
                if (a > b) continue;
                auto at = [&](double v) { return x1 > x0 ? y0 + (y1 - y0) * (v - x0) / (x1 - x0) : y0; };
                lo = std::min({lo, at(a), at(b), x1 > x0 ? at(a) : y1});
                hi = std::max({hi, at(a), at(b), x1 > x0 ? at(a) : y1});
            }
        };

        int checked = 0, lastColumn = -1;
        for (const SeriesPoint& p : series) {
            const int x = static_cast<int>(std::lround(px(p.year)));
            const int y = static_cast<int>(std::lround(py(p.value)));
            if (x < f.left + 3 || x > f.right - 3 || y < f.top + 3 || y > f.bottom - 3 || x == lastColumn) continue;
            lastColumn = x;
            ++checked;
            std::vector<int> rows;
            for (int r = f.top + 1; r < f.bottom; ++r)
                if (ink(screen.At(x, r))) rows.push_back(r);
            bool atPoint = false;
            for (int r : rows) atPoint = atPoint || std::abs(r - y) <= 2;
            EXPECT_TRUE(atPoint) << step << ": no curve at year " << p.year << ", value " << p.value << " (pixel " << x
                                 << "," << y << "); " << rows.size() << " curve pixels in that column";
            double lo, hi;
            rowsOfLine(x, lo, hi);
            for (int r : rows)
                if (r < lo - 2 || r > hi + 2) {
                    ADD_FAILURE() << step << ": curve at pixel " << x << "," << r << " where the line through year "
                                  << p.year << " runs from row " << lo << " to " << hi;
                    break;
                }
        }
        EXPECT_GE(checked, fewest) << step << ": too few points of the series inside the plot";
    }

    // The plot holds nothing drawn in any of the key's colours.
    void ExpectEmptyPlot(const ClientWindow& chart, const std::vector<KeyRow>& keys) {
        S().WaitForStillScreen(std::chrono::seconds(2));
        S().Shot("all-boxes-off");
        const ScreenImage screen = S().Grab();
        const ScreenRect client = S().ClientRect(chart);
        const PlotFrame f =
            FindFrame(screen, client.x + (client.width - 132) / 2, client.CentreY(), [](unsigned) { return false; });
        for (const KeyRow& k : keys) {
            const Ink ink = InkOf(k.colour);
            int drawn = 0;
            for (int y = f.top + 2; y < f.bottom - 1; ++y)
                for (int x = f.left + 2; x < f.right - 1; ++x) drawn += ink(screen.At(x, y));
            EXPECT_LT(drawn, 10) << "a curve in the colour of \"" << k.label << "\" with every box off";
        }
    }

    ClientWindow OpenReceptorChart() {
        // Results > Contaminant Concentrations > Compliance Point.
        const ClientWindow chart = NewWindowAfter([&] { EXPECT_TRUE(ChooseFromMenu(S(), m_main, 6, {0, 4})); });
        EXPECT_TRUE(chart) << "no chart opened";
        EXPECT_NE(chart.title.find(kContaminant), std::string::npos) << chart.title;
        EXPECT_NE(chart.title.find("receptor"), std::string::npos) << chart.title;
        return chart;
    }
    AxisRange ScaledRanges(const ClientWindow& chart) {
        const ClientWindow d = OpenAxisRanges(chart);
        EXPECT_TRUE(d) << "the axis ranges did not open";
        if (!d) return {};
        const AxisRange scaled = ReadRanges(d);
        S().Key("Escape");
        EXPECT_TRUE(S().WaitUntilClosed(d));
        return scaled;
    }
};

TEST_F(ChartOnDisplay, TheCurveOfADeterministicRunIsWhereItsValuesAre) {
    const RunnerTable table = RunnerStatistics("deterministic");
    ASSERT_TRUE(table.count(kSeries)) << "kelmora-run gave no " << kSeries;
    const std::vector<SeriesPoint> series = Column(table.at(kSeries), 3);
    ASSERT_GT(series.size(), 50u);
    SetPreferences("20", {CPreferencesIds::IDC_DETERMINISTIC});
    RunToEnd({"alt+s", "r"});

    const ClientWindow chart = OpenReceptorChart();
    ASSERT_TRUE(chart);
    // The key has one row, the deterministic value, in the curve's colour.
    const std::vector<KeyRow> keys = FindKeys(chart);
    ASSERT_EQ(keys.size(), 1u) << "the key of a deterministic run";
    EXPECT_EQ(keys[0].percentile, 0) << "the key reads \"" << keys[0].label << "\"";
    EXPECT_EQ(keys[0].colour, kDeterministicColour);
    const Ink ink = InkOf(keys[0].colour);

    // As scaled to the data: the ranges as the dialog shows them, left as they are.
    ExpectCurve(chart, ScaledRanges(chart), series, ink, "scaled");

    // Around the peak, the ranges typed.
    const ClientWindow d = OpenAxisRanges(chart);
    ASSERT_TRUE(d) << "the axis ranges did not open again";
    const AxisRange typed{500, 3500, 0, 400};
    TypeInto(d, IDD_AXIS_RANGES, CAxisRangeIds::IDC_BOTTOM_MIN, "500");
    TypeInto(d, IDD_AXIS_RANGES, CAxisRangeIds::IDC_BOTTOM_MAX, "3500");
    TypeInto(d, IDD_AXIS_RANGES, CAxisRangeIds::IDC_LEFT_MIN, "0");
    TypeInto(d, IDD_AXIS_RANGES, CAxisRangeIds::IDC_LEFT_MAX, "400");
    S().ClickControl(d, IDD_AXIS_RANGES, IDOK);
    ASSERT_TRUE(S().WaitUntilClosed(d));
    ExpectCurve(chart, typed, series, ink, "typed");

    S().Key("Escape");
    EXPECT_TRUE(S().WaitUntilClosed(chart));
    CloseOthers();
}

// Enough realisations for all seven percentiles to be drawn.
TEST_F(ChartOnDisplay, EveryPercentileCurveTheKeyNamesIsWhereTheRunsValuesAre) {
    constexpr int kRealisations = 1001;
    const RunnerTable table = RunnerStatistics("montecarlo", kRealisations);
    ASSERT_TRUE(table.count(kSeries)) << "kelmora-run gave no " << kSeries;
    const std::vector<RunnerRow>& rows = table.at(kSeries);
    ASSERT_GT(rows.size(), 50u);
    SetPreferences(std::to_string(kRealisations), {});
    RunToEnd({"alt+s", "r"});

    const ClientWindow chart = OpenReceptorChart();
    ASSERT_TRUE(chart);
    const AxisRange scaled = ScaledRanges(chart);
    const std::vector<KeyRow> keys = FindKeys(chart);
    ASSERT_EQ(keys.size(), 7u) << "the key of seven percentiles";
    std::vector<int> named;
    for (const KeyRow& k : keys) {
        EXPECT_GT(k.percentile, 0) << "a key row reads \"" << k.label << "\"";
        named.push_back(k.percentile);
    }
    EXPECT_EQ(named, std::vector<int>(std::begin(kPercentiles), std::end(kPercentiles))) << "the key, top to bottom";
    for (size_t i = 0; i < keys.size(); ++i)
        for (size_t j = 0; j < i; ++j) EXPECT_NE(keys[i].colour, keys[j].colour) << "two key rows of one colour";

    // Every box off, then one curve at a time.
    for (const KeyRow& k : keys) ClickKeyBox(k);
    ExpectEmptyPlot(chart, keys);
    for (const KeyRow& k : keys) {
        const int* at = std::find(std::begin(kPercentiles), std::end(kPercentiles), k.percentile);
        if (at == std::end(kPercentiles)) continue;
        ClickKeyBox(k);
        // The lowest curves lie on the bottom of the plot but for a few points.
        ExpectCurve(chart, scaled, Column(rows, static_cast<int>(at - std::begin(kPercentiles))), InkOf(k.colour),
                    "percentile-" + std::to_string(k.percentile), 3);
        ClickKeyBox(k);
    }

    S().Key("Escape");
    EXPECT_TRUE(S().WaitUntilClosed(chart));
    CloseOthers();
}

}  // namespace
