/*
 * Checks that an edit control taken over by a C++ object in its dialog handles its own messages.
 * DDX_Control ties the template's edit to a BoxEdit, whose message map then sees keys, focus
 * changes, its reflected change notification and the command of its child button. Each handler
 * appends to one log. A modal script queued before DoModal moves the focus, types and clicks, and
 * the test compares the log with the exact order of events.
 */
#include <gtest/gtest.h>
#include <QAbstractButton>
#include <QLineEdit>

#include "platform/Controls.h"
#include "platform/DataExchange.h"
#include "platform/Dialog.h"
#include "platform/DialogTemplate.h"
#include "tests/platform/QtTestApp.h"
#include "tests/support/gui/ModalScript.h"

namespace {

// An edit subclassed by its dialog, as the distribution box is: its own key, focus and
// reflected handlers, and a child button that exists while it has the focus.
class BoxEdit : public CEdit {
    DECLARE_MESSAGE_MAP()
public:
    std::vector<std::string> m_log;
    CButton m_button;
    void OnKeyUp(UINT key, UINT, UINT) {
        // Lets the edit do its own key handling before the text is read for the log.
        Default();
        CString text;
        GetWindowText(text);
        m_log.push_back("keyup " + std::to_string(key) + " " + text.str());
    }
    void OnSetFocus(CWnd* old) {
        CEdit::OnSetFocus(old);
        // Focus coming back from the button: the button still exists, so creating it again would
        // make a second one over the first.
        if (old == &m_button) return;
        m_button.Create("...", WS_CHILD | WS_VISIBLE, CRect(60, 0, 80, 18), this, 10060);
        m_log.push_back("button");
    }
    void OnKillFocus(CWnd* next) {
        CEdit::OnKillFocus(next);
        // The button is taking the focus. Destroying it now would remove it in the middle of the
        // click that gave it the focus, and its command would not arrive.
        if (next == &m_button) return;
        m_button.DestroyWindow();
        m_log.push_back("no button");
    }
    void OnChange() { m_log.push_back("change"); }
    void OnDots() { m_log.push_back("dots"); }
};

BEGIN_MESSAGE_MAP(BoxEdit, CEdit)
    ON_WM_KEYUP()
    ON_WM_SETFOCUS()
    ON_WM_KILLFOCUS()
    ON_CONTROL_REFLECT(EN_CHANGE, &BoxEdit::OnChange)
    ON_COMMAND(10060, &BoxEdit::OnDots)
END_MESSAGE_MAP()

constexpr UINT kBoxDialog = 9010;
const DialogTemplateRegistration kBoxTemplate{{kBoxDialog,
                                               "Box",
                                               150,
                                               60,
                                               0,
                                               {
                                                   dlg::Edit(1279, 7, 7, 100, 12),
                                                   dlg::Edit(1280, 7, 25, 100, 12),
                                                   dlg::Button(IDOK, "OK", 90, 42, 50, 14),
                                               }}};

class BoxDlg : public CDialog {
    DECLARE_MESSAGE_MAP()
public:
    BoxDlg() : CDialog(kBoxDialog) {}
    BoxEdit m_box;
    int m_parentChanges = 0;
    // From here on the messages of edit 1279 pass through the message map of m_box.
    void DoDataExchange(CDataExchange* pDX) override { DDX_Control(pDX, 1279, m_box); }
    // Expected to stay uncalled: the edit reflects EN_CHANGE to itself, and that handler uses the
    // notification up.
    void OnBoxChange() { ++m_parentChanges; }
};

BEGIN_MESSAGE_MAP(BoxDlg, CDialog)
    ON_EN_CHANGE(1279, &BoxDlg::OnBoxChange)
END_MESSAGE_MAP()

TEST(SubclassTest, SubclassedEditHandlesItsOwnMessages) {
    ModalScript script;
    BoxDlg dlg;
    script.Dialog(kBoxDialog)
        .Focus(1280)
        .Type(1279, "tr")
        .Do([&](CDialog&) {
            ASSERT_NE(dlg.m_box.m_button.m_hWnd, nullptr);
            EXPECT_EQ(dlg.m_box.m_button.m_hWnd->parentWidget(), dlg.m_box.m_hWnd) << "a child of the edit";
            // Moves the focus as a mouse click would, so OnKillFocus runs with the button as the
            // next window.
            dlg.m_box.m_button.m_hWnd->setFocus(Qt::MouseFocusReason);
            EXPECT_NE(dlg.m_box.m_button.m_hWnd, nullptr) << "focus to its own button keeps it";
            // The button's parent is the edit, so its command goes to BoxEdit::OnDots, not to the
            // dialog.
            static_cast<QAbstractButton*>(dlg.m_box.m_button.m_hWnd)->click();
        })
        .Focus(1280)
        .Ok();
    EXPECT_EQ(dlg.DoModal(), IDOK);
    EXPECT_TRUE(script.Finished()) << script.Report();
    // The dialog starts with the focus in the box; leaving it for its own button keeps the button.
    std::vector<std::string> expected{"button",     "no button", "button",      "change",
                                      "keyup 84 t", "change",    "keyup 82 tr", "dots"};
    // The keyup numbers are key codes, 84 for T and 82 for R, whatever the case of the letter. No
    // "no button" follows "dots", because the last focus change leaves from the button, not from
    // the edit.
    EXPECT_EQ(dlg.m_box.m_log, expected);
    EXPECT_EQ(dlg.m_parentChanges, 0) << "a reflected notification stays with the control";
}

}  // namespace
