#pragma once
// The program's contaminant database for the test language, and the start-up model that the
// build writes, with which the model file's contaminants are matched.
#include <fstream>
#include <sstream>

#include "model/LandfillModel.h"
#include "tests/support/TestLanguage.h"

inline void InstallProgramDatabase() {
    std::ifstream database(KELMORA_SOURCE_DIR "/Info/contam.dat", std::ios::binary);
    std::ostringstream content;
    content << database.rdbuf();
    InstallTestLanguage()->WriteFile("Info/contam.dat", content.str());
}

// False when demo.kmr could not be loaded.
inline bool LoadDemoModel(CLandfillModel& model) {
    InstallProgramDatabase();
    return model.Load(KELMORA_BINARY_DIR "/demo.kmr", false);
}
