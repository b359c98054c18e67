// MDI: a main frame with two child frames made by runtime class, the shared menu with the
// maximised child's place in the menu bar, command routing and frames that refuse to close.
#include <gtest/gtest.h>

#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QTimer>

#include "platform/Controls.h"
#include "platform/MdiFrame.h"
#include "platform/Menu.h"
#include "platform/WinApp.h"
#include "platform/WindowPaint.h"
#include "tests/platform/QtTestApp.h"

namespace {

constexpr UINT kMenu = 64200;
constexpr UINT kZoomIn = 32779;    // handled by the plan view only
constexpr UINT kShowGrid = 32781;  // by the plan frame
constexpr UINT kRun = 32790;       // by the main frame
constexpr UINT kAbout = 57664;     // by the application
constexpr UINT kStatistics = 32809;

std::vector<std::string> g_route;

void Settle() {
    for (int i = 0; i < 5; ++i) QApplication::processEvents();
}

void RegisterTestMenu() {
    using namespace menu;
    std::vector<MenuTemplateItem> bar;
    for (const char* name : {"File", "Edit", "View", "Phase", "Receptor", "Simulate"})
        bar.push_back(Popup(name, {Item("Zoom In", kZoomIn), Item("Show Grid", kShowGrid), Item("Run", kRun)}));
    bar.push_back(Popup("Results", {Item("Statistics", kStatistics)}));
    bar.push_back(Popup("Help", {Item("About", kAbout)}));
    RegisterMenuResource(kMenu, bar);
}

class PlanWnd : public CWnd {
    DECLARE_MESSAGE_MAP()
public:
    void OnZoomIn() { g_route.push_back(name + " view"); }
    std::string name;
};
BEGIN_MESSAGE_MAP(PlanWnd, CWnd)
    ON_COMMAND(kZoomIn, &PlanWnd::OnZoomIn)
END_MESSAGE_MAP()

// A child frame that embeds its window, offers it every command first and cannot be closed.
class PlanFrame : public CMDIChildWnd {
    DECLARE_DYNCREATE(PlanFrame)
    DECLARE_MESSAGE_MAP()
public:
    int OnCreate(LPCREATESTRUCT cs) {
        if (CMDIChildWnd::OnCreate(cs) == -1) return -1;
        return m_wnd.Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(), this, AFX_IDW_PANE_FIRST) ? 0 : -1;
    }
    BOOL OnCmdMsg(UINT nID, int nCode) override {
        if (m_wnd.OnCmdMsg(nID, nCode)) return TRUE;
        return CFrameWnd::OnCmdMsg(nID, nCode);
    }
    void OnShowGrid() { g_route.push_back(m_wnd.name + " frame"); }
    void OnClose() { ++s_closeAttempts; }
    BOOL PreCreateWindow(CREATESTRUCT& cs) override {
        cs.style &= ~static_cast<LONG>(WS_MINIMIZEBOX | WS_MAXIMIZEBOX);
        return CMDIChildWnd::PreCreateWindow(cs);
    }
    void OnGetMinMaxInfo(MINMAXINFO* mmi) { mmi->ptMaxTrackSize = CPoint(552, 685); }

    PlanWnd m_wnd;
    static int s_closeAttempts;
};
int PlanFrame::s_closeAttempts = 0;
IMPLEMENT_DYNCREATE(PlanFrame, CMDIChildWnd)
BEGIN_MESSAGE_MAP(PlanFrame, CMDIChildWnd)
    ON_WM_CREATE()
    ON_WM_CLOSE()
    ON_WM_GETMINMAXINFO()
    ON_COMMAND(kShowGrid, &PlanFrame::OnShowGrid)
END_MESSAGE_MAP()

// A frame that fails in its creation.
class BrokenFrame : public CMDIChildWnd {
    DECLARE_DYNCREATE(BrokenFrame)
    DECLARE_MESSAGE_MAP()
public:
    int OnCreate(LPCREATESTRUCT) { return -1; }
};
IMPLEMENT_DYNCREATE(BrokenFrame, CMDIChildWnd)
BEGIN_MESSAGE_MAP(BrokenFrame, CMDIChildWnd)
    ON_WM_CREATE()
END_MESSAGE_MAP()

class MainFrame : public CMDIFrameWnd {
    DECLARE_MESSAGE_MAP()
public:
    int OnCreate(LPCREATESTRUCT cs) {
        if (CMDIFrameWnd::OnCreate(cs) == -1) return -1;
        if (!m_status.Create(this, WS_CHILD | WS_VISIBLE | CBRS_BOTTOM, 59393)) return -1;
        const UINT panes[] = {0, 0, 0};
        m_status.SetIndicators(panes, 3);
        return 0;
    }
    void OnRun() { g_route.push_back("main"); }
    CStatusBar m_status;
};
BEGIN_MESSAGE_MAP(MainFrame, CMDIFrameWnd)
    ON_WM_CREATE()
    ON_COMMAND(kRun, &MainFrame::OnRun)
END_MESSAGE_MAP()

