#pragma once
// File New's walk through the input dialogs of a new model: one modal dialog per page, each in
// wizard mode, the next page chosen by the end code of the one before.
class CLandfillModel;

class CNewModelWizard {
public:
    CNewModelWizard();
    virtual ~CNewModelWizard();

    // False when the project information or the perimeter dialog was cancelled. Every page
    // writes its own inputs, so whatever ends the wizard keeps the pages applied so far.
    bool Run(CLandfillModel& model);

    int m_step = 0;
    int m_stepCount = 10;
};
