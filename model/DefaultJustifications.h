#pragma once
// The four category texts of justification records and the default record sets.
#include <string>
#include <vector>

#include "base/CString.h"
#include "model/Justification.h"

// Category texts, fetched from the language at start-up; the first is the text of every new record.
extern CString g_justificationCategories[4];
void LoadJustificationCategories();
// The first category text, fetched now when start-up has not done it.
std::string DefaultJustificationText();

// The model's and a phase's default records, in their fixed order, named in the loaded language.
std::vector<CJustification> DefaultModelJustifications();
std::vector<CJustification> DefaultPhaseJustifications();
