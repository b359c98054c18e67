// The results chart of a deterministic run of demo.kmr, opened through the menus, draws its
// curve where the values of the series say: kelmora-run gives the values of the same run, the
// axis ranges dialog the ranges the chart maps, and the chart's black frame on the screen its
// plot area. At each point of the series inside the plot, the curve's colour is at the point's
// pixel and nowhere in that column but where the line through the neighbouring points passes;
// again after new axis ranges are typed.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "platform/WinTypes.h"
#include "resources/Resources.h"
#include "resources/ResultsChartIds.h"
#include "resources/SettingsIds.h"
#include "tests/display/FieldsOnDisplay.h"
#include "tests/display/MenuPathOnDisplay.h"
#include "tests/display/RunsOnDisplay.h"

namespace {

constexpr const char* kContaminant = "Ammoniacal nitrogen";
constexpr const char* kSeries = "compliance point/Ammoniacal nitrogen/concentration";

struct SeriesPoint {
    double year, value;
};

// The deterministic value of one series of kelmora-run's table: the median column.
std::vector<SeriesPoint> ValuesOfRun(const std::string& series) {
    const std::string command =
        std::string(KELMORA_RUN_PROGRAM) + " --kind deterministic " + KELMORA_BINARY_DIR + "/demo.kmr 2>/dev/null";
    std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(command.c_str(), "r"), pclose);
    std::vector<SeriesPoint> points;
    if (!pipe) return points;
    std::string text;
    char buffer[4096];
    while (size_t n = fread(buffer, 1, sizeof buffer, pipe.get())) text.append(buffer, n);
    std::istringstream lines(text);
    std::string line;
    size_t median = 0;
    while (std::getline(lines, line)) {
        std::vector<std::string> cells;
        std::istringstream row(line);
        for (std::string cell; std::getline(row, cell, '\t');) cells.push_back(cell);
        if (cells.size() < 3) continue;
        if (cells[0] == "series") {
            for (size_t i = 0; i < cells.size(); ++i)
                if (cells[i] == "p50") median = i;
        } else if (cells[0] == series && median > 0 && median < cells.size()) {
            points.push_back({std::strtod(cells[1].c_str(), nullptr), std::strtod(cells[median].c_str(), nullptr)});
        }
    }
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

// The median's colour in a deterministic chart, RGB(0, 190, 190), and its softened edges.
bool CurveColour(unsigned p) {
    const int r = static_cast<int>((p >> 16) & 255), g = static_cast<int>((p >> 8) & 255);
    const int b = static_cast<int>(p & 255);
    return r < 150 && g > 120 && b > 120 && std::abs(g - b) < 30 && g - r > 60;
}

// From a point inside the plot out to the frame's sides, then along the right side to its
// corners. Grid lines are grey and the curve light: neither is taken for a side, but the curve
// may run over the frame.
bool Black(const ScreenImage& screen, int x, int y) { return Luminance(screen.At(x, y)) < 60; }
bool Drawn(const ScreenImage& screen, int x, int y) { return Black(screen, x, y) || CurveColour(screen.At(x, y)); }

PlotFrame FindFrame(const ScreenImage& screen, int x, int y) {
    PlotFrame f{x, y, x, y};
    while (f.left > 0 && !Black(screen, f.left, y)) --f.left;
    while (f.right < screen.width - 1 && !Black(screen, f.right, y)) ++f.right;
    f.top = f.bottom = y;
    while (f.top > 0 && Drawn(screen, f.right, f.top - 1)) --f.top;
    while (f.bottom < screen.height - 1 && Drawn(screen, f.right, f.bottom + 1)) ++f.bottom;
    return f;
}

// How much of a side of the frame is drawn: a side, not a tick or a letter.
double DrawnShare(const ScreenImage& screen, int x0, int y0, int x1, int y1) {
    int drawn = 0, all = 0;
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x, ++all) drawn += Drawn(screen, x, y);
    return all ? static_cast<double>(drawn) / all : 0;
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

