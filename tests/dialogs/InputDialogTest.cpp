// The input dialogs' base: OK, Back and Next end only when the dialog's Apply accepts, each with
// its own code; the Help button and F1 reach the dialog's help context; the buttons, caption
// and labels are set up from what the dialog gives.
#include <QKeyEvent>
#include <QtTest/QTest>

#include "dialogs/InputDialog.h"
#include "dialogs/WizardResult.h"
#include "platform/DialogTemplate.h"
#include "tests/support/app/ShellFixture.h"
#include "tests/support/gui/DialogProbe.h"
#include "tests/support/gui/ModalScript.h"
#include "tests/support/gui/ScopedDialogTemplate.h"

namespace {

constexpr UINT kTemplate = 9870;
constexpr int kLabel = 1010;
constexpr int kEdit = 1011;
constexpr int kOwnButton = 1012;

DialogTemplate ProbeTemplate() {
    using namespace dlg;
    DialogTemplate t{kTemplate, "", 240, 80, 0, {}};
    t.controls = {
        Static(kLabel, "", 7, 9, 60, 8),
        Edit(kEdit, 70, 7, 100, 12),
        Button(kOwnButton, "", 180, 7, 50, 14),
        Hidden(Button(CInputDialogIds::IDC_BACK, "", 7, 59, 50, 14, WS_TABSTOP | WS_DISABLED)),
        Hidden(Button(CInputDialogIds::IDC_NEXT, "", 61, 59, 50, 14, WS_TABSTOP | WS_DISABLED)),
        Button(IDOK, "", 115, 59, 38, 14, WS_TABSTOP | BS_DEFPUSHBUTTON),
        Button(IDCANCEL, "", 157, 59, 38, 14),
        Button(IDHELP, "", 199, 59, 38, 14),
    };
    return t;
}

// A dialog with nothing of its own but an Apply that refuses while told to, a help context that
// follows its state and a button of its own in a map that chains to the base's.
class CProbeDlg : public CInputDialog {
    DECLARE_MESSAGE_MAP()
public:
    static constexpr Label kLabels[] = {{kLabel, 204001}};

    CProbeDlg(bool wizardPage, bool accept) : CInputDialog(kTemplate, nullptr, 4711, wizardPage), m_accept(accept) {
        SetCaption(204000);
        SetLabels(kLabels);
    }
    DWORD HelpContext() const override { return m_otherTopic ? 4712 : CInputDialog::HelpContext(); }
    void OnOwnButton() { ++m_ownClicks; }

    bool m_accept;
    bool m_otherTopic = false;
    int m_applied = 0;
    int m_ownClicks = 0;

protected:
    bool Apply() override {
        ++m_applied;
        return m_accept;
    }
};

BEGIN_MESSAGE_MAP(CProbeDlg, CInputDialog)
    ON_BN_CLICKED(kOwnButton, &CProbeDlg::OnOwnButton)
END_MESSAGE_MAP()

class InputDialogTest : public ProgramFolderFixture {
protected:
    void SetUp() override {
        ProgramFolderFixture::SetUp();
        ResetHelpRequests();
    }

    ScopedDialogTemplate m_probe{ProbeTemplate()};

