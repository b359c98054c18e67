#pragma once
// Ids that every input dialog's template shares: the wizard buttons beside OK, Cancel and Help
// (IDOK, IDCANCEL and IDHELP are the window system's own, in WinTypes.h). Hidden and disabled in
// the template; shown as a page of the new-model wizard.
struct CInputDialogIds {
    enum : int { IDC_NEXT = 1004, IDC_BACK = 1005 };
};