    // The series drawn as the ranges and the frame on the screen say, point by point.
    void ExpectCurve(const ClientWindow& chart, const AxisRange& range, const std::vector<SeriesPoint>& series,
                     const std::string& step) {
        S().MoveTo(1596, 996);
        S().WaitForStillScreen(std::chrono::seconds(2));
        S().Shot(step);
        const ScreenImage screen = S().Grab();
        const ScreenRect client = S().ClientRect(chart);
        // The check boxes take the right 132 pixels; the chart fills the rest.
        const PlotFrame f = FindFrame(screen, client.x + (client.width - 132) / 2, client.CentreY());
        ASSERT_GT(f.right - f.left, 200) << step << ": no plot frame found";
        ASSERT_GT(f.bottom - f.top, 150) << step << ": no plot frame found";
        ASSERT_GT(DrawnShare(screen, f.left, f.top, f.right, f.top), 0.9) << step << ": the frame's top is no line";
        ASSERT_GT(DrawnShare(screen, f.left, f.bottom, f.right, f.bottom), 0.9) << step << ": the bottom is no line";
        ASSERT_GT(DrawnShare(screen, f.left, f.top, f.left, f.bottom), 0.9) << step << ": the left side is no line";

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
                if (CurveColour(screen.At(x, r))) rows.push_back(r);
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
        EXPECT_GE(checked, 8) << step << ": too few points of the series inside the plot";
    }
};

TEST_F(ChartOnDisplay, TheCurveOfADeterministicRunIsWhereItsValuesAre) {
    const std::vector<SeriesPoint> series = ValuesOfRun(kSeries);
    ASSERT_GT(series.size(), 50u) << "kelmora-run gave no " << kSeries;
    SetPreferences("20", {CPreferencesIds::IDC_DETERMINISTIC});
    RunToEnd({"alt+s", "r"});

    // Results > Contaminant Concentrations > Compliance Point.
    const ClientWindow chart = NewWindowAfter([&] { EXPECT_TRUE(ChooseFromMenu(S(), m_main, 6, {0, 4})); });
    ASSERT_TRUE(chart) << "no chart opened";
    EXPECT_NE(chart.title.find(kContaminant), std::string::npos) << chart.title;
    EXPECT_NE(chart.title.find("receptor"), std::string::npos) << chart.title;

    // As scaled to the data: the ranges as the dialog shows them, left as they are.
    ClientWindow d = OpenAxisRanges(chart);
    ASSERT_TRUE(d) << "the axis ranges did not open";
    const AxisRange scaled = ReadRanges(d);
    S().Key("Escape");
    ASSERT_TRUE(S().WaitUntilClosed(d));
    ExpectCurve(chart, scaled, series, "scaled");

    // Around the peak, the ranges typed.
    d = OpenAxisRanges(chart);
    ASSERT_TRUE(d) << "the axis ranges did not open again";
    const AxisRange typed{500, 3500, 0, 400};
    TypeInto(d, IDD_AXIS_RANGES, CAxisRangeIds::IDC_BOTTOM_MIN, "500");
    TypeInto(d, IDD_AXIS_RANGES, CAxisRangeIds::IDC_BOTTOM_MAX, "3500");
    TypeInto(d, IDD_AXIS_RANGES, CAxisRangeIds::IDC_LEFT_MIN, "0");
    TypeInto(d, IDD_AXIS_RANGES, CAxisRangeIds::IDC_LEFT_MAX, "400");
    S().ClickControl(d, IDD_AXIS_RANGES, IDOK);
    ASSERT_TRUE(S().WaitUntilClosed(d));
    ExpectCurve(chart, typed, series, "typed");

    S().Key("Escape");
    EXPECT_TRUE(S().WaitUntilClosed(chart));
    CloseOthers();
}

}  // namespace
