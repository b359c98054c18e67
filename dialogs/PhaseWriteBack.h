#pragma once
// Writes an input dialog's working copy of a phase back into the live phase. A copy holds the
// inputs only, so a plain assignment would also empty the live phase's results of the last run,
// which the result dialogs and reports still show after an edit; they are kept.
class CPhase;

void WritePhaseInputsBack(CPhase& live, const CPhase& copy);
