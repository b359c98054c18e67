/*
 * Captions the shared buttons of any dialog passed in, without needing a common base class, and in
 * wizard mode also reveals the page buttons and moves the default button.
 */
#include "InputDialogButtons.h"

#include "Dialog.h"
#include "LanguageTable.h"

void SetUpInputDialogButtons(CDialog& dialog, bool wizardMode) {
    dialog.SetDlgItemText(IDOK, theLanguageTable.GetText(wizardMode ? 200006 : 200001));
    dialog.SetDlgItemText(IDCANCEL, theLanguageTable.GetText(200002));
    dialog.SetDlgItemText(9, theLanguageTable.GetText(200003));
    if (!wizardMode) return;
    // Each pair is a control id followed by its text id.
    const int pages[][2] = {{1005, 200004}, {1004, 200005}};
    for (const auto& [id, text] : pages) {
        CWnd* button = dialog.GetDlgItem(id);
        if (!button) continue;
        button->SetWindowText(theLanguageTable.GetText(text));
        button->EnableWindow(TRUE);
        button->ShowWindow(SW_SHOW);
    }
    // Enter goes on to the next page; only OK itself ends the wizard.
    if (dialog.GetDlgItem(1004)) dialog.SetDefID(1004);
}
