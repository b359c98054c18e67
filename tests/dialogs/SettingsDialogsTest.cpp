// The model-wide settings dialogs: project information, preferences and time slices, on a
// model of their own and from the main menu.
#include <array>

#include "app/KelmoraApp.h"
#include "app/MainFrame.h"
#include "dialogs/PreferencesDlg.h"
#include "dialogs/ProjectInfoDlg.h"
#include "dialogs/TimeslicesDlg.h"
#include "model/LandfillModel.h"
#include "platform/DataExchange.h"
#include "platform/Dialog.h"
#include "platform/Menu.h"
#include "resources/CommandIds.h"
#include "resources/Resources.h"
#include "tests/support/app/ShellFixture.h"
#include "tests/support/gui/DialogProbe.h"
#include "tests/support/gui/ModalScript.h"

namespace {

using ProjectInfo = CProjectInfoDlg;
using Prefs = CPreferencesDlg;
using Slices = CTimeslicesDlg;

// These tests open the settings dialogs, play scripted input into them and compare the model
// before and after. Most go through Run, which queues the steps, shows the dialog on the fixture's
// own model and hands back its result, so a test prepares m, calls Run and then inspects m. Where
// an entry is refused the dialog stays open, so the script answers a message box and then cancels.
// The menu tests at the end send commands to the main frame of the started program instead, and
// judge the outcome by whether Save is greyed.
bool Checked(CDialog& d, int id) { return d.IsDlgButtonChecked(id) == BST_CHECKED; }

using Steps = std::function<void(ModalScript::DialogSteps&)>;

class SettingsDialogsTest : public ProgramFolderFixture {
protected:
    void SetUp() override {
        ProgramFolderFixture::SetUp();
        RegisterProgramResources();
        // A fatal failure in SetUp makes googletest skip the test body, so no dialog is opened on
        // a model that could not be reset.
        ASSERT_TRUE(m.Reset());
    }

    // Runs the dialog through its steps; more adds the interactions that the steps open.
    template <class Dlg>
    INT_PTR Run(UINT id, const Steps& steps, const std::function<void(ModalScript&)>& more = {}) {
        // The script is not handed to the dialog, so it must exist and be filled before DoModal,
        // which blocks until the dialog ends.
        ModalScript script;
        steps(script.Dialog(id));
        // Message boxes are queued after the dialog's own steps although they appear in the midst
        // of them, while a step such as OK is being handled.
        if (more) more(script);
        Dlg dlg(&m, nullptr);
        const INT_PTR result = dlg.DoModal();
        // EXPECT is needed here, since the fatal ASSERT macros cannot be used in a function that
        // returns a value.
        EXPECT_TRUE(script.Finished()) << script.Report();
        return result;
    }

