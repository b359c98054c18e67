// kelmora-fuzz-seeds DIR: writes the seed corpus of every fuzz target into DIR/<target>/.
#include <cstdio>
#include <filesystem>
#include <fstream>

#include "tests/fuzz/targets/FuzzTargets.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: kelmora-fuzz-seeds DIR\n");
        return 2;
    }
    for (const auto& [target, run] : fuzz::Targets()) {
        const std::filesystem::path folder = std::filesystem::path(argv[1]) / target;
        // The folder must exist before its seeds are written, because an ofstream creates files
        // but no folders. A repeated run overwrites the seeds of the same name and leaves every
        // other file in the folder alone.
        std::filesystem::create_directories(folder);
        for (const auto& [name, bytes] : fuzz::Seeds(target))
            std::ofstream(folder / name, std::ios::binary | std::ios::trunc) << bytes;
    }
    return 0;
}
