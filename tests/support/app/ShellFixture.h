#pragma once
// The program started as a user starts it, under the offscreen platform: a program folder with
// the test language and the contaminant database, a settings file of its own that names the
// language, and a working folder holding demo.kmr.
#include <functional>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include <QPoint>

#include "app/RunEntry.h"
#include "tests/support/gui/TestApplication.h"

class CLandfillModel;
class QMenuBar;
class QWidget;
class TestProgramFolder;

// Handles what is waiting, as the event loop does before the user's next action.
void SettleEvents();

class ProgramFolderFixture : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // The test language (or another installed one) stored as the language preference.
    void StorePreferredLanguage(const std::string& name);
    // demo.kmr in the working folder, written from the model that build makes.
    void WriteStartModel(const std::function<void(CLandfillModel&)>& build);
    std::string WorkFolder() const { return m_work; }

    TestProgramFolder* m_program = nullptr;
    std::string m_work;
    std::string m_settings;
    std::string m_previousDir;
};

// The program after a good start with a three-phase model; closed again after the test.
class StartedProgram : public ProgramFolderFixture {
protected:
    void SetUp() override;
    void TearDown() override;

    int m_fileRealisations = 0;  // the realisation count demo.kmr brought
};

// A run that reports to its observer as the calculation does, realisation by realisation, with
// the calculation's own texts, and calls back after the progress of each so that a test can
// look at the dialog or press STOP. It takes no time, so menu tests need not run the engine.
struct ScriptedRun {
    std::function<void(int realisation, RunObserver& observer)> afterProgress;
    bool throwAt = false;
    int throwRealisation = -1;
    int runs = 0;
    RunKind lastKind = RunKind::MonteCarlo;
    // How the last run ended: Stopped once the dialog's STOP reached it.
    RunOutcome lastOutcome = RunOutcome::Completed;

    RunOutcome operator()(CLandfillModel& model, RunKind kind, RunObserver& observer);
};

// Installs the run for the life of the object.
class RunInstalled {
public:
    explicit RunInstalled(ScriptedRun& run);
    ~RunInstalled();
};

// Clicks a dialog button the next time pending events are handled, as a press during a run.
void ClickSoon(int controlId);
// The text of a control of the innermost dialog on screen.
std::string DialogItemText(int controlId);

// Real input, delivered to the widgets as the window system's events are (QtTest).
QMenuBar* MainMenuBar();
// Clicks a popup of the main menu bar and then one of its items, both named by their text;
// false when the popup did not open or holds no such item.
bool ClickMenu(const std::string& popup, const std::string& item);
// The mouse moved over a widget without a button (as hovering does).
void MouseHover(QWidget* widget, QPoint at);
// A drag with the left button from one point of the widget to another; each step is aimed at the
// same place on the screen as a real mouse, even when the widget moves meanwhile.
void MouseDrag(QWidget* widget, QPoint from, QPoint to);
