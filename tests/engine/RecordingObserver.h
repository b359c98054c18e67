/*
 * Calls that carry data are appended to public vectors in call order, and message pumps are only
 * counted. StopRequested and AskYesNo answer from the flags m_stop and m_answerYes, which a test
 * sets before the run; left alone, they mean no stop and a Yes to each question.
 */
#pragma once
// A run observer that records what the run asked of its window.
#include <string>
#include <utility>
#include <vector>

#include "engine/RunObserver.h"

class RecordingObserver : public RunObserver {
public:
    void PumpMessages() override { ++m_pumps; }
    bool StopRequested() override { return m_stop; }
    void SetStage(const std::string& text, bool newStage) override { m_stages.emplace_back(text, newStage); }
    void ShowProgress(const RunProgress& progress) override { m_progress.push_back(progress); }
    bool AskYesNo(const std::string& text, int type) override {
        m_questions.emplace_back(text, type);
        return m_answerYes;
    }
    void ShowMessage(const std::string& text, int type) override { m_messages.emplace_back(text, type); }

    bool m_stop = false;
    bool m_answerYes = true;
    int m_pumps = 0;
    std::vector<std::pair<std::string, bool>> m_stages;
    std::vector<RunProgress> m_progress;
    std::vector<std::pair<std::string, int>> m_questions;
    std::vector<std::pair<std::string, int>> m_messages;
};
