#pragma once
// kelmora-run's standard output read back as a test reads it.
#include <map>
#include <string>

// The cells of the column whose header is `column`, by the row's series name and year ("name
// year"), from `program` run with `arguments`; rows not as wide as the header are left out.
std::map<std::string, std::string> RunnerColumn(const std::string& program, const std::string& arguments,
                                                const std::string& column);