    // The dialogs receive its address and write to it directly. googletest builds a new fixture
    // for each test, so no setting carries over to the next one.
    CLandfillModel m;
};

// ---- project information ----

TEST_F(SettingsDialogsTest, ProjectInfoShowsAndStoresTheFourTextsInOrder) {
    // The position in the array decides the field: title, site name, author, notes. The notes use
    // \r\n, the line break of a Windows edit control.
    m.m_projectInfo = {"Title", "Site", "Author", "Line one\r\nLine two"};
    const INT_PTR result = Run<CProjectInfoDlg>(IDD_PROJECT_INFO, [](ModalScript::DialogSteps& s) {
        s.Do([](CDialog& d) {
            EXPECT_EQ(d.GetWindowText().str(), "T221000");
            const std::pair<int, const char*> texts[] = {{ProjectInfo::IDC_TITLE_GROUP, "T221001"},
                                                         {ProjectInfo::IDC_SITE_GROUP, "T221002"},
                                                         {ProjectInfo::IDC_SITE_NAME_LABEL, "T221003"},
                                                         {ProjectInfo::IDC_AUTHOR_LABEL, "T221004"},
                                                         {ProjectInfo::IDC_NOTES_GROUP, "T221005"},
                                                         {IDOK, "T200001"},
                                                         {IDCANCEL, "T200002"},
                                                         {ProjectInfo::IDC_TITLE, "Title"},
                                                         {ProjectInfo::IDC_SITE_NAME, "Site"},
                                                         {ProjectInfo::IDC_AUTHOR, "Author"},
                                                         {ProjectInfo::IDC_NOTES, "Line one\r\nLine two"}};
            for (const auto& [id, text] : texts) EXPECT_EQ(Text(d, id), text) << id;
        });
        // The emptied site name must be stored as an empty text, not skipped, and the blank line
        // in the notes must survive as \r\n\r\n.
        s.Type(ProjectInfo::IDC_TITLE, "North tip")
            .SetText(ProjectInfo::IDC_SITE_NAME, "")
            .Type(ProjectInfo::IDC_AUTHOR, "J. Smith")
            .SetText(ProjectInfo::IDC_NOTES, "First\r\n\r\nThird")
            .Ok();
    });
    EXPECT_EQ(result, IDOK);
    EXPECT_EQ(m.m_projectInfo, (std::array<std::string, 4>{"North tip", "", "J. Smith", "First\r\n\r\nThird"}));
}

TEST_F(SettingsDialogsTest, ProjectInfoCancelKeepsTheTextsAndF1OpensItsHelp) {
    // A copy, because the dialog works on the model itself and there would be nothing left to
    // compare with.
    const auto before = m.m_projectInfo;
    ResetHelpRequests();
    const INT_PTR result = Run<CProjectInfoDlg>(IDD_PROJECT_INFO, [](ModalScript::DialogSteps& s) {
        // The title is changed before Cancel, so a dialog that wrote its entries to the model at
        // once would be caught.
        s.Type(ProjectInfo::IDC_TITLE, "Changed").Help(ProjectInfo::IDC_TITLE).Cancel();
    });
    EXPECT_EQ(result, IDCANCEL);
    EXPECT_EQ(m.m_projectInfo, before);
    EXPECT_EQ(LastHelpRequest().context, 7010u);
    EXPECT_EQ(LastHelpRequest().command, HELP_CONTEXT);
}

// ---- preferences ----

// Each check box with the model switch it edits.
struct Switch {
    int checkBox;
    // A pointer to member lets one loop read or write any of the switches as m.*field, on
    // whichever model it is given.
    bool CLandfillModel::*field;
    // The number of the expected caption, which the dialog shows with a T in front: 218003 gives
    // T218003.
    int caption;
};
// The captions 218003 and 218004 repeat for the four parts of the model, so only the check box id
// tells the switches apart. The deterministic option is not listed, because it is held as a number
// and not as a bool.
const Switch kSwitches[] = {
    {Prefs::IDC_LINER_NO_SORPTION, &CLandfillModel::m_linerNoSorption, 218003},
    {Prefs::IDC_LINER_DECAY, &CLandfillModel::m_linerDecay, 218004},
    {Prefs::IDC_UNSATURATED_NO_SORPTION, &CLandfillModel::m_unsaturatedNoSorption, 218003},
    {Prefs::IDC_UNSATURATED_DECAY, &CLandfillModel::m_unsaturatedDecay, 218004},
    {Prefs::IDC_VERTICAL_NO_SORPTION, &CLandfillModel::m_verticalNoSorption, 218003},
    {Prefs::IDC_VERTICAL_DECAY, &CLandfillModel::m_verticalDecay, 218004},
    {Prefs::IDC_AQUIFER_NO_SORPTION, &CLandfillModel::m_aquiferNoSorption, 218003},
    {Prefs::IDC_AQUIFER_DECAY, &CLandfillModel::m_aquiferDecay, 218004},
    {Prefs::IDC_DETAILED_TIME_GRID, &CLandfillModel::m_detailedTimeGrid, 218008},
};

void ClearSwitches(CLandfillModel& m) {
    for (const Switch& s : kSwitches) m.*s.field = false;
    // Reset separately, as it has no entry in kSwitches.
    m.m_deterministicRun = 0;
}

TEST_F(SettingsDialogsTest, PreferencesShowTheModelsOptionsAndCount) {
    ClearSwitches(m);
    // One switch is set in each of three different groups and the others stay off, so a box
    // showing its neighbour's switch gives a mismatch.
    m.m_unsaturatedDecay = m.m_aquiferNoSorption = m.m_detailedTimeGrid = true;
    m.m_deterministicRun = 1;
    m.m_realisationCount = 250;
    const INT_PTR result = Run<CPreferencesDlg>(IDD_PREFERENCES, [&](ModalScript::DialogSteps& s) {
        s.Do([&](CDialog& d) {
             EXPECT_EQ(d.GetWindowText().str(), "T218000");
             const std::pair<int, const char*> texts[] = {{Prefs::IDC_DETERMINISTIC, "T218001"},
                                                          {Prefs::IDC_LINER_LABEL, "T218011"},
                                                          {Prefs::IDC_UNSATURATED_LABEL, "T218002"},
                                                          {Prefs::IDC_VERTICAL_LABEL, "T218005"},
                                                          {Prefs::IDC_AQUIFER_LABEL, "T218006"},
                                                          {Prefs::IDC_MONTE_CARLO_GROUP, "T218009"},
                                                          {Prefs::IDC_REALISATIONS_LABEL, "T218010"},
                                                          {IDOK, "T200001"},
                                                          {IDCANCEL, "T200002"},
                                                          {IDHELP, "T200003"},
                                                          {Prefs::IDC_REALISATIONS, "250"}};
             for (const auto& [id, text] : texts) EXPECT_EQ(Text(d, id), text) << id;
             for (const Switch& sw : kSwitches) {
                 EXPECT_EQ(Text(d, sw.checkBox), "T" + std::to_string(sw.caption)) << sw.checkBox;
                 // Nothing has been clicked yet, so the model still holds the values that the
                 // dialog was opened with.
                 EXPECT_EQ(Checked(d, sw.checkBox), m.*sw.field) << sw.checkBox;
             }
             EXPECT_TRUE(Checked(d, Prefs::IDC_DETERMINISTIC));
         }).Cancel();
    });
    EXPECT_EQ(result, IDCANCEL);
}

TEST_F(SettingsDialogsTest, PreferencesEachBoxSetsItsOwnSwitch) {
    for (const Switch& sw : kSwitches) {
        SCOPED_TRACE(sw.checkBox);
        // Starting each round with all switches off means that a single click must leave exactly
        // one of them on.
        ClearSwitches(m);
        EXPECT_EQ(
            Run<CPreferencesDlg>(IDD_PREFERENCES, [&](ModalScript::DialogSteps& s) { s.Click(sw.checkBox).Ok(); }),
            IDOK);
        // Both loops take references into the same table, so comparing addresses is true just for
        // the entry whose box was clicked. Copying the entries in either loop would break this.
        for (const Switch& other : kSwitches) EXPECT_EQ(m.*other.field, &other == &sw) << other.checkBox;
        EXPECT_EQ(m.m_deterministicRun, 0);
    }
    ClearSwitches(m);
    Run<CPreferencesDlg>(IDD_PREFERENCES, [](ModalScript::DialogSteps& s) {
        // The deterministic box and the count are changed together, and the loop below shows that
        // neither touches the switches.
        s.Click(Prefs::IDC_DETERMINISTIC).Type(Prefs::IDC_REALISATIONS, "40").Ok();
    });
    EXPECT_EQ(m.m_deterministicRun, 1);
    EXPECT_EQ(m.m_realisationCount, 40);
    for (const Switch& other : kSwitches) EXPECT_FALSE(m.*other.field);
}

TEST_F(SettingsDialogsTest, PreferencesRealisationCountIsLimitedTo2To1001) {
    struct Case {
        const char* count;
        const char* message;  // null: accepted
    };
    // Both limits are tested from either side: 2 and 1001 are accepted, 1 and 1002 are refused
    // with the range message. The text "ten" is no number at all and gets the general message for
    // integers.
    const Case cases[] = {{"2", nullptr},
                          {"1001", nullptr},
                          {"1", "Please enter an integer between 2 and 1001."},
                          {"1002", "Please enter an integer between 2 and 1001."},
                          {"ten", kDdxEnterInteger}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.count);
        ClearSwitches(m);
        // A valid count that no case enters, so a stored value can be told from the old one.
        m.m_realisationCount = 100;
        const INT_PTR result = Run<CPreferencesDlg>(
            IDD_PREFERENCES,
            [&](ModalScript::DialogSteps& s) {
                // The box is clicked along with the count to show that both are stored together or
                // not at all.
                s.Click(Prefs::IDC_LINER_DECAY).Type(Prefs::IDC_REALISATIONS, c.count).Ok();
                // The dialog is still open after a refusal and needs Cancel, or DoModal would not
                // return.
                if (c.message) s.Cancel();
            },
            [&](ModalScript& script) {
                if (c.message) script.MessageBoxExactly(c.message);
            });
        EXPECT_EQ(result, c.message ? IDCANCEL : IDOK);
        // Entering 1001 leaves 1001 in the model, while entering 1002 leaves the 100 set above.
        EXPECT_EQ(m.m_realisationCount, c.message ? 100 : std::stoi(c.count));
        EXPECT_EQ(m.m_linerDecay, !c.message) << "a refused count stores nothing";
    }
}