    // Runs the probe with the steps; returns its end code.
    static INT_PTR Run(CProbeDlg& dlg, const std::function<void(ModalScript::DialogSteps&)>& steps) {
        ModalScript script;
        steps(script.Dialog(kTemplate));
        const INT_PTR result = dlg.DoModal();
        EXPECT_TRUE(script.Finished()) << script.Report();
        return result;
    }
};

// Every way a page is left through Apply: the three buttons, and Enter, which presses Next.
struct Ending {
    const char* name;
    std::function<void(ModalScript::DialogSteps&)> press;
    INT_PTR code;
};

std::vector<Ending> Endings() {
    return {
        {"OK", [](ModalScript::DialogSteps& s) { s.Ok(); }, IDOK},
        {"Back", [](ModalScript::DialogSteps& s) { s.Click(CInputDialog::IDC_BACK); }, kWizardBack},
        {"Next", [](ModalScript::DialogSteps& s) { s.Click(CInputDialog::IDC_NEXT); }, kWizardNext},
        {"Enter", [](ModalScript::DialogSteps& s) { s.Key(Qt::Key_Return, kEdit); }, kWizardNext},
    };
}

TEST_F(InputDialogTest, EachEndingAppliesFirstAndEndsWithItsCode) {
    for (const Ending& e : Endings()) {
        SCOPED_TRACE(e.name);
        CProbeDlg dlg(true, true);
        EXPECT_EQ(Run(dlg, [&](ModalScript::DialogSteps& s) { e.press(s); }), e.code);
        EXPECT_EQ(dlg.m_applied, 1);
    }
}

TEST_F(InputDialogTest, AnEndingThatApplyRefusesKeepsTheDialogOpen) {
    for (const Ending& e : Endings()) {
        SCOPED_TRACE(e.name);
        CProbeDlg dlg(true, false);
        Run(dlg, [&](ModalScript::DialogSteps& s) {
            e.press(s);
            s.Do([](CDialog& d) { EXPECT_FALSE(d.IsEnded()); });
            // Pressed again once the dialog accepts, the same ending goes through.
            s.Do([](CDialog& d) { static_cast<CProbeDlg&>(d).m_accept = true; });
            e.press(s);
        });
        EXPECT_EQ(dlg.m_applied, 2);
        EXPECT_EQ(dlg.GetModalResult(), e.code);
    }
}

TEST_F(InputDialogTest, CancelDoesNotApply) {
    CProbeDlg dlg(true, true);
    EXPECT_EQ(Run(dlg, [](ModalScript::DialogSteps& s) { s.Cancel(); }), IDCANCEL);
    EXPECT_EQ(dlg.m_applied, 0);
}

TEST_F(InputDialogTest, HelpButtonAndF1ShowTheDialogsTopic) {
    CProbeDlg dlg(false, true);
    Run(dlg, [](ModalScript::DialogSteps& s) {
        s.Click(IDHELP).Do([](CDialog&) {
            EXPECT_EQ(LastHelpRequest().count, 1);
            EXPECT_EQ(LastHelpRequest().context, 4711u);
            EXPECT_EQ(LastHelpRequest().command, static_cast<UINT>(HELP_CONTEXT));
        });
        s.Focus(kEdit).Help().Do([](CDialog&) {
            EXPECT_EQ(LastHelpRequest().count, 2);
            EXPECT_EQ(LastHelpRequest().context, 4711u);
        });
        // A topic that depends on the dialog's state is the one both ways show.
        s.Do([](CDialog& d) { static_cast<CProbeDlg&>(d).m_otherTopic = true; });
        s.Click(IDHELP).Do([](CDialog&) { EXPECT_EQ(LastHelpRequest().context, 4712u); });
        s.Help(kEdit).Do([](CDialog&) {
            EXPECT_EQ(LastHelpRequest().count, 4);
            EXPECT_EQ(LastHelpRequest().context, 4712u);
        });
        // Help leaves the dialog open, and the dialog's own entries still answer.
        s.Click(kOwnButton).Do([](CDialog& d) {
            EXPECT_FALSE(d.IsEnded());
            EXPECT_EQ(static_cast<CProbeDlg&>(d).m_ownClicks, 1);
        });
        s.Cancel();
    });
    EXPECT_EQ(dlg.m_applied, 0);
}

TEST_F(InputDialogTest, SetsUpCaptionLabelsAndButtonsForEachMode) {
    for (bool wizard : {false, true}) {
        SCOPED_TRACE(wizard ? "wizard page" : "dialog");
        CProbeDlg dlg(wizard, true);
        Run(dlg, [wizard](ModalScript::DialogSteps& s) {
            s.Do([wizard](CDialog& d) {
                EXPECT_EQ(d.GetWindowText().str(), "T204000");
                EXPECT_EQ(Text(d, kLabel), "T204001");
                EXPECT_EQ(Text(d, IDOK), wizard ? "T200006" : "T200001");
                EXPECT_EQ(Text(d, IDCANCEL), "T200002");
                EXPECT_EQ(Text(d, IDHELP), "T200003");
                for (int id : {CInputDialog::IDC_BACK, CInputDialog::IDC_NEXT}) {
                    EXPECT_EQ(Visible(d, id), wizard);
                    EXPECT_EQ(Enabled(d, id), wizard);
                }
                if (wizard) {
                    EXPECT_EQ(Text(d, CInputDialog::IDC_BACK), "T200004");
                    EXPECT_EQ(Text(d, CInputDialog::IDC_NEXT), "T200005");
                }
                EXPECT_EQ(d.GetDefID(), static_cast<DWORD>(wizard ? CInputDialog::IDC_NEXT : IDOK));
            });
            s.Cancel();
        });
    }
}

}  // namespace
