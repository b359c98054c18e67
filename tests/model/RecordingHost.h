#pragma once
// A model host that records what the model asked of the windows.
#include <string>
#include <utility>
#include <vector>

#include "ModelHost.h"

class RecordingHost : public ModelHost {
public:
    CSize MainClientSize() override { return m_clientSize; }
    int MessageBox(const std::string& text, int type) override {
        m_messages.emplace_back(text, type);
        return m_answer;
    }
    void RefreshPhaseTabs() override { ++m_tabRefreshes; }
    void RedrawPlan() override { ++m_planRedraws; }
    void EnableMenuCommand(int id, bool enable) override { m_menuCommands.emplace_back(id, enable); }
    void UpdateResultMenus(bool available) override { m_resultMenus.push_back(available); }

    CSize m_clientSize;
    int m_answer = AnswerOk;
    std::vector<std::pair<std::string, int>> m_messages;
    int m_tabRefreshes = 0;
    int m_planRedraws = 0;
    std::vector<std::pair<int, bool>> m_menuCommands;
    std::vector<bool> m_resultMenus;
};
