#pragma once
// A reset model in a test language, with a small contaminant database and a recording host.
#include <gtest/gtest.h>

#include "model/DefaultJustifications.h"
#include "model/LandfillModel.h"
#include "tests/model/RecordingHost.h"
#include "tests/support/TestLanguage.h"

class ModelFixture : public ::testing::Test {
protected:
    static constexpr const char* kDatabase =
        "Chloride, y, 150, 1500, 4500, 0, n, n, 0, 0.22\n"
        "Ammoniacal nitrogen, y, 50, 800, 2200, 1, n, n, 0, 0.15\n"
        "Boron, n, -1, 0, 0, 5, n, n, 0, 0.1\n";

    void SetUp() override { Restart(); }

    // A fresh reset model, for each case of a table.
    void Restart() {
        m_folder = InstallTestLanguage();
        LoadJustificationCategories();
        m_folder->WriteFile("Info/contam.dat", kDatabase);
        m_host.m_clientSize = CSize(800, 400);
        m_model.SetHost(&m_host);
        ASSERT_TRUE(m_model.Reset());
        ClearHost();
    }

    void ClearHost() {
        m_host = RecordingHost();
        m_host.m_clientSize = CSize(800, 400);
    }
    CPhase& Phase(int i) { return m_model.PhaseAt(static_cast<size_t>(i)); }
    CContaminant& Contaminant(int c) { return m_model.m_contaminants.at(static_cast<size_t>(c)); }
    // Text of id in the test language, formatted with a phase name when it takes one.
    static std::string Text(int id) { return "T" + std::to_string(id); }
    static std::string Text(int id, const std::string& phase) { return Text(id) + " " + phase; }

    TestProgramFolder* m_folder = nullptr;
    RecordingHost m_host;
    CLandfillModel m_model;
};
