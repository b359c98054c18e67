#pragma once
// A command chosen from a window's menu bar with the mouse, as a user does: a click on the
// title, the pointer resting on the row of each sub-menu on the way, a click on the command.
#include <vector>

#include "tests/display/DisplaySession.h"
#include "tests/display/FieldsOnDisplay.h"

// The titles of the window's menu bar on the screen, left to right, without the icon and the
// buttons of a maximised child frame.
std::vector<MenuRow> WindowMenuTitles(DisplaySession& s, const ClientWindow& w);
// Title `title` of the bar, then row rows[i] of each menu on the way (separators not counted);
// the last row is clicked. False, with the menus closed, when a menu does not open or is short.
bool ChooseFromMenu(DisplaySession& s, const ClientWindow& w, int title, const std::vector<int>& rows);
void CloseMenus(DisplaySession& s);
