/*
 * Turns a run's step counts and the observer's clock into the texts shown while it works.
 * BeginStage notes the start time, and each later progress call measures from it, so a stage must
 * begin before its first step is shown. Both kinds of step go through Show, which differs only in
 * text and time format.
 */
#include "engine/RunProgress.h"

#include "base/TextFormat.h"
#include "base/Units.h"
#include "language/LanguageTable.h"
#include "language/TextIds.h"

std::string RemainingTimeText(std::int64_t elapsed, int done, int count, const char* format) {
    std::string text = theLanguageTable.Lookup(kTextProgressTimeRemaining);
    // Nothing finished yet to estimate from.
    if (done <= 0) return text;
    // Pace times what is left: 3 of 10 steps done in 30 s give 30 / 3 * 7 = 70 s, shown as 0 h, 1
    // min, 10 s. The division is in floating point, so a fast pace is not cut to 0.
    const auto remaining = static_cast<long long>(static_cast<double>(elapsed) / done * (count - done));
    const int h = static_cast<int>(remaining / kSecondsPerHour);
    const int m = static_cast<int>((remaining / kSecondsPerMinute) % kMinutesPerHour);
    const int s = static_cast<int>(remaining % kSecondsPerMinute);
    return text + FormatText(format, h, m, s);
}

void CStageProgress::BeginStage(int textId) {
    m_stageStart = m_observer.Now();
    m_observer.SetStage(theLanguageTable.Lookup(textId), true);
}

void CStageProgress::ShowStageText(int textId) { m_observer.SetStage(theLanguageTable.Lookup(textId), false); }

void CStageProgress::ShowRealisation(int done, int count) {
    Show(done, count, FormatText(theLanguageTable.GetText(kTextProgressRealisation), done + 1, count),
         kRealisationTimeFormat);
}

void CStageProgress::ShowPlumePoint(double x, double y, int done, int count) {
    Show(done, count, FormatText("%g, %g", x, y), kPlumeTimeFormat);
}

void CStageProgress::Show(int done, int count, std::string text, const char* format) {
    RunProgress progress;
    progress.done = done;
    progress.count = count;
    progress.text = std::move(text);
    // The clock is not asked before the first step is done, as no estimate is made then.
    const std::int64_t elapsed = done > 0 ? m_observer.Now() - m_stageStart : 0;
    progress.timeText = RemainingTimeText(elapsed, done, count, format);
    m_observer.ShowProgress(progress);
}
