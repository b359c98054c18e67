#pragma once
// The Results menu as the user finds it: whether its title takes a click, and which items of it
// and of its sub-menus are greyed, read from the screen. One line of text, e.g.
// "Results 1 | 11111 | conc 11111 | hydr 0111111 | time 11 | export 1111", so that a failure
// shows every state at once; a sub-menu that does not open shows "-".
#include <string>

#include "tests/display/DisplaySession.h"

std::string ReadResultsMenu(DisplaySession& s, const ClientWindow& main);
