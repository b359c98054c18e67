#pragma once
// What the tests of the pathway and transport dialogs share: parameters from their text, the
// controls' state, the justification list they expect, and a reset model with the languages
// and templates the dialogs need. Whole distribution texts are typed; completion of type names
// has tests of its own.
#include <string>
#include <vector>

#include "dialogs/DistributionEdit.h"
#include "dialogs/JustificationDlg.h"
#include "model/DefaultJustifications.h"
#include "model/Distribution.h"
#include "model/LandfillModel.h"
#include "model/Parameter.h"
#include "platform/Dialog.h"
#include "resources/Resources.h"
#include "tests/support/app/ShellFixture.h"
#include "tests/support/gui/DialogProbe.h"
#include "tests/support/gui/ModalScript.h"

namespace pathway_test {

inline CParameter P(const char* text) {
    CParameter p;
    EXPECT_TRUE(p.m_distribution.Parse(text)) << text;
    return p;
}

inline std::vector<std::string> ListRows(CListBox& list) {
    std::vector<std::string> rows;
    for (int i = 0; i < list.GetCount(); ++i) {
        CString text;
        list.GetText(i, text);
        rows.push_back(text.str());
    }
    return rows;
}

inline std::vector<std::string> JustificationRows(CDialog& d) {
    return ListRows(static_cast<CJustificationDlg&>(d).m_list);
}

// The justification list expected with exactly these rows; accepted.
inline void ExpectJustification(ModalScript& script, std::vector<std::string> rows) {
    script.Dialog(IDD_JUSTIFICATION).Do([rows](CDialog& d) { EXPECT_EQ(JustificationRows(d), rows); }).Ok();
}

// A row of the justification list whose reason is still the default one.
inline const std::string kDefault = "\tT700039";

class PathwayDialogFixture : public ProgramFolderFixture {
protected:
    void TearDown() override {
        g_autoCompleteDistributions = true;
        ProgramFolderFixture::TearDown();
    }
    void SetUp() override {
        ProgramFolderFixture::SetUp();
        RegisterProgramResources();
        CDistribution::LoadMessages();
        LoadJustificationCategories();
        g_autoCompleteDistributions = false;
        ASSERT_TRUE(m.Reset());
    }

    CLandfillModel m;
};

}  // namespace pathway_test
