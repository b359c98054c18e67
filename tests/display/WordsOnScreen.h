#pragma once
// Words read off the screen by optical character recognition (the tesseract program): what a
// user reads in a dialog, a label or a message box, rather than what the program meant to draw.
#include <string>
#include <vector>

#include "tests/display/DisplaySession.h"

namespace words_on_screen {

// Whether the tesseract program is there; the tests that read text skip without it.
bool Readable();
// The text in one area of a grab, its lines joined by newlines; the area is enlarged `scale`
// times first (the reader wants letters some 30 pixels high).
std::string Read(const ScreenImage& screen, const ScreenRect& area, int scale = 3);
// Where a word (compared by its letters) stands in an area of a grab; empty if it is not read.
ScreenRect Find(const ScreenImage& screen, const ScreenRect& area, const std::string& word, int scale = 3);
// Each character read in an area of a grab, with where it stands on the screen.
struct ReadCharacter {
    char c = 0;
    ScreenRect rect;
};
std::vector<ReadCharacter> Characters(const ScreenImage& screen, const ScreenRect& area, int scale = 3);
// Lower-case letters and digits only: what reading is sure of, spaces and punctuation dropped.
std::string Letters(const std::string& text);
// Whether the letters of `words` are in the letters of `text`.
bool Says(const std::string& text, const std::string& words);

}  // namespace words_on_screen
