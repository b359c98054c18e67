#pragma once
// A run observer without a window, for tests, benchmarks and the command-line runner: it
// answers questions from a script, collects everything the run shows, reads a clock that it
// advances itself and presses STOP where it is told to.
#include <cstdint>
#include <deque>
#include <string>
#include <utility>
#include <vector>

#include "engine/RunObserver.h"

class HeadlessObserver : public RunObserver {
public:
    void PumpMessages() override { ++m_pumps; }
    bool StopRequested() override;
    // Its scripted STOP counts the questions, which must not depend on how fast layers run.
    bool AskedWithinLayers() const override { return false; }
    void SetStage(const std::string& text, bool newStage) override;
    void ShowProgress(const RunProgress& progress) override;
    // The next scripted answer; m_defaultAnswer once the script has run out.
    bool AskYesNo(const std::string& text, int type) override;
    void ShowMessage(const std::string& text, int type) override { m_messages.emplace_back(text, type); }
    // m_time, which then moves on by m_secondsPerReading.
    std::int64_t Now() override;

    // STOP is pressed as the progress of step k (0-based realisation or grid point) shows.
    void StopBeforeStep(int k) { m_stopBeforeStep = k; }
    // STOP is pressed once n STOP tests have passed.
    void StopAfterTests(int n) { m_stopAfterTests = n; }

    std::deque<bool> m_answers;
    bool m_defaultAnswer = false;
    std::int64_t m_time = 0;
    std::int64_t m_secondsPerReading = 0;

    bool m_stopPressed = false;
    int m_pumps = 0;
    int m_stopTests = 0;
    std::vector<std::pair<std::string, bool>> m_stages;
    std::vector<RunProgress> m_progress;
    std::vector<std::pair<std::string, int>> m_questions;
    std::vector<std::pair<std::string, int>> m_messages;

private:
    int m_stopBeforeStep = -1;
    int m_stopAfterTests = -1;
};
