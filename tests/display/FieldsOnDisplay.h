#pragma once
// Fields of a dialog and rows of a menu as the user reads them on the screen: a text field (a
// plain number, a name, a distribution box) by its text, copied, or read off the screen where it
// is greyed; a check box, a radio button or a combo box by the picture of its box; an entry of a
// list by its row, copied; a menu row by the colour of its text (greyed or not).
#include <ostream>
#include <string>
#include <vector>

#include "tests/display/DisplaySession.h"

// Entry: a list's entry chosen, which the fields after it show; it changes nothing itself.
enum class FieldKind { Text, Distribution, Combo, Check, Radio, Entry };

// One field of a dialog and what is done to it before OK and before Cancel.
struct FieldCase {
    FieldKind kind;
    int control;
    std::string kept = {};     // typed before OK (text kinds)
    std::string shown = {};    // how it shows that again, when not as typed
    std::string dropped = {};  // typed before Cancel (text kinds)
    int other = 0;             // a radio button: the one chosen before Cancel; an entry: its index
    // Greyed once the dialog's changes are made (by a check box or a radio button after it): it
    // takes no focus, so it is read off the screen.
    bool greyed = false;
};

// What a field shows: its text, or the picture of its box.
struct FieldLook {
    std::string text;
    std::vector<unsigned> picture;
    bool operator==(const FieldLook& o) const { return text == o.text && picture == o.picture; }
    bool operator!=(const FieldLook& o) const { return !(*this == o); }
};

// The text, or the size of the picture and the number of its dark pixels.
void PrintTo(const FieldLook& look, std::ostream* os);
const char* KindName(FieldKind kind);

// The text of the focused field: selected whole and copied.
std::string CopyFocusedText(DisplaySession& s);
FieldLook ReadField(DisplaySession& s, const ClientWindow& dialog, unsigned templateId, const FieldCase& f);
// The change made before OK (beforeOk) or before Cancel: text typed and Tab, a click on the
// check box or on the radio button, the next entry of the combo box's list.
void ChangeField(DisplaySession& s, const ClientWindow& dialog, unsigned templateId, const FieldCase& f, bool beforeOk);

// The rows of text of a menu on the screen, top to bottom, each with its state.
struct MenuRow {
    ScreenRect rect;
    bool enabled = false;
};
std::vector<MenuRow> MenuRows(const ScreenImage& screen, const ScreenRect& popup);
// The titles of the menu bar of a window, left to right.
std::vector<MenuRow> MenuBarTitles(const ScreenImage& screen, const ScreenRect& client);