TEST_F(SettingsDialogsTest, PreferencesHelpButtonAndF1OpenContext5020) {
    ResetHelpRequests();
    Run<CPreferencesDlg>(IDD_PREFERENCES,
                         [](ModalScript::DialogSteps& s) { s.Click(IDHELP).Help(Prefs::IDC_REALISATIONS).Cancel(); });
    EXPECT_EQ(LastHelpRequest().context, 5020u);
    // One request comes from the button and one from F1, both counted since the reset.
    EXPECT_EQ(LastHelpRequest().count, 2);
}

// ---- time slices ----

TEST_F(SettingsDialogsTest, TimeSlicesShowThePresetAndEnableOnlyTheUsersYears) {
    struct Case {
        int preset;
        int checked;  // radio id, 0 for none
        bool editable;
    };
    // Presets count from 0, so index 1 selects the second radio and index 3 the user's years. An
    // index outside 0 to 3, such as 7 or -1, must leave all the radios unchecked and the years
    // closed.
    const Case cases[] = {{1, Slices::IDC_PRESET_2, false},
                          {3, Slices::IDC_USER_YEARS, true},
                          {0, Slices::IDC_PRESET_1, false},
                          {7, 0, false},
                          {-1, 0, false}};
    // The first four values belong in the year fields. The closing 20000 has no field of its own.
    m.m_timeSlices = {5, 50, 500, 5000, 20000};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.preset);
        m.m_timeSlicePreset = c.preset;
        Run<CTimeslicesDlg>(IDD_TIMESLICES, [&](ModalScript::DialogSteps& s) {
            s.Do([&](CDialog& d) {
                EXPECT_EQ(d.GetWindowText().str(), "T222000");
                // The ids and captions of radios, labels and year fields must be consecutive for
                // this loop. With i = 2 it expects T222003 on the radio, T222008 on the label and
                // the year 500 in the field.
                for (int i = 0; i < 4; ++i) {
                    EXPECT_EQ(Text(d, Slices::IDC_PRESET_1 + i), "T" + std::to_string(222001 + i));
                    EXPECT_EQ(Text(d, Slices::IDC_YEAR_1_LABEL + i), "T" + std::to_string(222006 + i));
                    // When checked is 0 no radio id equals it, so the comparison expects every
                    // radio to be off.
                    EXPECT_EQ(Checked(d, Slices::IDC_PRESET_1 + i), Slices::IDC_PRESET_1 + i == c.checked)
                        << Slices::IDC_PRESET_1 + i;
                    EXPECT_EQ(Enabled(d, Slices::IDC_YEAR_1 + i), c.editable) << Slices::IDC_YEAR_1 + i;
                    EXPECT_EQ(Text(d, Slices::IDC_YEAR_1 + i), std::to_string(m.m_timeSlices[static_cast<size_t>(i)]));
                }
                EXPECT_EQ(Text(d, Slices::IDC_USER_GROUP), "T222005");
                EXPECT_EQ(Text(d, IDHELP), "T200003");
            });
            // The user's radio opens the years for typing, a preset closes them again.
            s.Click(Slices::IDC_USER_YEARS).Do([](CDialog& d) { EXPECT_TRUE(Enabled(d, Slices::IDC_YEAR_3)); });
            s.Click(Slices::IDC_PRESET_3).Do([](CDialog& d) { EXPECT_FALSE(Enabled(d, Slices::IDC_YEAR_3)); });
            s.Cancel();
        });
        // The radios were clicked before Cancel, so this also proves that a click alone does not
        // reach the model.
        EXPECT_EQ(m.m_timeSlicePreset, c.preset) << "Cancel changes nothing";
        EXPECT_EQ(m.m_timeSlices, (std::vector<int>{5, 50, 500, 5000, 20000}));
    }
}

