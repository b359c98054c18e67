/*
 * Drives the program through its dialogs by keys and clicks, and runs the kelmora-run program on
 * the same model to get the figures and messages to compare with. On the display side,
 * OpenStatistics must come before the other statistics methods, which use the window and the
 * vertical shift it stores. On the runner side, one helper starts the command and returns one of
 * its outputs as text, which is then parsed into messages or a table.
 */
#include "tests/display/RunsOnDisplay.h"

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <sstream>

#include "platform/WinTypes.h"
#include "resources/Resources.h"
#include "resources/SettingsIds.h"
#include "resources/StatisticsIds.h"
#include "tests/display/ScreenText.h"
#include "tests/display/WordsOnScreen.h"

// The ids are clicked, not set to a state, so what a check box ends up as depends on how the
// dialog opened. A failed ASSERT returns from this method only; a test that must stop there has to
// check for the fatal failure itself.
void RunsOnDisplay::SetPreferences(const std::string& count, const std::vector<int>& clicks) {
    MenuKeys({"alt+o", "Up", "Return"});
    const ClientWindow d = S().WaitForWindow("Preferences");
    ASSERT_TRUE(d);
    for (int id : clicks) S().ClickControl(d, IDD_PREFERENCES, id);
    TypeInto(d, IDD_PREFERENCES, CPreferencesIds::IDC_REALISATIONS, count);
    S().Key("Tab");
    S().ClickControl(d, IDD_PREFERENCES, IDOK);
    ASSERT_TRUE(SettleAfter(d));
}

void RunsOnDisplay::RunToEnd(const std::vector<std::string>& keys) {
    MenuKeys(keys);
    const ClientWindow run = S().WaitForWindow(kRunTitle);
    ASSERT_TRUE(run) << "the run dialog did not open";
    // Each pass gives a box up to 200 ms to appear and answers it. The run counts as ended only in
    // a pass that finds no box and no run dialog, so a question that comes up after the dialog has
    // closed is still answered.
    const bool ended = WaitUntil(
        [&] {
            const ClientWindow box = WaitForWindowOtherThan({m_main.id, run.id}, std::chrono::milliseconds(200));
            if (box) {
                S().Shot("box-" + box.title);
                S().Key(
                    "Escape", [&] { return !S().Exists(box) || !S().Viewable(box); }, "the close of " + box.title);
            }
            return !box && !S().Exists(run);
        },
        std::chrono::seconds(150));
    ASSERT_TRUE(ended) << "the run did not end";
    S().WaitForStillScreen();
    S().Shot("after-run");
}

void RunsOnDisplay::OpenStatistics() {
    MenuKeys({"alt+s", "Right", "s"});
    m_statistics = S().WaitForWindow("Statistics");
    ASSERT_TRUE(m_statistics) << "the statistics did not open";
    S().WaitForStillScreen();
    ScreenRect summary = S().ControlRect(m_statistics, IDD_STATISTICS, CStatisticsIds::IDC_SUMMARY_GROUP);
    // The label is drawn lower than the template says, so the area searched reaches 40 pixels
    // further down.
    summary.height += 40;
    const ScreenRect label = words_on_screen::Find(S().Grab(), summary, "Realisations");
    ASSERT_GT(label.width, 0) << "no Realisations label on screen";
    // Screen position less template position: a label read at 420 that the template puts at 400
    // gives a shift of 20, which StatisticsControl adds to every control.
    m_statisticsShift = label.CentreY() -
                        S().ControlRect(m_statistics, IDD_STATISTICS, CStatisticsIds::IDC_REALISATIONS_LABEL).CentreY();
}

ScreenRect RunsOnDisplay::StatisticsControl(int id) {
    ScreenRect r = S().ControlRect(m_statistics, IDD_STATISTICS, id);
    r.y += m_statisticsShift;
    return r;
}

std::string RunsOnDisplay::StatisticsBox(int id) {
    const ScreenRect r = StatisticsControl(id);
    S().Click(r.CentreX(), r.CentreY());
    return FocusedText();
}

void RunsOnDisplay::ChooseStatisticsEntry(int list, int index) {
    const ScreenRect r = StatisticsControl(list);
    S().Click(r.CentreX(), r.y + 10);
    ASSERT_TRUE(WaitUntil([&] { return S().Popup().width > 0; }, std::chrono::seconds(3))) << "no list opened";
    // Home makes the count independent of the entry chosen before; index 3 then takes three Downs
    // to the fourth entry.
    S().Key("Home");
    for (int i = 0; i < index; ++i) S().Key("Down");
    S().Key("Return");
    ASSERT_TRUE(WaitUntil([&] { return S().Popup().width == 0; }, std::chrono::seconds(3)));
    S().WaitForStillScreen();
}

