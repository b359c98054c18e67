#pragma once
// Mnemonics for the items of a menu built from texts the program does not choose (names from the
// model, texts put together from parts): each item gets a letter of its own within its menu.
#include <string>
#include <vector>

#include "platform/Menu.h"

// The texts with one mnemonic each, unique within the list (letters compared without case): a
// text keeps its own '&' when its letter is still free; otherwise, or when it has none, the first
// free letter that starts a word, else the first free letter or digit anywhere. A text with no
// free letter left has none. "&&", a literal ampersand, stays as it is.
std::vector<std::string> WithMnemonics(const std::vector<std::string>& texts);
// A name from the model as the text of a menu item: its ampersands shown, not taken as a mnemonic.
std::string MenuTextOfName(const std::string& name);

// One item of a popup: its flags (MF_STRING with MF_CHECKED or MF_GRAYED), command and text.
struct MenuEntry {
    UINT flags = MF_STRING;
    UINT id = 0;
    std::string text;
};
// Appends to the menu bar a popup of these items, each given its mnemonic by WithMnemonics.
void AppendPopupWithMnemonics(CMenu& bar, const std::vector<MenuEntry>& items, const char* title);