TEST_F(SettingsDialogsTest, TimeSlicesUserYearsMustRiseFromOneToBelow20000) {
    struct Case {
        std::array<const char*, 4> years;
        bool accepted;
    };
    // The accepted rows touch both limits, with 19999 as the last year and 1 as the first. The
    // refused rows each break one rule: a last year of 20000, a first year of 0, two equal years,
    // and a fall from 300 to 200.
    const Case cases[] = {
        {{"10", "100", "1000", "19999"}, true},  {{"1", "2", "3", "4"}, true},
        {{"10", "100", "1000", "20000"}, false}, {{"0", "10", "20", "30"}, false},
        {{"10", "10", "20", "30"}, false},       {{"10", "300", "200", "400"}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.years[0]) + " " + c.years[1] + " " + c.years[2] + " " + c.years[3]);
        // Starting from a preset makes both outcomes visible: the index becomes 3 when the years
        // are accepted and stays 1 when they are refused.
        m.m_timeSlicePreset = 1;
        m.m_timeSlices = {30, 100, 300, 1000, 20000};
        const INT_PTR result = Run<CTimeslicesDlg>(
            IDD_TIMESLICES,
            [&](ModalScript::DialogSteps& s) {
                // The year fields are disabled while a preset is chosen, so the user's radio has
                // to be clicked before typing.
                s.Click(Slices::IDC_USER_YEARS);
                for (int i = 0; i < 4; ++i) s.Type(Slices::IDC_YEAR_1 + i, c.years[static_cast<size_t>(i)]);
                s.Ok();
                if (!c.accepted) s.Cancel();
            },
            [&](ModalScript& script) {
                // Besides the text, the style of the box is checked: a plain OK box.
                if (!c.accepted) script.MessageBoxExactly("T222010").Type(MB_OK);
            });
        EXPECT_EQ(result, c.accepted ? IDOK : IDCANCEL);
        if (c.accepted) {
            EXPECT_EQ(m.m_timeSlicePreset, 3);
            std::vector<int> expected;
            for (const char* y : c.years) expected.push_back(std::stoi(y));
            // The dialog adds the closing slice itself: the years 10, 100, 1000 and 19999 are
            // stored as 10, 100, 1000, 19999, 20000.
            expected.push_back(20000);
            EXPECT_EQ(m.m_timeSlices, expected);
        } else {
            EXPECT_EQ(m.m_timeSlicePreset, 1);
            EXPECT_EQ(m.m_timeSlices, (std::vector<int>{30, 100, 300, 1000, 20000}));
        }
    }
}

