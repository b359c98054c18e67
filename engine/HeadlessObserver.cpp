/*
 * Both scripted stops only latch m_stopPressed, which nothing here clears, so the run learns of
 * them at its next StopRequested call.
 */
#include "engine/HeadlessObserver.h"

bool HeadlessObserver::StopRequested() {
    // Tested before it counts: with m_stopAfterTests = 2 the first two calls pass and the third
    // finds STOP pressed.
    if (m_stopAfterTests >= 0 && m_stopTests >= m_stopAfterTests) m_stopPressed = true;
    ++m_stopTests;
    return m_stopPressed;
}

void HeadlessObserver::SetStage(const std::string& text, bool newStage) { m_stages.emplace_back(text, newStage); }

void HeadlessObserver::ShowProgress(const RunProgress& progress) {
    m_progress.push_back(progress);
    if (m_stopBeforeStep >= 0 && progress.done >= m_stopBeforeStep) m_stopPressed = true;
}

bool HeadlessObserver::AskYesNo(const std::string& text, int type) {
    m_questions.emplace_back(text, type);
    if (m_answers.empty()) return m_defaultAnswer;
    const bool answer = m_answers.front();
    m_answers.pop_front();
    return answer;
}

std::int64_t HeadlessObserver::Now() {
    const std::int64_t now = m_time;
    m_time += m_secondsPerReading;
    return now;
}
