#pragma once
// Message boxes: text, buttons and icon by the type (MB_ values); the caption is the
// application's name. Returns IDOK, IDCANCEL, IDYES or IDNO.
#include "platform/WinTypes.h"

int AfxMessageBox(const char* text, UINT nType = MB_OK, UINT nIDHelp = 0);

// The buttons a type offers, and the answer that declines it (Escape, or the close box).
int MessageBoxCancelResult(UINT nType);
