// What the windows' frames offer: the program's icon on the print frame too, a close box and
// nothing else on dialogs and message boxes, and window menus of the child frames that hold only
// what the frames do.
#include <QApplication>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include "app/KelmoraApp.h"
#include "app/MainFrame.h"
#include "app/PhaseFrame.h"
#include "app/PlanFrame.h"
#include "app/PrintFrame.h"
#include "platform/Dialog.h"
#include "resources/CommandIds.h"
#include "resources/Resources.h"
#include "tests/support/app/ShellFixture.h"
#include "tests/support/gui/ModalScript.h"

namespace {

// Each test gets a freshly started program from StartedProgram and drives it by sending WM_COMMAND
// to the main frame or by reading frame pointers of theApp.
class WindowChromeTest : public StartedProgram {};

// CustomizeWindowHint is required because only with it does Qt take the title bar hints literally
// instead of adding its default buttons. A single minimise, maximise or help hint is enough to
// return false.
bool OnlyACloseBox(Qt::WindowFlags f) {
    const Qt::WindowFlags extras =
        Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint | Qt::WindowContextHelpButtonHint;
    return (f & Qt::CustomizeWindowHint) && (f & Qt::WindowCloseButtonHint) && (f & Qt::WindowTitleHint) &&
           !(f & extras);
}

TEST_F(WindowChromeTest, PrintFrameCarriesTheProgramsIcon) {
    // Copies of one QIcon share a cache key, so equal keys mean the same icon, not just a similar
    // one.
    const qint64 icon = theApp.m_pPlanFrame->m_hWnd->windowIcon().cacheKey();
    qint64 printIcon = 0;
    ModalScript script;
    script.Expect(ModalKind::PrintPreview, [&](ModalRequest&) {
        // The frame is read while the preview is up. A failed ASSERT leaves only this lambda, and
        // printIcon then stays 0.
        ASSERT_NE(theApp.m_pPrintFrame, nullptr);
        printIcon = theApp.m_pPrintFrame->m_hWnd->windowIcon().cacheKey();
    });
    theApp.MainFrame()->SendMessage(WM_COMMAND, ID_PRINT_MODEL, 0);
    SettleEvents();
    EXPECT_TRUE(script.Finished()) << script.Report();
    // Two null icons would also have equal keys, so the comparison below needs this check.
    EXPECT_FALSE(theApp.m_pPlanFrame->m_hWnd->windowIcon().isNull());
    EXPECT_EQ(printIcon, icon);
}

TEST_F(WindowChromeTest, DialogsAndMessageBoxesHaveOnlyACloseBox) {
    {
        Qt::WindowFlags flags;
        ModalScript script;
        // The flags are copied while the dialog is open, when its window is sure to exist.
        script.Dialog(IDD_ABOUTBOX).Do([&](CDialog& d) { flags = d.m_hWnd->windowFlags(); }).Ok();
        theApp.MainFrame()->SendMessage(WM_COMMAND, ID_APP_ABOUT, 0);  // About
        EXPECT_TRUE(script.Finished()) << script.Report();
        EXPECT_TRUE(OnlyACloseBox(flags)) << std::hex << flags.toInt();
    }
    // File Open says so in a real message box, answered as soon as it is up.
    Qt::WindowFlags boxFlags;
    bool seen = false;
    QTimer poll;
    poll.setInterval(10);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        // The cast gives null both when nothing modal is up and when it is something else; the
        // next tick, 10 ms later, tries again.
        if (!box) return;
        poll.stop();
        seen = true;
        boxFlags = box->windowFlags();
        box->button(QMessageBox::Ok)->click();
    });
    // The timer must run before the command is sent: SendMessage returns only after the box
    // closes, and the ticks arrive in the box's own event loop.
    poll.start();
    theApp.MainFrame()->SendMessage(WM_COMMAND, ID_FILE_OPEN, 0);
    ASSERT_TRUE(seen);
    EXPECT_TRUE(OnlyACloseBox(boxFlags)) << std::hex << boxFlags.toInt();
}

TEST_F(WindowChromeTest, ChildFramesOfferOnlyWhatTheyDo) {
    for (CMDIChildWnd* frame :
         {static_cast<CMDIChildWnd*>(theApp.m_pPlanFrame), static_cast<CMDIChildWnd*>(theApp.m_pPhaseFrame)}) {
        std::vector<std::string> items;
        for (QAction* a : frame->SubWindow()->systemMenu()->actions())
            if (!a->isSeparator()) items.push_back(a->text().toStdString());
        EXPECT_EQ(items, std::vector<std::string>{"&Close"}) << "no minimise or maximise box, no Stay on Top";
    }
}

}  // namespace
