#pragma once
// What a run needs of the window it runs in: the message pump, the stop flag, the stage and
// progress texts, questions, messages and a clock. The run dialog implements it; the silent
// default has no window, never stops and answers No to a question.
#include <cstdint>
#include <string>

// One step of a stage: done of count steps finished, with the two texts the run dialog shows.
struct RunProgress {
    int done = 0;
    int count = 0;
    // "Realisation k of N", or the grid point "x, y" of a plume run.
    std::string text;
    // The remaining-time prefix and the estimate; the prefix alone before the first step is done.
    std::string timeText;
};

class RunObserver {
public:
    // Message box types and answers, with the values of the windowing layer's own constants.
    // NOLINTBEGIN(readability-identifier-naming): named like the flags they stand for (MB_OK, IDYES)
    static constexpr int BoxOk = 0, BoxYesNo = 4, BoxIconStop = 16, BoxIconQuestion = 32, BoxIconExclamation = 48;
    // NOLINTEND(readability-identifier-naming)

    virtual ~RunObserver() = default;

    // Dispatches at most one pending window message.
    virtual void PumpMessages() {}
    // STOP was pressed; the run ends at its next test.
    virtual bool StopRequested() { return false; }
    // Whether STOP is asked from inside a long layer too, every CStopPoll::kInterval of it.
    virtual bool AskedWithinLayers() const { return true; }
    // Text of the stage under way. A new stage restarts the remaining-time estimate; without
    // it only the text changes.
    virtual void SetStage(const std::string& /*text*/, bool /*newStage*/) {}
    virtual void ShowProgress(const RunProgress& /*progress*/) {}
    // A Yes/No question of the given box type; true for Yes.
    virtual bool AskYesNo(const std::string& /*text*/, int /*type*/) { return false; }
    virtual void ShowMessage(const std::string& /*text*/, int /*type*/) {}
    // The clock of the remaining-time estimate, in whole seconds; the system clock by default.
    virtual std::int64_t Now();

    // The shared silent observer.
    static RunObserver& Silent();
};
