#pragma once
// The model's windows: the main frame, the plan and the phase frame of the application.
#include "model/ModelHost.h"

class CAppHost : public ModelHost {
public:
    CSize MainClientSize() override;
    int MessageBox(const std::string& text, int type) override;
    void RefreshPhaseTabs() override;
    void ShowPhaseView() override;
    void RedrawPlan() override;
    void EnableMenuCommand(int id, bool enable) override;
    void UpdateResultMenus(bool resultsAvailable) override;
    void RefreshPlanGeometry() override;
    bool ZoomOutPlan() override;
    void ResetPlanZoom() override;
    int ChooseFromPlan(bool pointMode, int* point) override;
};