TEST_F(SettingsDialogsTest, TimeSlicesPresetStoresItsYearsWhateverTheUserYearsHold) {
    // Index 3 is left out, since it stands for the user's years and has no row of fixed years to
    // compare with.
    for (int preset = 0; preset < 3; ++preset) {
        SCOPED_TRACE(preset);
        m.m_timeSlicePreset = 3;
        m.m_timeSlices = {500, 400, 300, 200, 1000};  // years index 3 would refuse, a wrong last slice
        EXPECT_EQ(
            Run<CTimeslicesDlg>(IDD_TIMESLICES,
                                [&](ModalScript::DialogSteps& s) { s.Click(Slices::IDC_PRESET_1 + preset).Ok(); }),
            IDOK);
        EXPECT_EQ(m.m_timeSlicePreset, preset);
        // A preset supplies only the first four slices. The fifth must be 20000, which replaces
        // the 1000 set above.
        const auto& years = CTimeslicesDlg::kPresets[static_cast<size_t>(preset)];
        EXPECT_EQ(m.m_timeSlices, (std::vector<int>{years[0], years[1], years[2], years[3], 20000}));
    }
}

TEST_F(SettingsDialogsTest, TimeSlicesWithNoPresetKeepTheSlicesAndStoreNone) {
    // No radio matches 9, so the dialog opens without a choice and OK is pressed without making
    // one.
    m.m_timeSlicePreset = 9;
    m.m_timeSlices = {7, 70, 700, 7000, 15000};
    EXPECT_EQ(Run<CTimeslicesDlg>(IDD_TIMESLICES, [](ModalScript::DialogSteps& s) { s.Ok(); }), IDOK);
    // The four years pass through unchanged, but the last slice is still set to 20000 in place of
    // 15000.
    EXPECT_EQ(m.m_timeSlices, (std::vector<int>{7, 70, 700, 7000, 20000}));
    // The unknown index is not written back as 9 but becomes -1, the value for no choice.
    EXPECT_EQ(m.m_timeSlicePreset, -1);
}

