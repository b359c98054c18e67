#pragma once
// Mouse cursors: the standard shapes by id and one current cursor, as the program sets it while
// the mouse is over one of its windows.
#include "platform/WindowPaint.h"

inline constexpr unsigned IDC_ARROW = 32512;
inline constexpr unsigned IDC_IBEAM = 32513;
inline constexpr unsigned IDC_WAIT = 32514;
inline constexpr unsigned IDC_CROSS = 32515;
inline constexpr unsigned IDC_SIZEALL = 32646;

// The cursor of a standard shape; null for an id that names none.
HCURSOR LoadStandardCursor(unsigned id);
// Makes the cursor current (shown over the window under the mouse); returns the one before.
HCURSOR SetCursor(HCURSOR cursor);
HCURSOR GetCursor();
