/*
 * Finds the folder the program runs from and builds paths below it. A folder set by
 * SetProgramFolder wins while it is not empty; otherwise the executable's own folder is looked up
 * once and kept. ProgramFilePath cleans a stored path and joins it to that folder.
 */
#include "base/ProgramFolder.h"

#include <unistd.h>
#include <climits>
#include <cstdlib>

namespace {

// Never destroyed, so that objects destroyed at exit (test folders) can still restore it.
std::string& Override() {
    static std::string& folder = *new std::string;
    return folder;
}

std::string ExecutableFolder() {
    char buffer[PATH_MAX + 1];
    // readlink writes no terminating zero, so the string is built from the returned length.
    ssize_t n = readlink("/proc/self/exe", buffer, PATH_MAX);
    if (n <= 0) return ".";
    std::string path(buffer, static_cast<size_t>(n));
    auto slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    if (slash == 0) return "/";
    return path.substr(0, slash);
}

}  // namespace

std::string GetProgramFolder() {
    if (!Override().empty()) return Override();
    static const std::string folder = ExecutableFolder();
    return folder;
}

void SetProgramFolder(const std::string& folder) { Override() = folder; }

std::string ProgramFilePath(const std::string& relative) {
    std::string rel = relative;
    for (char& c : rel)
        if (c == '\\') c = '/';
    size_t start = 0;
    while (start < rel.size() && rel[start] == '/') ++start;
    rel.erase(0, start);
    // Only the case of the first letter may vary: "info/a" becomes "Info/a", while "INFO/a" and
    // "information/a" stay as they are.
    if (rel.size() >= 4) {
        std::string first = rel.substr(0, 4);
        bool isInfo =
            (first[0] == 'i' || first[0] == 'I') && first.substr(1) == "nfo" && (rel.size() == 4 || rel[4] == '/');
        if (isInfo) rel.replace(0, 4, "Info");
    }
    std::string folder = GetProgramFolder();
    if (!folder.empty() && folder.back() == '/') return folder + rel;
    return folder + "/" + rel;
}