std::string RunsOnDisplay::StatisticsEntry(int list) {
    const ScreenRect r = StatisticsControl(list);
    // Only the top strip of the control is read, without its last 20 pixels on the right, so that
    // nothing drawn there is taken for letters.
    const std::vector<std::string> lines = ReadScreenText(S().Grab(), {r.x + 2, r.y + 1, r.width - 22, 18}, 4);
    return lines.empty() ? "" : lines.front();
}

namespace {

// What kelmora-run prints on one of its outputs (the other dropped) for demo.kmr.
std::string RunnerOutput(const std::string& kind, int realisations, bool messages,
                         const std::string& folder = KELMORA_BINARY_DIR) {
    std::string command = std::string(KELMORA_RUN_PROGRAM) + " --kind " + kind;
    if (realisations > 0) command += " --realisations " + std::to_string(realisations);
    // The order of the redirections matters: 2>&1 first sends the messages to the pipe, then the
    // table is dropped. The other way round both would be lost.
    command += " " + folder + "/demo.kmr" + (messages ? " 2>&1 >/dev/null" : " 2>/dev/null");
    std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(command.c_str(), "r"), pclose);
    std::string text;
    if (!pipe) return text;
    char buffer[4096];
    while (size_t n = fread(buffer, 1, sizeof buffer, pipe.get())) text.append(buffer, n);
    return text;
}

}  // namespace

std::string RunnerMessages(const std::string& kind, int realisations) {
    // "message: " starts each; the last line gives the threads and the time.
    std::string text = RunnerOutput(kind, realisations, true);
    const size_t end = text.rfind(" thread");
    // Cuts from the line break before the last " thread" to the end of the text, or everything if
    // that is the first line. "message: A", followed by a line on threads, leaves "message: A" and
    // comes out as "A" with a line break.
    if (end != std::string::npos) text.erase(text.rfind('\n', end) == std::string::npos ? 0 : text.rfind('\n', end));
    std::string out;
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);) {
        if (line.rfind("message: ", 0) == 0) line.erase(0, 9);
        out += line + "\n";
    }
    return out;
}

// Lines before a known header are passed over, and a series without rows has no entry in the
// table, so look a name up before using at().
RunnerTable RunnerStatistics(const std::string& kind, int realisations, const std::string& folder) {
    RunnerTable table;
    std::istringstream lines(RunnerOutput(kind, realisations, false, folder));
    std::string line;
    bool header = false;
    size_t width = 0;
    while (std::getline(lines, line)) {
        std::vector<std::string> cells;
        std::istringstream row(line);
        for (std::string cell; std::getline(row, cell, '\t');) cells.push_back(cell);
        if (!cells.empty() && cells[0] == "series") {
            // series year p1 p5 p10 p50 p90 p95 p99 min max mean sd; a deterministic run's:
            // series year value
            width = cells.size();
            // The column names are checked as well as the count, because the cells are then read
            // by position. An unknown header turns reading off until a known one follows.
            header = (width == 13 && cells[2] == "p1" && cells[8] == "p99" && cells[12] == "sd") ||
                     (width == 3 && cells[2] == "value");
            continue;
        }
        // A row whose last cell is empty is dropped here too, since getline yields no cell after a
        // final tab.
        if (!header || cells.size() != width) continue;
        RunnerRow r;
        r.year = std::atoi(cells[1].c_str());
        if (width == 3) {
            // The one value, where the statistics record keeps it: the median's place.
            r.percentile[3] = std::strtod(cells[2].c_str(), nullptr);
            table[cells[0]].push_back(r);
            continue;
        }
        for (int i = 0; i < 7; ++i) r.percentile[i] = std::strtod(cells[static_cast<size_t>(2 + i)].c_str(), nullptr);
        r.min = std::strtod(cells[9].c_str(), nullptr);
        r.max = std::strtod(cells[10].c_str(), nullptr);
        r.mean = std::strtod(cells[11].c_str(), nullptr);
        r.sd = std::strtod(cells[12].c_str(), nullptr);
        table[cells[0]].push_back(r);
    }
    return table;
}
