#pragma once
// The started program as it starts (the phase view active): the plan window at a client size and a
// scale of the test's choosing, mouse messages sent as the window would get them, and the
// status panes, menu states and back-buffer pixels to look at.
#include <QApplication>
#include <QImage>
#include <QTest>
#include <string>

#include "app/KelmoraApp.h"
#include "app/MainFrame.h"
#include "app/PlanFrame.h"
#include "platform/Menu.h"
#include "platform/WindowSurface.h"
#include "tests/support/app/ShellFixture.h"

class PlanFixture : public StartedProgram {
protected:
    void SetUp() override {
        StartedProgram::SetUp();
        // The one model outlives each started program; its view switches are not in its file.
        ResetViewSwitches();
        Plan().CheckShowGrid(true);
        Plan().CheckSnap(false);
        Settle();
    }
    void TearDown() override {
        ResetViewSwitches();
        StartedProgram::TearDown();
    }
    static void ResetViewSwitches() {
        theApp.m_model.m_showGrid = true;
        theApp.m_model.m_snapToGrid = false;
        theApp.m_model.m_plumeState = PlumeState::None;
        theApp.m_model.m_plumeGrid.clear();
    }

    static void Settle() {
        for (int i = 0; i < 3; ++i) QApplication::processEvents();
    }

    CPlanWnd& Plan() { return theApp.m_pPlanFrame->m_planWnd; }
    // A real click on an empty spot of the plan, which makes its frame the active one.
    void ClickIntoPlan() {
        QTest::mouseClick(Plan().ClientWidget(), Qt::LeftButton, {}, QPoint(8, 8));
        Settle();
    }
    CLandfillModel& Model() { return theApp.m_model; }

    // Sizes the plan window so that its client area is w x h pixels.
    void SetClient(int w, int h) {
        CRect outer, client;
        Plan().GetWindowRect(&outer);
        Plan().GetClientRect(&client);
        Plan().MoveWindow(0, 0, w + outer.Width() - client.Width(), h + outer.Height() - client.Height());
        Settle();
        Plan().GetClientRect(&client);
        ASSERT_EQ(client.Size(), CSize(w, h));
    }

    // A plan of the given scale and origin, with its geometry recomputed and drawn.
    void SetScale(double metresPerPixel, double originX = 0, double originY = 0) {
        CLandfillModel& m = Model();
        m.m_metresPerPixelX = m.m_metresPerPixelY = metresPerPixel;
        m.m_viewOriginX = originX;
        m.m_viewOriginY = originY;
        CRect client;
        Plan().GetClientRect(&client);
        m.m_viewWidth = client.Width() * metresPerPixel;
        m.m_viewHeight = client.Height() * metresPerPixel;
        Plan().RefreshGeometry();
    }

    void Mouse(UINT message, int x, int y, UINT flags = 0) {
        const LPARAM at =
            static_cast<LPARAM>((static_cast<unsigned>(y) & 0xFFFF) << 16 | (static_cast<unsigned>(x) & 0xFFFF));
        // A press into the plan makes its frame the active one, as a real click does.
        if (message == WM_LBUTTONDOWN || message == WM_RBUTTONDOWN)
            theApp.MainFrame()->MDIActivate(theApp.m_pPlanFrame);
        Plan().SendMessage(message, flags, at);
    }
    void Drag(int x0, int y0, int x1, int y1) {
        Mouse(WM_MOUSEMOVE, x0, y0);
        Mouse(WM_LBUTTONDOWN, x0, y0, MK_LBUTTON);
        Mouse(WM_MOUSEMOVE, x1, y1, MK_LBUTTON);
        Mouse(WM_LBUTTONUP, x1, y1);
    }

    static std::string Pane(int index) { return theApp.MainFrame()->GetStatusBar()->GetPaneText(index).str(); }
    static CMenu& MainMenu() { return *CMenu::FromHandle(theApp.m_hMainMenu); }
    static bool Greyed(UINT command) { return MainMenu().GetMenuState(command, MF_BYCOMMAND) & MF_GRAYED; }
    static bool Checked(CMenu& menu, UINT command) { return menu.GetMenuState(command, MF_BYCOMMAND) & MF_CHECKED; }

    QImage Buffer() { return WindowSurfaceOf(Plan().m_hWnd)->Image().copy(); }
    COLORREF Pixel(int x, int y) {
        const QRgb p = WindowSurfaceOf(Plan().m_hWnd)->Image().pixel(x, y);
        return RGB(qRed(p), qGreen(p), qBlue(p));
    }
};
