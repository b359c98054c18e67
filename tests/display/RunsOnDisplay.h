#pragma once
// A program on the display that is made to run: its preferences set through their dialog, a run
// started from the Simulate menu and waited for to its end.
#include <string>
#include <vector>

#include "tests/display/ProgramOnDisplay.h"

inline constexpr const char* kRunTitle = "Kelmora calculation";

class RunsOnDisplay : public ProgramOnDisplay {
protected:
    // Preferences: the number of realisations and the check boxes to click.
    void SetPreferences(const std::string& count, const std::vector<int>& clicks);
    // A run by the keys of its Simulate menu item to its end: the warnings box and the
    // question whether to save are answered with Escape.
    void RunToEnd(const std::vector<std::string>& keys);
};
