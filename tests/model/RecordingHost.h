/*
 * Takes the place of the windows when the model is tested, so that no dialog appears and no test
 * waits for a user. Calls leave their arguments in lists or raise counters, and the answers come
 * from members that a test sets before it runs the model.
 */
#pragma once
// A model host that records what the model asked of the windows.
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "model/ModelHost.h"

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
    void RefreshPlanGeometry() override { ++m_geometryRefreshes; }
    bool ZoomOutPlan() override {
        ++m_zoomOuts;
        // An empty std::function throws when called, so without a hook the step reports false.
        return m_zoomOut ? m_zoomOut() : false;
    }
    void ResetPlanZoom() override { ++m_zoomResets; }
    int ChooseFromPlan(bool pointMode, int* point) override {
        m_chooserModes.push_back(pointMode);
        // The point is handed over whatever the answer is, even on a cancel; a null pointer is
        // allowed.
        if (point) *point = m_chosenPoint;
        return m_chooserAnswer;
    }

    CSize m_clientSize;
    int m_answer = AnswerOk;
    std::vector<std::pair<std::string, int>> m_messages;
    int m_tabRefreshes = 0;
    int m_planRedraws = 0;
    std::vector<std::pair<int, bool>> m_menuCommands;
    std::vector<bool> m_resultMenus;
    int m_geometryRefreshes = 0;
    int m_zoomOuts = 0;
    int m_zoomResets = 0;
    // What a zoom-out step does to the plan; none by default (the widest zoom).
    std::function<bool()> m_zoomOut;
    std::vector<bool> m_chooserModes;
    int m_chooserAnswer = AnswerCancel;
    int m_chosenPoint = -1;
};
