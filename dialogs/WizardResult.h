#pragma once
// End codes of an input dialog run as a page of the new-model wizard. Any other code (IDOK,
// IDCANCEL) ends the wizard.
enum WizardResult : int {
    kWizardBack = 101,  // show the previous page
    kWizardNext = 102,  // show the next page
    kWizardSame = 103,  // show the same page again
};
