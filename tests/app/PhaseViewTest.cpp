// The phase view of the started program under real Qt mouse and key events: the frame's place
// beside the plan, the tabs, the links and the dialogs they open (through a recording runner
// in place of the input dialogs), hover, help, and a picture of the main window.
#include <QApplication>
#include <QKeyEvent>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMouseEvent>
#include <QWindow>
#include <cmath>
#include <filesystem>
#include <functional>
#include <set>

#include "app/KelmoraApp.h"
#include "app/MainFrame.h"
#include "app/PhaseFrame.h"
#include "app/PlanFrame.h"
#include "model/Phase.h"
#include "platform/Menu.h"
#include "platform/WindowPaint.h"
#include "platform/WindowSurface.h"
#include "resources/CommandIds.h"
#include "resources/Resources.h"
#include "tests/support/app/ShellFixture.h"
#include "tests/support/gui/ModalScript.h"
#include "tests/support/gui/Screenshot.h"

namespace {

// Handling one event can post others, such as a layout after a resize. Three passes give those
// their turn before a test reads positions or pixels.
void Settle() {
    for (int i = 0; i < 3; ++i) QApplication::processEvents();
}

// This and the helpers below look the windows up at each call. They hold only while the program is
// started, between InitInstance and DestroyWindows.
CPhaseFrame& Frame() { return *theApp.m_pPhaseFrame; }
CPhaseWnd& Phase() { return theApp.m_pPhaseFrame->m_phaseWnd; }
QMdiArea* Area() { return qobject_cast<QMdiArea*>(theApp.MainFrame()->m_hWndMDIClient); }
CMenu& MainMenu() { return *CMenu::FromHandle(theApp.m_hMainMenu); }
bool Greyed(UINT command) { return MainMenu().GetMenuState(command, MF_BYCOMMAND) & MF_GRAYED; }

// The frame's rectangle in the MDI client.
CRect FrameRect(CMDIChildWnd& frame) {
    // Width and height are added to the corner because QRect::right() is the last column inside,
    // while a CRect's right lies one beyond it. A frame at 10 that is 300 wide ends at 310 here,
    // where Qt would say 309.
    const QRect g = frame.SubWindow()->geometry();
    return CRect(g.left(), g.top(), g.left() + g.width(), g.top() + g.height());
}

// A mouse event as the window system delivers one: to the main window, whose widget under
// the point takes it.
void MouseAt(QEvent::Type type, CPoint at) {
    // The point is given in the client coordinates of the phase view and mapped to the main
    // window. As the event goes to the window and not to a widget, Qt itself finds the target, so
    // overlapping links and disabled pictures behave as they do for a user.
    QWidget* client = WindowClientWidget(Phase().m_hWnd);
    QWidget* top = client->window();
    const QPointF local = client->mapTo(top, QPointF(at.x, at.y));
    // A move names no button. A press names the left one and holds it; a release names it too, but
    // no button is held any more.
    const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
    const Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::MouseButtons(button);
    QMouseEvent e(type, local, top->mapToGlobal(local), button, held, Qt::NoModifier);
    // sendEvent returns after the event has been handled, so a test can look at the effect on its
    // next line.
    QApplication::sendEvent(top->windowHandle(), &e);
}

// In the client coordinates of the phase view, as MouseAt wants them. Link 3 starts at row 252 and
// is 30 high, so its centre is row 267, clear of link 4, which starts at row 272.
CPoint LinkCentre(int link) {
    CRect r;
    Phase().m_links.at(static_cast<size_t>(link)).GetWindowRect(&r);
    Phase().ScreenToClient(&r);
    return r.CenterPoint();
}

// The link that asked for a dialog, and the model's current phase at that moment.
struct DialogCall {
    int link;
    int phase;
};

// Puts a recording runner in place of the input dialogs. A test sets m_result and m_change to
// choose how the next dialog ends and what it does to the model, clicks a link, and reads m_calls
// to see what was opened.
class PhaseViewTest : public StartedProgram {
protected:
    void SetUp() override {
        StartedProgram::SetUp();
        Settle();
        // The runner keeps a pointer to this fixture, so TearDown has to take it out again before
        // the fixture goes.
        SetComponentDialogRunner([this](PhaseLink link, CLandfillModel& model) {
            EXPECT_EQ(&model, &theApp.m_model) << "the live model";
            // Recorded before the change is made, so the entry shows the phase the view had chosen
            // and not what the change left behind.
            m_calls.push_back({static_cast<int>(link), model.m_currentPhase});
            // An empty function stands for a dialog in which nothing was edited.
            if (m_change) m_change(model);
            return m_result;
        });
    }
    void TearDown() override {
        // Comes first, so that the runner is gone before the windows are taken down.
        SetComponentDialogRunner(nullptr);
        StartedProgram::TearDown();
    }
    void Click(int link) {
        MouseAt(QEvent::MouseButtonPress, LinkCentre(link));
        MouseAt(QEvent::MouseButtonRelease, LinkCentre(link));
    }
    // Asks each link for its own flag and does not rely on m_hoveredLink. Two links that are hot
    // at once would both be listed.
    std::vector<int> HotLinks() {
        std::vector<int> hot;
        for (size_t i = 0; i < Phase().m_links.size(); ++i)
            if (Phase().m_links[i].m_hot) hot.push_back(static_cast<int>(i));
        return hot;
    }
    // Whether the link's window shows a pixel of the colour.
    static bool Shows(CLinkLabelWnd& link, COLORREF colour) {
        // Paints what is still waiting to be drawn. Without it the picture could show the colour
        // from before the last change.
        link.UpdateWindow();
        const QImage img = WindowSurfaceOf(link.m_hWnd)->Image();
        // A COLORREF has red in its lowest byte and a QRgb has blue there, so the colour is put
        // together channel by channel. The comparison leaves alpha out and asks for it separately:
        // only a fully opaque pixel counts, not a see-through one that happens to hold the same
        // colour.
        const QRgb want = qRgb(GetRValue(colour), GetGValue(colour), GetBValue(colour));
        for (int y = 0; y < img.height(); ++y)
            for (int x = 0; x < img.width(); ++x)
                if ((img.pixel(x, y) & 0xFFFFFF) == (want & 0xFFFFFF) && qAlpha(img.pixel(x, y)) == 255) return true;
        return false;
    }

