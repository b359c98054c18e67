#pragma once
// Dialog templates as data: per dialog id a caption placeholder, a size and the controls
// (id, kind, style flags, rectangle in dialog units as x, y, width, height). Dialog units are
// converted with fixed base units, so layouts keep the proportions they were drawn with.
#include <string>
#include <vector>

#include "platform/WinTypes.h"

enum class CtlKind { Static, GroupBox, PushButton, CheckBox, RadioButton, Edit, ListBox, ComboBox, TabControl, Custom };

struct DialogControl {
    int id = 0;
    CtlKind kind = CtlKind::Static;
    // Style bits: WS_VISIBLE is added unless the control is marked Hidden; WS_TABSTOP, WS_GROUP,
    // WS_DISABLED and the kind's own bits (BS_, ES_, SS_, LBS_, CBS_) as they apply.
    DWORD style = 0;
    int x = 0, y = 0, cx = 0, cy = 0;
    std::string text;
    bool hidden = false;
    std::string className;  // Custom: the registered class of the control
};

struct DialogTemplate {
    UINT id = 0;
    std::string caption;
    int cx = 0, cy = 0;  // client size in dialog units
    DWORD style = 0;     // WS_THICKFRAME makes the dialog resizable
    std::vector<DialogControl> controls;
};

// Registers a template under its id. An id can be registered once: a second template under it
// throws std::logic_error and the first stays.
void RegisterDialogTemplate(const DialogTemplate& t);
const DialogTemplate* FindDialogTemplate(UINT id);
// Takes a template away again, for tests that lay out a dialog of their own for a while.
void UnregisterDialogTemplate(UINT id);
// The ids of every registered template, in increasing order.
std::vector<UINT> RegisteredDialogTemplateIds();

// Registers at static initialisation: `static DialogTemplateRegistration reg{{157, "", 243, 143, 0, {...}}};`
struct DialogTemplateRegistration {
    explicit DialogTemplateRegistration(const DialogTemplate& t) { RegisterDialogTemplate(t); }
};

// Fixed dialog base units (pixels per 4 horizontal and per 8 vertical dialog units).
inline constexpr int kDialogBaseUnitX = 6;
inline constexpr int kDialogBaseUnitY = 13;
inline int DluToPixelsX(int dlu) { return (dlu * kDialogBaseUnitX + (dlu >= 0 ? 2 : -2)) / 4; }
inline int DluToPixelsY(int dlu) { return (dlu * kDialogBaseUnitY + (dlu >= 0 ? 4 : -4)) / 8; }
CRect MapDialogRect(int x, int y, int cx, int cy);

// Short forms for template tables.
namespace dlg {
inline DialogControl Make(int id, CtlKind kind, DWORD style, int x, int y, int cx, int cy, const char* text) {
    DialogControl c;
    c.id = id;
    c.kind = kind;
    c.style = style;
    c.x = x;
    c.y = y;
    c.cx = cx;
    c.cy = cy;
    c.text = text ? text : "";
    return c;
}
inline DialogControl Static(int id, const char* text, int x, int y, int cx, int cy, DWORD style = SS_LEFT) {
    return Make(id, CtlKind::Static, style, x, y, cx, cy, text);
}
inline DialogControl Group(int id, const char* text, int x, int y, int cx, int cy) {
    return Make(id, CtlKind::GroupBox, 0, x, y, cx, cy, text);
}
inline DialogControl Button(int id, const char* text, int x, int y, int cx, int cy, DWORD style = WS_TABSTOP) {
    return Make(id, CtlKind::PushButton, style, x, y, cx, cy, text);
}
inline DialogControl Check(int id, const char* text, int x, int y, int cx, int cy, DWORD style = WS_TABSTOP) {
    return Make(id, CtlKind::CheckBox, style | BS_AUTOCHECKBOX, x, y, cx, cy, text);
}
inline DialogControl Radio(int id, const char* text, int x, int y, int cx, int cy, DWORD style = 0) {
    return Make(id, CtlKind::RadioButton, style | BS_AUTORADIOBUTTON, x, y, cx, cy, text);
}
inline DialogControl Edit(int id, int x, int y, int cx, int cy, DWORD style = WS_TABSTOP | ES_AUTOHSCROLL) {
    return Make(id, CtlKind::Edit, style, x, y, cx, cy, "");
}
inline DialogControl List(int id, int x, int y, int cx, int cy, DWORD style = WS_TABSTOP | LBS_NOTIFY) {
    return Make(id, CtlKind::ListBox, style, x, y, cx, cy, "");
}
inline DialogControl Combo(int id, int x, int y, int cx, int cy, DWORD style = WS_TABSTOP | CBS_DROPDOWNLIST) {
    return Make(id, CtlKind::ComboBox, style, x, y, cx, cy, "");
}
inline DialogControl Tabs(int id, int x, int y, int cx, int cy, DWORD style = WS_TABSTOP) {
    return Make(id, CtlKind::TabControl, style, x, y, cx, cy, "");
}
inline DialogControl Custom(int id, const char* className, int x, int y, int cx, int cy, DWORD style = 0) {
    DialogControl c = Make(id, CtlKind::Custom, style, x, y, cx, cy, "");
    c.className = className;
    return c;
}
// The control starts hidden (a template's NOT WS_VISIBLE).
inline DialogControl Hidden(DialogControl c) {
    c.hidden = true;
    return c;
}
}  // namespace dlg
