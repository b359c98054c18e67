// Every reader the fuzz harnesses drive, run on its seeds and on every input a fuzzing run
// found a crash with (kept under tests/fuzz/regressions/<target>/): none may crash or leak.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "tests/fuzz/targets/FuzzTargets.h"

namespace {

void Feed(fuzz::Target target, const std::string& bytes) {
    target(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
}

TEST(FuzzRegressions, SeedsAndKeptCrashInputsRunCleanly) {
    const std::filesystem::path kept = std::filesystem::path(KELMORA_SOURCE_DIR) / "tests/fuzz/regressions";
    for (const auto& [name, target] : fuzz::Targets()) {
        SCOPED_TRACE(name);
        const auto seeds = fuzz::Seeds(name);
        EXPECT_FALSE(seeds.empty());
        for (const auto& [seed, bytes] : seeds) Feed(target, bytes);
        std::error_code ec;
        for (const auto& entry : std::filesystem::directory_iterator(kept / name, ec)) {
            SCOPED_TRACE(entry.path().string());
            std::ifstream in(entry.path(), std::ios::binary);
            std::ostringstream bytes;
            bytes << in.rdbuf();
            Feed(target, bytes.str());
        }
    }
}

// A kept input in a folder that names no target would never be replayed.
TEST(FuzzRegressions, EveryKeptFolderNamesATarget) {
    const std::filesystem::path kept = std::filesystem::path(KELMORA_SOURCE_DIR) / "tests/fuzz/regressions";
    for (const auto& entry : std::filesystem::directory_iterator(kept)) {
        if (!entry.is_directory()) continue;
        EXPECT_EQ(1u, fuzz::Targets().count(entry.path().filename().string())) << entry.path();
        EXPECT_FALSE(std::filesystem::is_empty(entry.path())) << entry.path();
    }
}

}  // namespace