    std::vector<DialogCall> m_calls;
    std::function<void(CLandfillModel&)> m_change;
    INT_PTR m_result = IDOK;
};

TEST_F(PhaseViewTest, FrameSitsAtTheRightEdgeBesideTheVisiblePlanAndGoesBackThere) {
    QMdiArea* area = Area();
    const int right = area->viewport()->width();
    // The frame is 552 wide and 685 high and keeps to the right edge. In a client area 1200 wide
    // it would span the columns 648 to 1200.
    const CRect home(right - 552, 0, right, 685);
    ASSERT_EQ(FrameRect(Frame()), home);
    // Both frames show: the plan left of the phase frame, the phase frame over the plan.
    auto under = [area](int x, int y) {
        // childAt gives the innermost widget at the point, so the way goes up through the parents
        // to the frame that holds it. The result is null where no frame lies.
        QWidget* w = area->viewport()->childAt(x, y);
        while (w && !qobject_cast<QMdiSubWindow*>(w)) w = w->parentWidget();
        return w;
    };
    // Column 10 lies left of the phase frame and shows the plan. The plan covers the whole client
    // area, so finding the phase frame at the right edge also proves that it is stacked on top.
    EXPECT_EQ(under(10, 300), theApp.m_pPlanFrame->SubWindow());
    EXPECT_EQ(under(right - 10, 300), Frame().SubWindow());
    EXPECT_EQ(FrameRect(*theApp.m_pPlanFrame), CRect(0, 0, right, area->viewport()->height()));

    struct Case {
        const char* name;
        std::function<void()> act;
        // 0 stands for a width that is not known beforehand; the check is then left to the end of
        // the test.
        int mainWidth;  // the client width the main window ends with
    };
    const Case cases[] = {
        {"dragged while maximised", [] { Frame().MoveWindow(10, 40, 300, 200); }, right},
        {"dragged while restored",
         [] {
             // Makes the plan the active frame before the phase frame's window is moved through Qt
             // itself, past the program's own MoveWindow.
             theApp.MainFrame()->MDIActivate(theApp.m_pPlanFrame);
             Settle();
             Frame().SubWindow()->move(20, 60);
         },
         right},
        {"main window sized",
         [] {
             // Brought to its normal state first, so that the new size applies to a window that is
             // not maximised.
             theApp.MainFrame()->m_hWnd->showNormal();
             theApp.MainFrame()->m_hWnd->resize(1180, 900);
         },
         0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.act();
        Settle();
        // Read again after each case, because the place of the frame follows from the width as it
        // is now and not from the one at the start.
        const int now = area->viewport()->width();
        if (c.mainWidth) {
            EXPECT_EQ(now, c.mainWidth);
        }
        EXPECT_EQ(FrameRect(Frame()), CRect(now - 552, 0, now, 685));
        EXPECT_EQ(FrameRect(*theApp.m_pPlanFrame).Width(), now) << "the plan still covers the client area";
    }
    // If the width had stayed the same, a frame that never moved would have passed the sizing
    // case.
    EXPECT_NE(area->viewport()->width(), right) << "the sizing case changed the client width";
}

// One program goes through all the steps, so each builds on the one before: the added phase makes
// the fourth tab that the focus step selects, and File New then clears everything away.
TEST_F(PhaseViewTest, TabsNameThePhasesAndKeepTheSelection) {
    auto names = [] {
        std::vector<std::string> n;
        for (int i = 0; i < Phase().m_tabs.GetItemCount(); ++i) n.push_back(Phase().m_tabs.GetItemText(i).str());
        return n;
    };
    EXPECT_EQ(names(), (std::vector<std::string>{"Phase 1", "Phase 2", "Phase 3"}));
    // A tab other than the first is chosen before the refresh. Had the first been selected, a
    // refresh that falls back to it would go unnoticed.
    Phase().m_tabs.SetCurSel(2);
    CLandfillModel& m = theApp.m_model;
    m.m_phases[0].m_name = "Cell A";
    Phase().RefreshTabs();
    EXPECT_EQ(names().front(), "Cell A");
    EXPECT_EQ(Phase().m_tabs.GetCurSel(), 2);

    // A phase added to the model gets its tab at once.
    m.AddPhase(2600, 1000, 300, 300, "Extension");
    EXPECT_EQ(names().back(), "Extension");
    EXPECT_EQ(Phase().m_tabs.GetCurSel(), 2);

    // The focus selects the tab of the current phase; none current means the first.
    for (const auto& [current, tab] : {std::pair{3, 3}, std::pair{-1, 0}}) {
        m.m_currentPhase = current;
        // The tab and the model must agree afterwards. With -1 the view selects tab 0 and also
        // writes 0 into the model, so a dialog opened next has a phase to work on.
        Phase().SendMessage(WM_SETFOCUS, 0, 0);
        EXPECT_EQ(Phase().m_tabs.GetCurSel(), tab) << current;
        EXPECT_EQ(m.m_currentPhase, tab);
    }

    // File New leaves the default model's one phase.
    ModalScript script;
    // The file dialog comes first and is answered with a path in the work folder; the project page
    // follows and is cancelled. The new model stays all the same, as the single tab shows.
    script.Expect(ModalKind::FileDialog, [this](ModalRequest& r) {
        r.result = IDOK;
        r.answerText = WorkFolder() + "/new.kmr";
    });
    script.Dialog(IDD_PROJECT_INFO).Cancel();  // the wizard's first page
    theApp.MainFrame()->SendMessage(WM_COMMAND, ID_FILE_NEW, 0);
    ASSERT_TRUE(script.Finished()) << script.Report();
    // The reference m still holds, as it names the program's own model object, whose contents File
    // New replaces.
    EXPECT_EQ(names(), std::vector<std::string>{m.m_phases.at(0).m_name});
    EXPECT_EQ(Phase().m_tabs.GetCurSel(), 0);
}

TEST_F(PhaseViewTest, LinksLieCentredOnTheirRowsInTheirColours) {
    // The top row of each link in the order of m_links. Links 3 and 4 overlap, as 252 + 30 = 282
    // lies beyond 272.
    const int tops[] = {52, 118, 152, 252, 272, 321, 447, 580};
    ASSERT_EQ(Phase().m_links.size(), 8u);
    for (int i = 0; i < 8; ++i) {
        SCOPED_TRACE(i);
        CLinkLabelWnd& link = Phase().m_links[static_cast<size_t>(i)];
        // Control ids and texts run in step with the index: link 0 has id 104 and text T201001,
        // link 7 has id 111 and text T201008.
        EXPECT_EQ(link.GetDlgCtrlID(), 104 + i);
        EXPECT_EQ(link.m_text, "T" + std::to_string(201001 + i));
        CRect r;
        link.GetWindowRect(&r);
        Phase().ScreenToClient(&r);
        EXPECT_EQ(r.top, tops[i]);
        EXPECT_EQ(r.Height(), 30);
        // Compares twice the centre, 534, to stay in whole numbers. The tolerance of 1 lets a link
        // of odd width pass, such as one from 200 to 335, which gives 535.
        EXPECT_LE(std::abs(r.left + r.right - 2 * 267), 1);
        // The first four links are black and the other four white.
        const COLORREF normal = i < 4 ? RGB(0, 0, 0) : RGB(255, 255, 255);
        EXPECT_EQ(link.m_normalColour, normal);
        EXPECT_TRUE(Shows(link, normal)) << "the text is drawn in the normal colour";
    }
}

// The WCAG contrast ratio of two colours, 1 (none) to 21 (black on white).
double Contrast(QColor a, QColor b) {
    auto luminance = [](QColor c) {
        // Turns an sRGB value from 0 to 1 back into linear light: a short straight piece near
        // black, a power curve above it. The weights for red, green and blue apply to linear light
        // only and add up to 1.
        auto channel = [](double v) { return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
        return 0.2126 * channel(c.redF()) + 0.7152 * channel(c.greenF()) + 0.0722 * channel(c.blueF());
    };
    const double la = luminance(a), lb = luminance(b);
    // The brighter colour always goes on top, so the order of the arguments does not matter. Black
    // and white give 1.05 / 0.05 = 21, two equal colours 1.
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// Each link reads on the picture behind it, cold and hot: its colour stands out from the mean of
// the picture behind its line of text by the contrast that small text wants.
TEST_F(PhaseViewTest, EveryLinkCanBeReadColdAndHot) {
    Phase().UpdateWindow();
    // The panel's own surface. The text of a link is read from the link's surface elsewhere in
    // these tests, so this picture serves as what lies behind it.
    const QImage picture = WindowSurfaceOf(Phase().m_hWnd)->Image();
    for (size_t i = 0; i < Phase().m_links.size(); ++i) {
        CLinkLabelWnd& link = Phase().m_links[i];
        CRect r;
        link.GetWindowRect(&r);
        Phase().ScreenToClient(&r);
        // The text is centred on the link's rows, a line high.
        const int middle = r.CenterPoint().y, half = link.m_hWnd->fontMetrics().height() / 2;
        // The count is a double like the sums, so the means below are not cut off by whole-number
        // division.
        double red = 0, green = 0, blue = 0, n = 0;
        // Both end rows are taken: a font 17 high gives half = 8 and the 17 rows from middle - 8
        // to middle + 8.
        for (int y = middle - half; y <= middle + half; ++y)
            for (int x = r.left; x < r.right; ++x, ++n) {
                const QColor c = picture.pixelColor(x, y);
                red += c.redF(), green += c.greenF(), blue += c.blueF();
            }
        // An empty area would lead to a division by zero in the mean, so the test ends here
        // instead.
        ASSERT_GT(n, 0);
        const QColor mean = QColor::fromRgbF(red / n, green / n, blue / n);
        for (bool hot : {false, true}) {
            // Both colours are read from the link's fields. No mouse move is needed, and the panel
            // picture taken above serves for both.
            const COLORREF c = hot ? link.m_hotColour : link.m_normalColour;
            const QColor text(GetRValue(c), GetGValue(c), GetBValue(c));
            // 4.5 is the least contrast WCAG asks for small text at level AA.
            EXPECT_GE(Contrast(text, mean), 4.5) << "link " << i << (hot ? " hot, " : " cold, ")
                                                 << text.name().toStdString() << " on " << mean.name().toStdString();
        }
    }
}

// The selected tab decides the phase, but it is brought into the range of the phases first,
// because the tabs and the model can differ for a while. The chosen phase must reach both the
// dialog and m_currentPhase.
TEST_F(PhaseViewTest, LinkOpensItsDialogForTheClampedTabsPhase) {
    struct Case {
        const char* name;
        int link;
        std::function<void()> arrange;
        int phase;
    };
    const Case cases[] = {
        {"second tab", 0, [] { Phase().m_tabs.SetCurSel(1); }, 1},
        {"third tab", 3, [] { Phase().m_tabs.SetCurSel(2); }, 2},
        {"model link, third tab", 7, [] { Phase().m_tabs.SetCurSel(2); }, 2},
        {"no tab selected", 5, [] { Phase().m_tabs.DeleteAllItems(); }, 0},
        {"tab beyond the last phase", 4,
         [] {
             // The case before this one removed all tabs, so they are made anew. The last phase is
             // then taken straight out of the list with tab 2 still selected: two phases remain,
             // and index 2 has to become 1.
             Phase().RefreshTabs();
             Phase().m_tabs.SetCurSel(2);
             theApp.m_model.m_phases.pop_back();
         },
         1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.arrange();
        m_calls.clear();
        Click(c.link);
        // An assertion and not an expectation, because the next lines read the first entry.
        ASSERT_EQ(m_calls.size(), 1u);
        EXPECT_EQ(m_calls[0].link, c.link);
        EXPECT_EQ(m_calls[0].phase, c.phase);
        EXPECT_EQ(theApp.m_model.m_currentPhase, c.phase);
    }
    // Every link reaches its own dialog; a double click opens nothing more.
    m_calls.clear();
    for (int link = 0; link < 8; ++link) Click(link);
    MouseAt(QEvent::MouseButtonDblClick, LinkCentre(2));
    // Eight clicks make eight calls; the double click sent after them would make a ninth if it
    // opened a dialog.
    ASSERT_EQ(m_calls.size(), 8u);
    for (int link = 0; link < 8; ++link) EXPECT_EQ(m_calls[static_cast<size_t>(link)].link, link);

    // Without phases there is nothing for a dialog to work on.
    theApp.m_model.m_phases.clear();
    // With an empty list no index is valid, so the click must end before a dialog is asked for.
    m_calls.clear();
    Click(2);
    EXPECT_TRUE(m_calls.empty());
}

TEST_F(PhaseViewTest, AcceptedChangeGreysTheResultsAndEnablesSave) {
    struct Case {
        const char* name;
        INT_PTR result;
        bool change;
        bool menusSet;
    };
    const Case cases[] = {
        {"OK with a change", IDOK, true, true},
        {"OK without a change", IDOK, false, false},
        {"Cancel", IDCANCEL, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CMainFrame* frame = theApp.MainFrame();
        // Every case starts from the same menus: results enabled, Save and Print Model greyed. An
        // accepted change has to turn all of them round, and a case that must do nothing is seen
        // to do nothing.
        frame->UpdateResultMenus(true);
        frame->EnableMenuCommand(ID_FILE_SAVE, false);
        frame->EnableMenuCommand(ID_PRINT_MODEL, false);
        ASSERT_FALSE(Greyed(ID_PRINT_RESULTS));
        const std::string name = theApp.m_model.m_phases[1].m_name;
        Phase().m_tabs.SetCurSel(1);
        m_result = c.result;
        // The type of the empty function is written out because a lambda and an empty value have
        // no common type of their own. The edit goes to the current phase, which the click sets to
        // 1 from the selected tab.
        m_change = c.change
                       ? [](CLandfillModel& m) { m.m_phases[static_cast<size_t>(m.m_currentPhase)].m_name = "Edited"; }
                       : std::function<void(CLandfillModel&)>();
        Click(1);
        EXPECT_EQ(Greyed(ID_FILE_SAVE), !c.menusSet);
        EXPECT_EQ(Greyed(ID_PRINT_MODEL), !c.menusSet);
        EXPECT_EQ(Greyed(ID_PRINT_RESULTS), c.menusSet);
        EXPECT_EQ(Greyed(ID_SAVE_RESULTS), c.menusSet);
        const UINT results = static_cast<UINT>(frame->ResultsPopupPosition());
        // The popup has no command of its own to ask by, so it is looked up by position, which has
        // to be fetched from the frame.
        EXPECT_EQ((MainMenu().GetMenuState(results, MF_BYPOSITION) & MF_GRAYED) != 0, c.menusSet);
        EXPECT_EQ(theApp.m_model.IsModified(), c.change);
        // Puts back the name changed by the edit, so that the next case starts from an unmodified
        // model.
        theApp.m_model.m_phases[1].m_name = name;
    }
}

TEST_F(PhaseViewTest, HoverLeavesOneHotLinkDrawnInTheHotColour) {
    CLinkLabelWnd& drainage = Phase().m_links[3];
    CLinkLabelWnd& barrier = Phase().m_links[4];
    // The two rows overlap by ten pixels; moving down from one to the other.
    MouseAt(QEvent::MouseMove, CPoint(267, 258));
    EXPECT_EQ(HotLinks(), std::vector<int>{3});
    // The view keeps the index of the hot link besides the flag in each link, and the two must
    // agree.
    EXPECT_EQ(Phase().m_hoveredLink, 3);
    EXPECT_TRUE(Shows(drainage, drainage.m_hotColour));
    // Row 277 belongs to both links, as link 3 ends at 282 and link 4 begins at 272. The lower
    // link takes the mouse there, and the upper one has to go cold although the point is still
    // within its rows.
    MouseAt(QEvent::MouseMove, CPoint(267, 277));
    EXPECT_EQ(HotLinks(), std::vector<int>{4});
    EXPECT_EQ(Phase().m_hoveredLink, 4);
    EXPECT_FALSE(Shows(drainage, drainage.m_hotColour)) << "drawn again in its normal colour";
    EXPECT_TRUE(Shows(barrier, barrier.m_hotColour));

    // Over the pictures (their disabled frames) and over the bare panel every link goes cold.
    for (CPoint away : {CPoint(30, 200), CPoint(270, 388)}) {
        // Makes a link hot again for each of the two points. Otherwise the second would be tried
        // with nothing left to clear.
        MouseAt(QEvent::MouseMove, LinkCentre(6));
        ASSERT_EQ(HotLinks(), std::vector<int>{6});
        MouseAt(QEvent::MouseMove, away);
        EXPECT_TRUE(HotLinks().empty()) << away.x << "," << away.y;
        // -1 stands for no link.
        EXPECT_EQ(Phase().m_hoveredLink, -1);
    }
}

// The mouse goes to the dialog and comes back elsewhere: no move over the panel tells the link,
// so the dialog's end clears it.
TEST_F(PhaseViewTest, LinkIsNoLongerHotOnceItsDialogHasClosed) {
    // Ends the dialog without an accepted edit, so that the link has to go cold after a cancelled
    // dialog too.
    m_result = IDCANCEL;
    MouseAt(QEvent::MouseMove, LinkCentre(2));
    ASSERT_EQ(HotLinks(), std::vector<int>{2});
    // Sends a press and a release but no move, so nothing except the end of the dialog can clear
    // the link.
    Click(2);
    ASSERT_EQ(m_calls.size(), 1u);
    EXPECT_EQ(HotLinks(), std::vector<int>{});
    EXPECT_FALSE(Shows(Phase().m_links[2], Phase().m_links[2].m_hotColour));
}

TEST_F(PhaseViewTest, F1OpensHelpContext2000) {
    ResetHelpRequests();
    // The keys go once to the panel and once to a link, as either can have the focus. Both presses
    // must ask for help, which makes the count 2.
    for (QWidget* on : {WindowClientWidget(Phase().m_hWnd), WindowClientWidget(Phase().m_links[7].m_hWnd)}) {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_F1, Qt::NoModifier);
        QApplication::sendEvent(on, &press);
    }
    EXPECT_EQ(LastHelpRequest().context, 2000u);
    EXPECT_EQ(LastHelpRequest().command, HELP_CONTEXT);
    EXPECT_EQ(LastHelpRequest().count, 2);
    HELPINFO menu;
    menu.iContextType = HELPINFO_MENUITEM;
    // TRUE tells the sender that the message has been dealt with, although no help is opened and
    // the count stays at 2.
    EXPECT_EQ(Phase().SendMessage(WM_HELP, 0, reinterpret_cast<LPARAM>(&menu)), TRUE);
    EXPECT_EQ(LastHelpRequest().count, 2) << "a menu item's help request is ignored";
}

TEST_F(PhaseViewTest, PanelShowsThePicturesOnTheScrollBarColour) {
    // Has the whole panel drawn afresh, background included, so the picture holds nothing left
    // over from earlier.
    Phase().Invalidate(TRUE);
    Phase().UpdateWindow();
    const QImage panel = WindowSurfaceOf(Phase().m_hWnd)->Image();
    // Each picture lies at its natural size in its rectangle.
    const unsigned ids[] = {139, 137, 138};
    // The order of the ids is the order of m_pictureRects, so the two lists must stay in step.
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(ids[i]);
        CBitmap picture;
        ASSERT_TRUE(picture.LoadBitmap(ids[i]));
        const CRect& r = Phase().m_pictureRects[i];
        // Equal sizes mean that nothing is scaled, which is what allows single pixels to be
        // compared below.
        ASSERT_EQ(picture.GetSize(), r.Size());
        // The pixels lie row by row, so the point (3, 3) of a picture 100 wide is at index 303.
        // The mask leaves the alpha byte out of the comparison.
        const auto& px = *picture.Pixels();
        for (const CPoint p :
             {CPoint(3, 3), CPoint(r.Width() / 3, r.Height() / 4), CPoint(r.Width() - 4, r.Height() - 4)})
            EXPECT_EQ(panel.pixel(r.left + p.x, r.top + p.y) & 0xFFFFFF,
                      px.pixels[static_cast<size_t>(p.y * px.width + p.x)] & 0xFFFFFF)
                << p.x << "," << p.y;
    }
    // Between the frames the panel has the scroll-bar colour.
    const COLORREF bar = GetSysColor(COLOR_SCROLLBAR);
    // A point of the bare panel, the same one the hover test uses to make the links go cold.
    EXPECT_EQ(panel.pixel(270, 388) & 0xFFFFFF, qRgb(GetRValue(bar), GetGValue(bar), GetBValue(bar)) & 0xFFFFFF);
}

// A picture of the main window with the phase view in English, for a person to look at.
class PhaseScreenshot : public ProgramFolderFixture {
protected:
    // Starts the program from the built demo model and not from the start model of the other
    // tests, so this fixture does its own start-up and shutdown.
    void SetUp() override {
        ProgramFolderFixture::SetUp();
        StorePreferredLanguage("English");
        const std::filesystem::path built = std::filesystem::path(KELMORA_BINARY_DIR) / "demo.kmr";
        ASSERT_TRUE(std::filesystem::exists(built));
        // The copy has to be in the work folder before InitInstance. The program works on the
        // copy, and the built file stays as it was.
        std::filesystem::copy_file(built, std::filesystem::path(WorkFolder()) / "demo.kmr");
        ModalScript quiet;
        ASSERT_TRUE(theApp.InitInstance()) << quiet.Report();
        theApp.MainFrame()->m_hWnd->showNormal();
        // A fixed size, so that pictures from different runs can be laid side by side.
        theApp.MainFrame()->m_hWnd->resize(1240, 800);
        Settle();
    }
    void TearDown() override {
        // The windows go before the base class clears up the folder they were started from.
        theApp.DestroyWindows();
        ProgramFolderFixture::TearDown();
    }
};

TEST_F(PhaseScreenshot, MainWindowWithThePhaseView) {
    const std::string folder = std::string(KELMORA_BINARY_DIR) + "/screenshots";
    std::filesystem::create_directories(folder);
    MouseAt(QEvent::MouseMove, LinkCentre(2));  // one link lit
    // Stops before a picture is saved that would not show the lit link.
    ASSERT_EQ(Phase().m_hoveredLink, 2);
    Settle();
    ASSERT_TRUE(SaveWindowImage(*theApp.MainFrame(), folder + "/phase-view-main-window.png"));
    ASSERT_TRUE(SaveWindowImage(Phase(), folder + "/phase-view.png"));
    // Read back from the disk, so the check covers the saved file and not just the window.
    const QImage img(QString::fromStdString(folder + "/phase-view.png"));
    ASSERT_FALSE(img.isNull());
    // Every fifth pixel of every fifth row is enough: an image of 500 by 600 gives 100 * 120 =
    // 12000 samples. A panel that drew only its background and the links' text would stay far
    // below the variety of a picture.
    std::set<QRgb> colours;
    for (int y = 0; y < img.height(); y += 5)
        for (int x = 0; x < img.width(); x += 5) colours.insert(img.pixel(x, y));
    EXPECT_GT(colours.size(), 50u) << "pictures, not a plain panel";
}

}  // namespace