class RoutingApp : public CWinApp {
    DECLARE_MESSAGE_MAP()
public:
    void OnAbout() { g_route.push_back("app"); }
};
BEGIN_MESSAGE_MAP(RoutingApp, CWinApp)
    ON_COMMAND(kAbout, &RoutingApp::OnAbout)
END_MESSAGE_MAP()

class MdiTest : public ::testing::Test {
protected:
    void SetUp() override {
        TestApp();
        RegisterTestMenu();
        ASSERT_TRUE(m_menu.LoadMenu(kMenu));
        m_main = new MainFrame;
        ASSERT_TRUE(m_main->LoadFrame(kMenu, WS_OVERLAPPEDWINDOW | FWS_ADDTOTITLE));
        m_app.m_pMainWnd = m_main;
        m_main->ShowWindow(SW_SHOW);
        m_plan = CreateChild();
        m_phase = CreateChild();
        ASSERT_NE(m_plan, nullptr);
        ASSERT_NE(m_phase, nullptr);
        m_plan->m_wnd.name = "plan";
        m_phase->m_wnd.name = "phase";
        Settle();
    }
    void TearDown() override {
        m_app.m_pMainWnd = nullptr;
        delete m_phase;
        delete m_plan;
        delete m_main;
        Settle();
    }
    PlanFrame* CreateChild() {
        return static_cast<PlanFrame*>(m_main->CreateNewChild(RUNTIME_CLASS(PlanFrame), kMenu, m_menu.m_hMenu));
    }
    // Greys or enables the Results popup by position, as the program's menu code does.
    int ResultsPosition() {
        const bool maximised = (m_plan->GetStyle() & WS_MAXIMIZE) || (m_phase->GetStyle() & WS_MAXIMIZE);
        return maximised ? 7 : 6;
    }
    CString TextAt(int pos) {
        CString s;
        m_menu.GetMenuString(static_cast<UINT>(pos), s, MF_BYPOSITION);
        return s;
    }

    RoutingApp m_app;
    CMenu m_menu;
    MainFrame* m_main = nullptr;
    PlanFrame* m_plan = nullptr;
    PlanFrame* m_phase = nullptr;
};

TEST_F(MdiTest, ChildFramesShareTheMenuAndHoldTheirViews) {
    EXPECT_EQ(m_main->GetMenu()->m_hMenu, m_menu.m_hMenu);
    EXPECT_EQ(m_main->MDIGetActive(), m_phase);
    EXPECT_EQ(m_plan->GetParentFrame(), m_main);
    EXPECT_EQ(m_plan->m_wnd.GetParent(), m_plan);
    // The pane fills the frame's client area and follows its size.
    m_plan->MoveWindow(0, 0, 300, 200);
    Settle();
    CRect client, pane;
    m_plan->GetClientRect(&client);
    m_plan->m_wnd.GetClientRect(&pane);
    EXPECT_EQ(pane, client);
    EXPECT_GT(client.Width(), 0);
    // The size limits the frame asks for.
    EXPECT_EQ(m_plan->SubWindow()->maximumSize(), QSize(552, 685));
    // The main frame's client area holds the MDI client and the status bar, below the menu bar.
    CRect mainClient, bar;
    m_main->GetClientRect(&mainClient);
    m_main->m_status.GetWindowRect(&bar);
    EXPECT_GT(bar.Height(), 0);
    EXPECT_LT(mainClient.Height(), m_main->m_hWnd->height());
    EXPECT_GE(mainClient.Height(), m_main->m_hWndMDIClient->height() + bar.Height());
}

TEST_F(MdiTest, MaximisedChildTakesPositionZeroOfTheMenuBar) {
    const int count = m_menu.GetMenuItemCount();
    EXPECT_EQ(TextAt(6), "Results");
    CWnd::FromHandle(m_main->m_hWndMDIClient)->SendMessage(WM_MDIMAXIMIZE, reinterpret_cast<WPARAM>(m_plan->m_hWnd));
    m_main->MDIActivate(m_plan);
    Settle();
    EXPECT_TRUE(m_plan->GetStyle() & WS_MAXIMIZE);
    EXPECT_FALSE(m_phase->GetStyle() & WS_MAXIMIZE);
    BOOL maximised = FALSE;
    EXPECT_EQ(m_main->MDIGetActive(&maximised), m_plan);
    EXPECT_TRUE(maximised);
    EXPECT_EQ(m_menu.GetMenuItemCount(), count + 1);
    ASSERT_EQ(ResultsPosition(), 7);
    EXPECT_EQ(TextAt(7), "Results");

    // By-position states land on the Results popup, and commands inside keep theirs.
    m_menu.EnableMenuItem(static_cast<UINT>(ResultsPosition()), MF_BYPOSITION | MF_GRAYED);
    EXPECT_EQ(m_menu.GetMenuState(7, MF_BYPOSITION) & MF_GRAYED, MF_GRAYED);
    m_menu.EnableMenuItem(kStatistics, MF_BYCOMMAND | MF_GRAYED);
    m_main->DrawMenuBar();
    auto* qbar = qobject_cast<QMenuBar*>(MenuBarSync::MenuBarOf(m_main));
    ASSERT_NE(qbar, nullptr);
    int resultsShown = 0;
    for (QAction* a : qbar->actions())
        if (a->text() == "Results") {
            ++resultsShown;
            EXPECT_FALSE(a->isEnabled());
        }
    EXPECT_EQ(resultsShown, 1);

    // Restored, the placeholder goes and the popup is back at 6 with its state.
    m_main->MDIRestore(m_plan);
    Settle();
    EXPECT_EQ(m_menu.GetMenuItemCount(), count);
    ASSERT_EQ(ResultsPosition(), 6);
    EXPECT_EQ(TextAt(6), "Results");
    EXPECT_EQ(m_menu.GetMenuState(6, MF_BYPOSITION) & MF_GRAYED, MF_GRAYED);
    EXPECT_EQ(m_menu.GetMenuState(kStatistics, MF_BYCOMMAND) & MF_GRAYED, MF_GRAYED);
}

