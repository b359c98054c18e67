#pragma once
// What the model needs of the windows around it. The model never calls a window itself: the
// application installs a host that forwards to its main frame and views; tests install a
// recording one. The default host is silent and has no window.
#include <string>

#include "base/Geometry.h"

class ModelHost {
public:
    // Message box types and answers, with the values of the windowing layer's own constants.
    // NOLINTBEGIN(readability-identifier-naming): named like the flags they stand for (MB_OK, IDYES)
    static constexpr int BoxOk = 0, BoxYesNo = 4, BoxIconStop = 16, BoxIconQuestion = 32, BoxIconExclamation = 48;
    static constexpr int AnswerOk = 1, AnswerCancel = 2, AnswerYes = 6, AnswerNo = 7;
    // Menu commands the model changes.
    static constexpr int CommandSave = 57603;
    // NOLINTEND(readability-identifier-naming)

    virtual ~ModelHost() = default;

    // Client area of the main window in pixels; an empty size when there is no window.
    virtual CSize MainClientSize() { return CSize(); }
    // Shows text in a message box of the given type; returns the button pressed. The silent
    // host answers OK, and No to a question.
    virtual int MessageBox(const std::string& text, int type);
    // The phase window rebuilds its tabs from the phase names (when it exists).
    virtual void RefreshPhaseTabs() {}
    // The phase window comes to the top (when it exists).
    virtual void ShowPhaseView() {}
    // The plan is redrawn at once.
    virtual void RedrawPlan() {}
    // Main menu states.
    virtual void EnableMenuCommand(int /*id*/, bool /*enable*/) {}
    virtual void UpdateResultMenus(bool /*resultsAvailable*/) {}

    // Plan window. RefreshPlanGeometry recomputes the screen geometry of every phase and point
    // and redraws after a change of origin or scale. ZoomOutPlan makes one zoom-out step and is
    // false at the widest zoom, where it changes nothing. ResetPlanZoom returns to the starting
    // zoom level after the model set a new scale.
    virtual void RefreshPlanGeometry() {}
    virtual bool ZoomOutPlan() { return false; }
    virtual void ResetPlanZoom() {}
    // Runs the phase and point chooser and returns the button that ended it. In phase mode the
    // chooser sets the model's current phase itself; in point mode *point is the chosen point.
    virtual int ChooseFromPlan(bool /*pointMode*/, int* /*point*/) { return AnswerCancel; }

    // The shared silent host.
    static ModelHost& Silent();
};
