#pragma once
// What the plan window needs of the program around it: the model it shows, the main window whose
// menus and status bar it drives, the main menu's checks and the window titles, which follow the
// model's path after each paint. The application installs itself as the owner before it makes
// the plan frame, so the window never reaches up for the application object.
#include "platform/WinTypes.h"

class CLandfillModel;
class CMainFrame;

class CPlanWndOwner {
public:
    virtual ~CPlanWndOwner() = default;
    virtual CLandfillModel& Model() = 0;
    // The main window, or null before it exists.
    virtual CMainFrame* MainFrame() const = 0;
    virtual HMENU MainMenu() const = 0;
    virtual void SetWindowTitles() = 0;
};