TEST_F(MdiTest, CommandsGoToTheActiveChildsViewFirst) {
    struct Case {
        UINT id;
        std::vector<std::string> route;
    };
    m_main->MDIActivate(m_plan);
    for (const Case& c : {Case{kZoomIn, {"plan view"}}, Case{kShowGrid, {"plan frame"}}, Case{kRun, {"main"}},
                          Case{kAbout, {"app"}}, Case{40000, {}}}) {
        g_route.clear();
        m_main->SendMessage(WM_COMMAND, c.id, 0);
        EXPECT_EQ(g_route, c.route) << c.id;
    }
    // Another child active: its own view gets the command.
    m_phase->BringWindowToTop();
    Settle();
    EXPECT_EQ(m_main->MDIGetActive(), m_phase);
    g_route.clear();
    m_main->SendMessage(WM_COMMAND, kZoomIn, 0);
    EXPECT_EQ(g_route, std::vector<std::string>{"phase view"});
    // A command chosen in the menu bar arrives after the menu closes, the same way.
    g_route.clear();
    m_main->PostMessage(WM_COMMAND, kShowGrid, 0);
    Settle();
    EXPECT_EQ(g_route, std::vector<std::string>{"phase frame"});
}

TEST_F(MdiTest, FrameThatIgnoresCloseStaysAndBrokenFramesAreNotMade) {
    m_plan->SubWindow()->close();
    Settle();
    EXPECT_EQ(PlanFrame::s_closeAttempts, 1);
    EXPECT_TRUE(m_plan->IsWindow());
    EXPECT_TRUE(m_plan->SubWindow()->isVisible());
    EXPECT_EQ(m_main->CreateNewChild(RUNTIME_CLASS(BrokenFrame), kMenu, m_menu.m_hMenu), nullptr);
    EXPECT_EQ(m_main->CreateNewChild(nullptr, kMenu), nullptr);
    EXPECT_EQ(m_main->MDIGetActive(), m_phase);
}

// A closable frame made by the layer deletes itself once closed.
class ToolFrame : public CMDIChildWnd {
    DECLARE_DYNCREATE(ToolFrame)
public:
    ~ToolFrame() override { ++s_deleted; }
    static int s_deleted;
};
int ToolFrame::s_deleted = 0;
IMPLEMENT_DYNCREATE(ToolFrame, CMDIChildWnd)

TEST_F(MdiTest, ClosedFramesGoAndTheOtherBecomesActive) {
    CMDIChildWnd* tool = m_main->CreateNewChild(RUNTIME_CLASS(ToolFrame), kMenu);
    ASSERT_NE(tool, nullptr);
    EXPECT_EQ(m_main->MDIGetActive(), tool);
    // Without a menu of its own the menu bar keeps the shared one.
    EXPECT_EQ(m_main->GetMenu()->m_hMenu, m_menu.m_hMenu);
    tool->SetWindowText("C:\\models\\demo.kmr");
    EXPECT_EQ(tool->GetWindowText(), "C:\\models\\demo.kmr");
    tool->PostMessage(WM_CLOSE);
    Settle();
    EXPECT_EQ(ToolFrame::s_deleted, 1);
    EXPECT_NE(m_main->MDIGetActive(), nullptr);
    EXPECT_EQ(m_main->m_hWndMDIClient->findChildren<QMdiSubWindow*>().size(), 2);
}

}  // namespace

namespace {

TEST(MdiCloseTest, ClosingTheMainWindowEndsTheProgram) {
    TestApp();
    RoutingApp app;
    auto* main = new MainFrame;
    ASSERT_TRUE(main->LoadFrame(kMenu));
    app.m_pMainWnd = main;
    main->ShowWindow(SW_SHOW);
    main->PostMessage(WM_CLOSE);
    QTimer::singleShot(5000, [] { QCoreApplication::exit(1); });  // only if the close did not end the loop
    EXPECT_EQ(QCoreApplication::exec(), 0);
    EXPECT_FALSE(main->IsWindow());
    app.m_pMainWnd = nullptr;
    delete main;
}

}  // namespace
