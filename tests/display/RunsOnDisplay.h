#pragma once
// A program on the display that is made to run: its preferences set through their dialog, a run
// started from the Simulate menu and waited for to its end.
#include <map>
#include <string>
#include <vector>

#include "tests/display/ProgramOnDisplay.h"

inline constexpr const char* kRunTitle = "Kelmora calculation";

// The percentiles of kelmora-run's table and of the results, in their order.
inline constexpr int kPercentiles[7] = {1, 5, 10, 50, 90, 95, 99};

// One row of kelmora-run's table: a series in one year (0 for a series of one record).
struct RunnerRow {
    int year = 0;
    double percentile[7] = {};  // as kPercentiles
    double min = 0, max = 0, mean = 0, sd = 0;
};
using RunnerTable = std::map<std::string, std::vector<RunnerRow>>;

// What kelmora-run prints for demo.kmr (of the build folder, or of `folder`) run as `kind` with
// that many realisations (0: its default): every series by its name, its rows in the order of
// the output times. The program and the runner calculate the same model with the same
// generator, so they must agree.
RunnerTable RunnerStatistics(const std::string& kind, int realisations = 0,
                             const std::string& folder = KELMORA_BINARY_DIR);
// The messages kelmora-run gives at the end of that run, as one text.
std::string RunnerMessages(const std::string& kind, int realisations = 0);

class RunsOnDisplay : public ProgramOnDisplay {
protected:
    // Preferences: the number of realisations and the check boxes to click.
    void SetPreferences(const std::string& count, const std::vector<int>& clicks);
    // A run by the keys of its Simulate menu item to its end: the warnings box and the
    // question whether to save are answered with Escape.
    void RunToEnd(const std::vector<std::string>& keys);

    // Results > Statistics, as m_statistics. Its menu bar moves its controls down from where the
    // template puts them; the shift is found where the count's label is read on the screen.
    void OpenStatistics();
    ScreenRect StatisticsControl(int id);
    // The text of a box, copied.
    std::string StatisticsBox(int id);
    // Entry `index` of one of its lists, by keys from the first entry, and what the list shows.
    void ChooseStatisticsEntry(int list, int index);
    std::string StatisticsEntry(int list);

    ClientWindow m_statistics;
    int m_statisticsShift = 0;
};
