/*
 * Exercises menus from the loaded resource up to the command that arrives at a window. One menu is
 * registered during static initialisation, and the tests load it to change texts and states, show
 * it in a Qt menu bar or track it as a context menu. Menu choices are posted, so those tests pump
 * the event queue before they look at the recorded commands. The routing test sends WM_COMMAND
 * directly and reads from g_route who handled it. Windows are attached to plain Qt widgets, which
 * the tests detach and delete themselves.
 */
#include <gtest/gtest.h>
#include <QAction>
#include <QApplication>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>

#include "platform/Menu.h"
#include "platform/WinApp.h"
#include "platform/Wnd.h"
#include "tests/platform/QtTestApp.h"
#include "tests/support/gui/ModalScript.h"

namespace {

constexpr UINT kMainMenu = 9129;

// The bool exists only so that its initialiser runs the registration before a test body starts.
// Tests count on LoadMenu giving untouched states: one greys "View", and another expects it
// enabled after loading.
const bool kRegistered = [] {
    RegisterMenuResource(
        kMainMenu,
        {
            menu::Popup("&File", {menu::Item("&New", 57600), menu::Separator(),
                                  menu::Popup("Print", {menu::Item("Model", 32775), menu::Item("Results", 32776)})}),
            menu::Popup("&View", {menu::Item("Grid", 32781), menu::Item("Zoom In", 32779)}),
        });
    return true;
}();

TEST(MenuTest, TextsByPositionAndByCommand) {
    CMenu m;
    ASSERT_TRUE(m.LoadMenu(kMainMenu));
    EXPECT_TRUE(m.ModifyMenu(0, MF_BYPOSITION | MF_STRING, 0, "Datei"));
    // A search by command goes down into nested popups: 32776 sits in "Print", inside "File".
    EXPECT_TRUE(m.ModifyMenu(32776, MF_BYCOMMAND | MF_STRING, 32776, "Ergebnisse"));
    // Separators take up a position, so "Print" is at 2, after "New" at 0 and the separator at 1.
    EXPECT_TRUE(m.GetSubMenu(0)->ModifyMenu(2, MF_BYPOSITION | MF_STRING, 2, "Drucken"));
    EXPECT_FALSE(m.ModifyMenu(40000, MF_BYCOMMAND | MF_STRING, 40000, "none"));

    CString text;
    m.GetMenuString(0, text, MF_BYPOSITION);
    EXPECT_EQ(text, "Datei");
    ASSERT_NE(m.GetSubMenu(0), nullptr) << "a retitled popup keeps its items";
    CMenu* print = m.GetSubMenu(0)->GetSubMenu(2);
    ASSERT_NE(print, nullptr);
    m.GetSubMenu(0)->GetMenuString(2, text, MF_BYPOSITION);
    EXPECT_EQ(text, "Drucken");
    print->GetMenuString(1, text, MF_BYPOSITION);
    EXPECT_EQ(text, "Ergebnisse");
    EXPECT_EQ(print->GetMenuItemID(1), 32776u);
    EXPECT_EQ(m.GetSubMenu(0)->GetMenuItemID(1), 0u) << "separator";
    // A popup has no command id and answers -1, which tells it apart from the separator's 0.
    EXPECT_EQ(m.GetSubMenu(0)->GetMenuItemID(2), static_cast<UINT>(-1)) << "popup";
}

// Each call returns the state from before it, so greying 32776 yields MF_ENABLED and enabling it
// again yields MF_GRAYED. An unknown id returns -1.
TEST(MenuTest, GreyingAndCheckMarksReturnThePreviousState) {
    CMenu m;
    ASSERT_TRUE(m.LoadMenu(kMainMenu));
    EXPECT_EQ(m.EnableMenuItem(32776, MF_BYCOMMAND | MF_GRAYED), static_cast<UINT>(MF_ENABLED));
    EXPECT_EQ(m.EnableMenuItem(32776, MF_BYCOMMAND | MF_ENABLED), static_cast<UINT>(MF_GRAYED));
    EXPECT_EQ(m.EnableMenuItem(1, MF_BYPOSITION | MF_GRAYED), static_cast<UINT>(MF_ENABLED));
    EXPECT_EQ(m.EnableMenuItem(40000, MF_BYCOMMAND | MF_GRAYED), static_cast<UINT>(-1));
    EXPECT_EQ(m.CheckMenuItem(32781, MF_BYCOMMAND | MF_CHECKED), static_cast<UINT>(MF_UNCHECKED));
    EXPECT_EQ(m.CheckMenuItem(32781, MF_BYCOMMAND | MF_UNCHECKED), static_cast<UINT>(MF_CHECKED));
    EXPECT_TRUE(m.GetMenuState(1, MF_BYPOSITION) & MF_GRAYED);
    EXPECT_FALSE(m.GetMenuState(32779, MF_BYCOMMAND) & MF_GRAYED) << "items of a greyed popup keep their state";
}

class RecordingWnd : public CWnd {
    DECLARE_MESSAGE_MAP()
public:
    std::vector<UINT> m_commands;
    void OnCommandRange(UINT id) { m_commands.push_back(id); }
};

// The range takes in the ids these tests trigger, 32779, 32781 and 57600, so a wrongly sent one
// would be recorded too.
BEGIN_MESSAGE_MAP(RecordingWnd, CWnd)
    ON_COMMAND_RANGE(32000, 58000, &RecordingWnd::OnCommandRange)
END_MESSAGE_MAP()

TEST(MenuTest, MenuBarShowsTheStateOfTheLastRedraw) {
    auto* window = new QMainWindow;
    RecordingWnd frame;
    frame.Attach(window);
    CMenu m;
    ASSERT_TRUE(m.LoadMenu(kMainMenu));
    frame.SetMenu(&m);
    QMenuBar* bar = window->menuBar();
    ASSERT_EQ(bar->actions().size(), 2);
    EXPECT_TRUE(bar->actions()[1]->isEnabled());

    // This changes only the CMenu; the Qt action keeps its old state until the redraw.
    m.EnableMenuItem(1, MF_BYPOSITION | MF_GRAYED);
    EXPECT_TRUE(bar->actions()[1]->isEnabled()) << "the bar changes only with DrawMenuBar";
    frame.DrawMenuBar();
    EXPECT_FALSE(bar->actions()[1]->isEnabled());

    // A popup shows the current state when it opens, and its command reaches the window.
    m.CheckMenuItem(57600, MF_BYCOMMAND | MF_CHECKED);
    QMenu* file = bar->actions()[0]->menu();
    // Emitted by hand to stand in for opening the popup, which is the moment its actions take over
    // the check mark.
    emit file->aboutToShow();
    QAction* fileNew = file->actions()[0];
    EXPECT_TRUE(fileNew->isChecked());
    fileNew->trigger();
    EXPECT_TRUE(frame.m_commands.empty()) << "the command arrives after the menu has closed";
    QCoreApplication::processEvents();
    EXPECT_EQ(frame.m_commands, std::vector<UINT>{57600});
    // Detached before the delete, so that frame does not keep the handle of a destroyed window.
    frame.Detach();
    delete window;
}

// Routing: the active view, its frame, the main frame, then the application.
std::vector<std::string> g_route;

class ViewWnd : public CWnd {
    DECLARE_MESSAGE_MAP()
public:
    void OnZoom() { g_route.push_back("view"); }
};
BEGIN_MESSAGE_MAP(ViewWnd, CWnd)
    ON_COMMAND(32779, &ViewWnd::OnZoom)
END_MESSAGE_MAP()

class ChildFrame : public CWnd {
    DECLARE_MESSAGE_MAP()
public:
    ViewWnd* m_view = nullptr;
    // The view is asked first, and the || stops at the first handler that accepts, so a command is
    // handled once.
    BOOL OnCmdMsg(UINT id, int code) override {
        return (m_view && m_view->OnCmdMsg(id, code)) || CWnd::OnCmdMsg(id, code);
    }
    void OnGrid() { g_route.push_back("frame"); }
};
// 32779 is mapped here as well as in ViewWnd. The expected route {"view"} thus proves that the
// view comes first and ends the search.
BEGIN_MESSAGE_MAP(ChildFrame, CWnd)
    ON_COMMAND(32781, &ChildFrame::OnGrid)
    ON_COMMAND(32779, &ChildFrame::OnGrid)
END_MESSAGE_MAP()

class MainFrame : public CWnd {
    DECLARE_MESSAGE_MAP()
public:
    ChildFrame* m_active = nullptr;
    // The active child goes before this window's own map. 32781 is in both maps, and "main grid"
    // would show up in the route if the order were wrong.
    BOOL OnCmdMsg(UINT id, int code) override {
        return (m_active && m_active->OnCmdMsg(id, code)) || CWnd::OnCmdMsg(id, code);
    }
    void OnRun() { g_route.push_back("main"); }
    void OnGrid() { g_route.push_back("main grid"); }
};
BEGIN_MESSAGE_MAP(MainFrame, CWnd)
    ON_COMMAND(32790, &MainFrame::OnRun)
    ON_COMMAND(32781, &MainFrame::OnGrid)
END_MESSAGE_MAP()

class TestApp2 : public CWinApp {
    DECLARE_MESSAGE_MAP()
public:
    void OnAbout() { g_route.push_back("app"); }
};
BEGIN_MESSAGE_MAP(TestApp2, CWinApp)
    ON_COMMAND(57664, &TestApp2::OnAbout)
END_MESSAGE_MAP()

TEST(MenuTest, CommandsAreRoutedViewFrameMainApplication) {
    TestApp2 app;
    auto* window = new QMainWindow;
    MainFrame main;
    main.Attach(window);
    app.m_pMainWnd = &main;
    ViewWnd view;
    ChildFrame child;
    child.m_view = &view;
    main.m_active = &child;
    struct Case {
        UINT id;
        std::vector<std::string> route;
    };
    // 40000 is in none of the maps and must leave the route empty.
    for (const Case& c : {Case{32779, {"view"}}, Case{32781, {"frame"}}, Case{32790, {"main"}}, Case{57664, {"app"}},
                          Case{40000, {}}}) {
        g_route.clear();
        main.SendMessage(WM_COMMAND, c.id, 0);
        EXPECT_EQ(g_route, c.route) << c.id;
    }
    g_route.clear();
    // 32779 is mapped only in the view and the child frame, and both are reached through m_active.
    // 32781 would still be handled, by the main window itself.
    main.m_active = nullptr;  // the plan frame not active: its commands do nothing
    main.SendMessage(WM_COMMAND, 32779, 0);
    EXPECT_TRUE(g_route.empty());
    main.Detach();
    delete window;
}

TEST(MenuTest, ContextMenuCommandArrivesAfterTheMenuCloses) {
    auto* widget = new QWidget;
    RecordingWnd wnd;
    wnd.Attach(widget);
    CMenu m;
    ASSERT_TRUE(m.LoadMenu(kMainMenu));
    // Greyed so that the second scripted choice below has to fail.
    m.GetSubMenu(1)->EnableMenuItem(32779, MF_BYCOMMAND | MF_GRAYED);
    {
        // The three entries answer the three TrackPopupMenu calls in order: 32781 is chosen, the
        // greyed 32779 is refused, and 0 chooses nothing.
        ModalScript script;
        script.ContextMenu(32781, 32779);
        script.ContextMenu(32779);
        script.ContextMenu(0);
        EXPECT_TRUE(m.GetSubMenu(1)->TrackPopupMenu(TPM_RIGHTBUTTON, 10, 10, &wnd));
        // TrackPopupMenu has returned, but the command is still waiting in the queue until
        // PumpMessages delivers it.
        EXPECT_TRUE(wnd.m_commands.empty());
        PumpMessages();
        EXPECT_EQ(wnd.m_commands, std::vector<UINT>{32781});
        m.GetSubMenu(1)->TrackPopupMenu(0, 10, 10, &wnd);
        EXPECT_EQ(script.Errors().size(), 1u) << "a greyed command cannot be chosen";
        m.GetSubMenu(1)->TrackPopupMenu(0, 10, 10, &wnd);
        PumpMessages();
        // Still the one command from the first menu: neither the refused choice nor the empty one
        // sent anything, and the empty one is no error either.
        EXPECT_EQ(wnd.m_commands.size(), 1u);
        EXPECT_EQ(script.Errors().size(), 1u) << script.Report();
    }
    wnd.Detach();
    delete widget;
}

}  // namespace
