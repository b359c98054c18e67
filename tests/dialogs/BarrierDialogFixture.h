#pragma once
// Shared by the tests of the drainage and barrier dialogs: the application's model reset to one
// phase, and the justification request an OK makes, caught from the scripted list.
#include <cstdint>
#include <optional>
#include <string>

#include "app/KelmoraApp.h"
#include "dialogs/DistributionEdit.h"
#include "dialogs/JustificationDlg.h"
#include "dialogs/JustificationEditDlg.h"
#include "model/DefaultJustifications.h"
#include "model/Distribution.h"
#include "resources/Resources.h"
#include "tests/support/app/ShellFixture.h"
#include "tests/support/gui/DialogProbe.h"
#include "tests/support/gui/ModalScript.h"

// What the justification list was opened with.
struct JustificationRequest {
    CPhase* phase = nullptr;
    unsigned modelGroups = 0;
    std::uint32_t phaseGroups = 0;
};

class BarrierDialogTest : public ProgramFolderFixture {
protected:
    void SetUp() override {
        ProgramFolderFixture::SetUp();
        RegisterProgramResources();
        CDistribution::LoadMessages();
        LoadJustificationCategories();
        ASSERT_TRUE(Model().Reset());
        ASSERT_FALSE(Model().m_phases.empty());
        ResetHelpRequests();
        // Texts are typed whole; completion of type names has tests of its own.
        g_autoCompleteDistributions = false;
    }
    void TearDown() override {
        g_autoCompleteDistributions = true;
        ProgramFolderFixture::TearDown();
    }

    static CLandfillModel& Model() { return theApp.m_model; }
    static CPhase& Live() { return theApp.m_model.m_phases[0]; }

    // Expects the justification list next; records what it was opened with and cancels it.
    static void ExpectJustification(ModalScript& script, std::optional<JustificationRequest>& seen) {
        script.Dialog(IDD_JUSTIFICATION)
            .Do([&seen](CDialog& d) {
                auto& list = static_cast<CJustificationDlg&>(d);
                seen = JustificationRequest{list.m_phase, list.m_modelGroups, list.m_phaseGroups};
            })
            .Cancel();
    }

    // Expects the justification list next and writes text into its first group (row 1, below
    // the phase's header), as a user answering the request would.
    static void JustifyWith(ModalScript& script, const std::string& text,
                            std::optional<JustificationRequest>* seen = nullptr) {
        ModalScript::DialogSteps& list = script.Dialog(IDD_JUSTIFICATION);
        if (seen)
            list.Do([seen](CDialog& d) {
                auto& l = static_cast<CJustificationDlg&>(d);
                *seen = JustificationRequest{l.m_phase, l.m_modelGroups, l.m_phaseGroups};
            });
        list.DoubleClick(CJustificationDlg::IDC_LIST, 1);
        script.Dialog(IDD_JUSTIFICATION_EDIT).SetText(CJustificationEditDlg::IDC_TEXT, text).Ok();
        list.Ok();
    }
    // The text of a phase's justification record.
    static std::string Reason(const CPhase& phase, int record) {
        for (const CJustification& j : phase.m_justifications)
            if (j.m_id == record) return j.m_text;
        return "(none)";
    }
    static bool Checked(CDialog& d, int id) { return d.IsDlgButtonChecked(id) != 0; }
};
