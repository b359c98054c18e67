#pragma once
// What the GUI tests read back from a dialog's controls.
#include <string>

#include "platform/Dialog.h"

inline std::string Text(CWnd& w) { return w.GetWindowText().str(); }
inline std::string Text(CDialog& d, int id) { return Text(*d.GetDlgItem(id)); }
inline bool Enabled(CDialog& d, int id) { return d.GetDlgItem(id)->IsWindowEnabled() != FALSE; }
inline bool Visible(CDialog& d, int id) { return d.GetDlgItem(id)->IsWindowVisible() != FALSE; }
