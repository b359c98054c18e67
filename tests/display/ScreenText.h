#pragma once
// Text read off the screen by optical character recognition (the tesseract program), for the
// tests that check what a page or a dialog shows rather than what the program meant to draw.
#include <string>
#include <vector>

#include "tests/display/DisplaySession.h"

// Whether the tesseract program is there; the tests that read text skip without it.
bool ScreenTextReadable();
// The lines of text in one area of a grab, the area enlarged `scale` times first (the reader
// wants letters some 30 pixels high).
std::vector<std::string> ReadScreenText(const ScreenImage& screen, const ScreenRect& area, int scale = 3);
// Lower-case letters and digits only: what reading is sure of, spaces and punctuation dropped.
std::string Letters(const std::string& text);
// Whether a line reads `label` and then `value` (letters only, the label allowed a misread
// letter or two, the dialog's closing colon ignored).
bool ReadsAs(const std::string& line, const std::string& label, const std::string& value);
// Whether a line reads `label` and then `value` and nothing more: the value at its end, read as
// it is or with one speck read as a letter more, and before it the label alone, allowed a
// misread letter or two.
bool ReadsAsWhole(const std::string& line, const std::string& label, const std::string& value);
