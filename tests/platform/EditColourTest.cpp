// Edits ask for their colours before they paint, the edit itself first, then its parent; and a
// modal dialog that closes gives the activation back to the window that had it.
#include <gtest/gtest.h>
#include <QApplication>
#include <QLineEdit>

#include "base/DC.h"
#include "platform/Controls.h"
#include "platform/DataExchange.h"
#include "platform/Dialog.h"
#include "platform/DialogTemplate.h"
#include "tests/platform/QtTestApp.h"
#include "tests/support/gui/ModalScript.h"

namespace {

// ColourDlg and the plain dialog it opens share this one template, so both script entries of the
// focus test name the same id.
constexpr UINT kColourDialog = 9020;
const DialogTemplateRegistration kColourTemplate{{kColourDialog,
                                                  "Colours",
                                                  150,
                                                  70,
                                                  0,
                                                  {
                                                      dlg::Edit(1001, 7, 7, 100, 12),
                                                      dlg::Edit(1002, 7, 25, 100, 12),
                                                      dlg::Button(1003, "Open", 7, 45, 50, 14),
                                                      dlg::Button(IDOK, "OK", 90, 45, 50, 14),
                                                  }}};

// The handlers return only the raw brush handle, which is used after they have returned. The
// brushes therefore live at namespace scope; a local CBrush would take its handle with it.
CBrush g_blue(RGB(0, 0, 255));
CBrush g_green(RGB(0, 128, 0));

// Colours itself while m_marked is set, and notes which message asked.
class MarkedEdit : public CEdit {
public:
    bool m_marked = true;
    std::vector<UINT> m_asked;
    // Returning TRUE with *pResult filled answers the question here and the parent is not asked.
    // Otherwise the base class decides, which is how control 1001 gets the standard colours once
    // m_marked is off.
    BOOL OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override {
        // Noted before the m_marked check, so a question that is left uncoloured is still
        // recorded.
        if (message == WM_CTLCOLOREDIT || message == WM_CTLCOLORSTATIC) m_asked.push_back(message);
        if (message == WM_CTLCOLOREDIT && m_marked) {
            // The text colour is set on the device context, while the background travels back as
            // the brush in *pResult.
            reinterpret_cast<CDC*>(wParam)->SetTextColor(RGB(255, 255, 0));
            *pResult = reinterpret_cast<LRESULT>(static_cast<HBRUSH>(g_blue));
            return TRUE;
        }
        return CEdit::OnChildNotify(message, wParam, lParam, pResult);
    }
};

class ColourDlg : public CDialog {
    DECLARE_MESSAGE_MAP()
public:
    ColourDlg() : CDialog(kColourDialog) {}
    MarkedEdit m_marked;
    // Binds m_marked to control 1001, so its OnChildNotify sees that edit's messages. The member
    // has no window before DoModal, which is why the test reads its handle inside the script step.
    void DoDataExchange(CDataExchange* pDX) override { DDX_Control(pDX, 1001, m_marked); }
    // The dialog colours its other edit green.
    LRESULT OnCtlColorEdit(WPARAM, LPARAM lParam) {
        // Zero means no brush. An unmarked 1001 also ends up here and must not turn green.
        if (reinterpret_cast<HWND>(lParam) != GetDlgItem(1002)->m_hWnd) return 0;
        return reinterpret_cast<LRESULT>(static_cast<HBRUSH>(g_green));
    }
    void OnOpen() {
        // A plain CDialog has none of the colour handlers. DoModal returns only after this inner
        // dialog has closed, so the click that led here is held up until then.
        CDialog inner(kColourDialog);
        inner.DoModal();
    }
};

BEGIN_MESSAGE_MAP(ColourDlg, CDialog)
    ON_MESSAGE(WM_CTLCOLOREDIT, &ColourDlg::OnCtlColorEdit)
    ON_BN_CLICKED(1003, &ColourDlg::OnOpen)
END_MESSAGE_MAP()

QColor Base(QWidget* w) {
    // Rendering the widget forces a paint, and with it the colour question; the palette read
    // afterwards holds the answer.
    w->grab();
    return w->palette().color(QPalette::Base);
}

TEST(EditColourTest, AnEditTakesTheColoursItsOwnHandlerOrItsParentGives) {
    TestApp();
    ModalScript script;
    ColourDlg dlg;
    const QColor standard = QApplication::palette().color(QPalette::Base);
    // The steps are only queued here and run inside DoModal below.
    script.Dialog(kColourDialog)
        .Do([&](CDialog& d) {
            QWidget* marked = dlg.m_marked.m_hWnd;
            EXPECT_EQ(Base(marked), QColor(0, 0, 255));
            EXPECT_EQ(marked->palette().color(QPalette::Text), QColor(255, 255, 0));
            EXPECT_EQ(Base(d.GetDlgItem(1002)->m_hWnd), QColor(0, 128, 0)) << "from the parent";
            dlg.m_marked.m_marked = false;
            EXPECT_EQ(Base(marked), standard) << "back to the system colours";
            dlg.m_marked.m_marked = true;
            dlg.m_marked.EnableWindow(FALSE);
            // Drops the earlier WM_CTLCOLOREDIT entries, so what is checked below comes from the
            // grab that follows.
            dlg.m_marked.m_asked.clear();
            // m_marked is set again, yet the disabled system colour is expected, because
            // MarkedEdit colours only for WM_CTLCOLOREDIT.
            EXPECT_EQ(Base(marked), QApplication::palette().color(QPalette::Disabled, QPalette::Base));
            ASSERT_FALSE(dlg.m_marked.m_asked.empty());
            EXPECT_EQ(dlg.m_marked.m_asked.back(), WM_CTLCOLORSTATIC) << "a disabled edit asks as a static";
        })
        .Ok();
    EXPECT_EQ(dlg.DoModal(), IDOK);
    EXPECT_TRUE(script.Finished()) << script.Report();
}

TEST(EditColourTest, AClosedModalDialogGivesTheFocusBack) {
    TestApp();
    ModalScript script;
    ColourDlg dlg;
    script.Dialog(kColourDialog)
        .Focus(1002)
        .Do([](CDialog& d) {
            // A control's handler opens the next dialog, as a "..." button does.
            d.SendMessage(WM_COMMAND, MAKEWPARAM(1003, BN_CLICKED), 0);
            EXPECT_EQ(QApplication::activeWindow(), d.m_hWnd);
            EXPECT_EQ(QApplication::focusWidget(), d.GetDlgItem(1002)->m_hWnd);
        })
        .Ok();
    // Meant for the inner dialog, which opens while the first entry's step is still running, so it
    // has to be queued before DoModal.
    script.Dialog(kColourDialog).Do([](CDialog& d) { EXPECT_EQ(QApplication::activeWindow(), d.m_hWnd); }).Ok();
    EXPECT_EQ(dlg.DoModal(), IDOK);
    EXPECT_TRUE(script.Finished()) << script.Report();
}

}  // namespace