TEST_F(SettingsDialogsTest, TimeSlicesNonIntegerKeepsTheDialogOpenAndHelpOpensContext7030) {
    // Index 3 keeps the year fields open, so the second one can be edited without clicking a radio
    // first.
    m.m_timeSlicePreset = 3;
    m.m_timeSlices = {30, 100, 300, 1000, 20000};
    ResetHelpRequests();
    const INT_PTR result = Run<CTimeslicesDlg>(
        IDD_TIMESLICES,
        [](ModalScript::DialogSteps& s) {
            // Help is asked for twice before the bad entry, by button and by F1. The text 1.5 then
            // fails as an integer, so the general message appears and not the one about rising
            // years, and Cancel closes the dialog that stayed open.
            s.Click(IDHELP).Help(Slices::IDC_YEAR_1).SetText(Slices::IDC_YEAR_2, "1.5").Ok().Cancel();
        },
        [](ModalScript& script) { script.MessageBoxExactly(kDdxEnterInteger); });
    EXPECT_EQ(result, IDCANCEL);
    EXPECT_EQ(m.m_timeSlices, (std::vector<int>{30, 100, 300, 1000, 20000}));
    EXPECT_EQ(LastHelpRequest().context, 7030u);
    EXPECT_EQ(LastHelpRequest().count, 2);
}

// ---- from the main menu ----

struct SettingsCommand {
    UINT command;
    UINT dialog;
    // Makes one edit that the dialog accepts on OK; the test adds the closing button.
    Steps change;
};
const SettingsCommand kSettingsCommands[] = {
    {ID_PROJECT_INFO, IDD_PROJECT_INFO,
     [](ModalScript::DialogSteps& s) { s.Type(ProjectInfo::IDC_AUTHOR, "Someone else"); }},
    {ID_PREFERENCES, IDD_PREFERENCES, [](ModalScript::DialogSteps& s) { s.Click(Prefs::IDC_AQUIFER_DECAY); }},
    {ID_CHOOSE_TIMESLICES, IDD_TIMESLICES, [](ModalScript::DialogSteps& s) { s.Click(Slices::IDC_PRESET_1); }},
};

// The parameter is an index into kSettingsCommands, so each command runs as a test of its own on a
// newly started program.
class SettingsCommandsTest : public StartedProgram, public ::testing::WithParamInterface<int> {
protected:
    static bool SaveGreyed() {
        // The state is a set of flags, so the grey bit is masked out, and any nonzero result
        // converts to true.
        return CMenu::FromHandle(theApp.m_hMainMenu)->GetMenuState(ID_FILE_SAVE, MF_BYCOMMAND) & MF_GRAYED;
    }
};

TEST_P(SettingsCommandsTest, OpensItsDialogAndAnAcceptedChangeOffersSave) {
    const SettingsCommand& c = kSettingsCommands[GetParam()];
    // Save must start out greyed, or the check after Cancel would say nothing about the dialog.
    ASSERT_TRUE(SaveGreyed());
    // Cancel has to come first: an accepted change makes Save available, and the cancelled round
    // needs it still greyed.
    for (bool ok : {false, true}) {
        SCOPED_TRACE(ok ? "OK" : "Cancel");
        ModalScript script;
        ModalScript::DialogSteps& steps = script.Dialog(c.dialog);
        c.change(steps);
        if (ok)
            steps.Ok();
        else
            steps.Cancel();
        // SendMessage returns only after the command has been handled and its modal dialog closed,
        // so the script must be complete before this call.
        theApp.MainFrame()->SendMessage(WM_COMMAND, c.command, 0);
        EXPECT_TRUE(script.Finished()) << script.Report();
        EXPECT_EQ(SaveGreyed(), !ok);
    }
}

// The values are indices into kSettingsCommands. A new entry there is tested only when its index
// is added here, and an index past the end would read outside the array.
INSTANTIATE_TEST_SUITE_P(ProjectPreferencesTimeSlices, SettingsCommandsTest, ::testing::Values(0, 1, 2));

}  // namespace
