#pragma once
// What the tests of the plan and the commands need beyond the shared session: the window
// manager changing the main window's state on its own, and the lines of text a menu shows.
#include <string>

#include "tests/display/DisplaySession.h"

// The display the program under test runs on (the DISPLAY of this process's kelmora child).
std::string ProgramDisplayName();

// Asks the window manager to maximise the window or to give it back its normal size, as it
// does on its own when the maximise of the start arrives after the first input.
bool SetMaximised(const ClientWindow& w, bool maximised);

// The lines of text of a popup menu from the top, each as the darkest grey it is drawn in
// (0 black ... 255 white): enabled items are drawn black, greyed ones light.
std::vector<int> MenuTextRows(const ScreenImage& screen, const ScreenRect& menu);
