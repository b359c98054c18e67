#pragma once
// The tests on a real display. Each test derives from ProgramOnDisplay and gets the program
// started on an X display of its own (Xvfb under openbox); it is skipped where Xvfb or openbox is
// not installed and fails, with a diagnosis, where they do not start. The steps it has:
//   start:      done by SetUp; m_main is the main window.
//   open:       MenuKeys({"alt+o", "Up", "Return"}) (a menu command by keys), ClickPhaseLink(i).
//   find:       S().WaitForWindow("title part"), NewWindowAfter(action), S().WaitUntilClosed(w).
//   act:        S().ClickControl(dialog, IDD_X, IDC_Y) (placed by the dialog's template),
//               TypeInto(dialog, IDD_X, IDC_Y, "text"), S().Key("ctrl+n"), S().Type("..."),
//               S().Click(x, y), S().Drag(...), S().ClickCloseBox(w), BoxButton(box).
//   read back:  FocusedText() (the focused field, copied), S().Grab() and its Area(rect),
//               S().ClientRect(w), S().Popup(), S().TransientFor(w), S().SpoolFiles().
//   look:       S().Shot("step") writes build/display-shots/<test>/<nn>-step.png.
// Tests run side by side under ctest (label "display"), each taking three of its -j slots; each
// takes a few seconds, and KELMORA_DISPLAY_TIME_FACTOR scales every time limit.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "tests/display/DisplaySession.h"

class ProgramOnDisplay : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    DisplaySession& S() { return *m_session; }
    // The folder the program starts in, whose demo.kmr it loads: the build folder.
    virtual std::string StartFolder() const { return KELMORA_BINARY_DIR; }
    // Presses the keys one after another ({"alt+f", "r"}: File > Print Setup by its mnemonics).
    void Keys(const std::vector<std::string>& keys);
    // The same for a menu command: the first key opens the menu (pressed again if no menu came);
    // "@" waits until the screen is still (a dialog the command opened is up).
    void MenuKeys(const std::vector<std::string>& keys);
    // Clicks link i (0 Infiltration ... 7 Aquifer) of the phase view, as placed at start-up.
    void ClickPhaseLink(int i);
    // After a dialog's OK: answers what it opens next (the justification) with Return until
    // only the main window is left; false if something stays open.
    bool SettleAfter(const ClientWindow& dialog);
    // Ids of the program's windows on screen now.
    std::set<unsigned long> OpenIds();
    // The first window that was not there before action ran (none after the time limit).
    ClientWindow NewWindowAfter(const std::function<void()>& action,
                                std::chrono::milliseconds limit = std::chrono::seconds(10));
    ClientWindow WaitForWindowOtherThan(const std::set<unsigned long>& known,
                                        std::chrono::milliseconds limit = std::chrono::seconds(10));
    // The text of the focused field: selected whole and copied.
    std::string FocusedText();
    // Replaces the text of a field of a dialog: a click into it, select all, type.
    void TypeInto(const ClientWindow& dialog, unsigned templateId, int controlId, const std::string& text);
    // The push button nearest the lower right corner of a message box, found on the screen.
    ScreenRect BoxButton(const ClientWindow& box);
    // Closes every window of the program but the main one with Escape, the newest first.
    void CloseOthers();

    std::unique_ptr<DisplaySession> m_session;
    ClientWindow m_main;
};
