#pragma once
// A new model (one phase, the contaminants of the database) for the dialogs of a phase's inputs,
// with the helpers their tests share.
#include <string>

#include "dialogs/DistributionEdit.h"
#include "model/DefaultJustifications.h"
#include "model/Distribution.h"
#include "model/LandfillModel.h"
#include "platform/Dialog.h"
#include "resources/Resources.h"
#include "tests/support/app/ShellFixture.h"
#include "tests/support/gui/DialogProbe.h"
#include "tests/support/gui/ModalScript.h"

class PhaseInputTest : public ProgramFolderFixture {
protected:
    void SetUp() override {
        ProgramFolderFixture::SetUp();
        RegisterProgramResources();
        LoadJustificationCategories();
        CDistribution::LoadMessages();
        ASSERT_TRUE(m.Reset());
        ASSERT_FALSE(m.m_phases.empty());
        // Typed distribution texts go in as they stand.
        g_autoCompleteDistributions = false;
    }
    void TearDown() override {
        g_autoCompleteDistributions = true;
        ProgramFolderFixture::TearDown();
    }

    CPhase& Phase() { return m.m_phases[0]; }
    static bool Checked(CDialog& d, int id) { return d.IsDlgButtonChecked(id) != 0; }

    CLandfillModel m;
};
