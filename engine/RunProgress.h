#pragma once
// Stage and progress texts of a run, with the remaining-time estimate from the observer's clock.
#include <cstdint>
#include <string>

#include "engine/RunObserver.h"

// Remaining-time formats: the realisation loop's and the plume grid's.
constexpr const char* kRealisationTimeFormat = " %02d::%02d::%02d";
constexpr const char* kPlumeTimeFormat = " %02d:%02d:%02d";

// kTextProgressTimeRemaining and, once a step is done, the time the count - done steps still need at the
// pace of the done ones (whole seconds, truncated).
std::string RemainingTimeText(std::int64_t elapsed, int done, int count, const char* format);

class CStageProgress {
public:
    explicit CStageProgress(RunObserver& observer) : m_observer(observer) {}

    // A new stage: its text, and the remaining time is measured from now.
    void BeginStage(int textId);
    // Only the stage text changes.
    void ShowStageText(int textId);
    // "Realisation done + 1 of count" (kTextProgressRealisation).
    void ShowRealisation(int done, int count);
    // Grid point (x, y), done of count points finished.
    void ShowPlumePoint(double x, double y, int done, int count);

private:
    void Show(int done, int count, std::string text, const char* format);

    RunObserver& m_observer;
    std::int64_t m_stageStart = 0;
};
