#pragma once
// The buttons every input dialog shares: OK, Cancel and Help captioned, and as a page of the
// new-model wizard Back and Next shown beside an OK with its wizard caption. Outside the wizard
// Back and Next stay hidden as the template has them.
class CDialog;

void SetUpInputDialogButtons(CDialog& dialog, bool wizardMode);
