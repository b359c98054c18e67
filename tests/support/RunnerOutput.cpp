/*
 * Runs a program through the shell, gathers its whole output and then cuts it into tab-separated
 * cells. A line whose first cell is "series" is a header and sets the wanted position and the
 * width for the rows after it. A program that cannot be started gives an empty map.
 */
#include "tests/support/RunnerOutput.h"

#include <algorithm>
#include <cstdio>
#include <sstream>
#include <vector>

std::map<std::string, std::string> RunnerColumn(const std::string& program, const std::string& arguments,
                                                const std::string& column) {
    std::map<std::string, std::string> cellsByRow;
    const std::string command = program + " " + arguments + " 2>/dev/null";
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return cellsByRow;
    std::string output;
    char buffer[4096];
    while (std::fgets(buffer, sizeof buffer, pipe)) output += buffer;
    pclose(pipe);
    std::istringstream lines(output);
    size_t at = 0, width = 0;
    for (std::string line; std::getline(lines, line);) {
        std::vector<std::string> cells;
        std::istringstream fields(line);
        for (std::string cell; std::getline(fields, cell, '\t');) cells.push_back(cell);
        if (!cells.empty() && cells[0] == "series") {
            // An unknown column gives at == width, so the test below drops the rows that follow.
            at = static_cast<size_t>(std::find(cells.begin(), cells.end(), column) - cells.begin());
            width = cells.size();
            continue;
        }
        // A row as wide as the header, or it is not counted as printed.
        if (at < width && cells.size() == width) cellsByRow[cells[0] + " " + cells[1]] = cells[at];
    }
    return cellsByRow;
}
