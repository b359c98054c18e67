#pragma once
#include <istream>
#include <string>

// One line of a text file, without its line end; a trailing '\r' is dropped so that files with
// Windows line ends read the same.
inline bool ReadTextLine(std::istream& in, std::string& line) {
    if (!std::getline(in, line)) return false;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    return true;
}
