#pragma once
// What a run needs of the window it runs in: the message pump, the stop flag, the stage and
// progress texts, questions and messages. The run dialog implements it; the silent default
// has no window, never stops and answers No to a question.
#include <string>

class RunObserver {
public:
    // Message box types and answers, with the values of the windowing layer's own constants.
    static constexpr int BoxOk = 0, BoxYesNo = 4, BoxIconStop = 16, BoxIconQuestion = 32,
                         BoxIconExclamation = 48;

    virtual ~RunObserver() = default;

    // Dispatches at most one pending window message.
    virtual void PumpMessages() {}
    // STOP was pressed; the run ends at its next test.
    virtual bool StopRequested() { return false; }
    // Text of the stage under way. A new stage restarts the remaining-time estimate; without
    // it only the text changes.
    virtual void SetStage(const std::string& /*text*/, bool /*newStage*/) {}
    // done of count steps finished.
    virtual void ShowProgress(int /*done*/, int /*count*/) {}
    // A Yes/No question of the given box type; true for Yes.
    virtual bool AskYesNo(const std::string& /*text*/, int /*type*/) { return false; }
    virtual void ShowMessage(const std::string& /*text*/, int /*type*/) {}

    // The shared silent observer.
    static RunObserver& Silent();
};
