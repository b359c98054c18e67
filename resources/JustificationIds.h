#pragma once
// Control ids of the justification dialog templates (JustificationTemplates.cpp), named once for
// the templates, the dialogs and their tests. OK and Cancel are IDOK and IDCANCEL.

// Controls of the justification list (IDD_JUSTIFICATION).
struct CJustificationIds {
    enum : int {
        IDC_LIST = 1314,
    };
};

// Controls of the editor of one justification text (IDD_JUSTIFICATION_EDIT).
struct CJustificationEditIds {
    enum : int {
        IDC_TEXT = 1319,
        IDC_HINT = 1320,
    };
};
