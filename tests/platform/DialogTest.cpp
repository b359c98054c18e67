/*
 * Runs dialogs built from registered templates through a scripted user and checks data exchange,
 * notifications, modal results and the template registry. A test fills a ModalScript first,
 * because DoModal blocks until the dialog ends and the steps are played inside that call. Results
 * are read afterwards from the dialog object, which outlives its window, and from the script,
 * whose Finished tells whether the expected interactions took place. SampleDlg serves most tests,
 * while OuterDlg and RunDlg add nesting, posted messages, help and exceptions.
 */
#include <gtest/gtest.h>
#include <QApplication>

#include "base/Exception.h"
#include "platform/Controls.h"
#include "platform/DataExchange.h"
#include "platform/Dialog.h"
#include "platform/DialogTemplate.h"
#include "platform/MessageBox.h"
#include "platform/WinApp.h"
#include "tests/platform/QtTestApp.h"
#include "tests/support/gui/ModalScript.h"
#include "tests/support/gui/Screenshot.h"

#include <QFileInfo>
#include <QImage>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <algorithm>
#include <cstdio>
#include <stdexcept>

namespace {

constexpr UINT kSampleDialog = 9001;

// Registered during static initialisation, so the template exists before a test constructs the
// dialog. WS_GROUP starts a radio group: 1007 and 1008 belong together, and the flag on 1009
// starts another group. The list has LBS_SORT, so its row numbers follow the sorted order and not
// the order of insertion.
const DialogTemplateRegistration kSampleTemplate{
    {kSampleDialog,
     "Sample",
     220,
     160,
     0,
     {
         dlg::Static(1001, "Name", 7, 7, 40, 8),
         dlg::Edit(1002, 50, 5, 80, 12),
         dlg::Static(1003, "Count", 7, 22, 40, 8),
         dlg::Edit(1004, 50, 20, 80, 12),
         dlg::Check(1005, "Enabled", 7, 36, 60, 10),
         dlg::Group(1006, "Kind", 7, 48, 100, 40),
         dlg::Radio(1007, "One", 12, 58, 40, 10, WS_GROUP | WS_TABSTOP),
         dlg::Radio(1008, "Two", 12, 70, 40, 10),
         dlg::Radio(1009, "Other group", 60, 58, 40, 10, WS_GROUP),
         dlg::List(1010, 110, 36, 100, 50, WS_TABSTOP | LBS_NOTIFY | LBS_SORT),
         dlg::Combo(1011, 7, 92, 100, 60),
         dlg::Edit(1012, 110, 92, 100, 30, WS_TABSTOP | ES_MULTILINE | ES_WANTRETURN | WS_VSCROLL),
         dlg::Tabs(1013, 7, 125, 200, 14),
         dlg::Button(IDOK, "OK", 110, 142, 50, 14, WS_TABSTOP | BS_DEFPUSHBUTTON),
         dlg::Button(IDCANCEL, "Cancel", 165, 142, 50, 14),
         dlg::Hidden(dlg::Button(1014, "Next", 7, 142, 50, 14)),
     }}};

// The initial member values are what the first exchange writes into the controls, and the tests
// compare against them. The handlers only append to m_events, so that vector gives the exact order
// of notifications.
class SampleDlg : public CDialog {
    DECLARE_MESSAGE_MAP()
public:
    SampleDlg() : CDialog(kSampleDialog) {}
    CString m_name = "first";
    int m_count = 3;
    double m_factor = 0;
    int m_enabled = 1;
    // Zero-based position inside the radio group that starts at 1007: 0 is 1007, 1 is 1008, and -1
    // means that none is checked.
    int m_kind = 1;
    CListBox m_list;
    std::vector<std::string> m_events;

    // The same function serves both directions, controls to members and members to controls, as
    // pDX decides. m_list is attached here, so it has no window before the first exchange.
    void DoDataExchange(CDataExchange* pDX) override {
        CDialog::DoDataExchange(pDX);
        DDX_Control(pDX, 1010, m_list);
        DDX_Text(pDX, 1002, m_name);
        DDX_Text(pDX, 1004, m_count);
        // The range check must directly follow the exchange of the same field, because on failure
        // the focus goes back to the control exchanged last.
        DDV_MinMaxInt(pDX, m_count, 0, 100);
        DDX_Check(pDX, 1005, m_enabled);
        DDX_Radio(pDX, 1007, m_kind);
    }
    BOOL OnInitDialog() override {
        // The base call runs the first exchange, which attaches m_list. Without it the AddString
        // calls below would have no list window to work on.
        CDialog::OnInitDialog();
        m_list.AddString("beta");
        m_list.AddString("Alpha");
        m_list.AddString("gamma");
        // Row 1 is "beta": the list sorts without regard to case into Alpha, beta, gamma, although
        // "beta" was added first.
        m_list.SetCurSel(1);
        CheckDlgButton(1005, 1);
        auto* tabs = static_cast<CTabCtrl*>(GetDlgItem(1013));
        tabs->InsertItem(0, "A");
        tabs->InsertItem(1, "B");
        // Edit 1012 has no entry in the message map, so this change leaves no trace in m_events.
        SetDlgItemText(1012, "x");
        return TRUE;
    }
    void OnNameChange() { m_events.push_back("EN_CHANGE"); }
    void OnEnabledClicked() { m_events.push_back("BN_CLICKED"); }
    void OnListChange() { m_events.push_back("LBN_SELCHANGE"); }
    void OnTab(NMHDR*, LRESULT*) { m_events.push_back("TCN_SELCHANGE"); }
    void OnCombo() { m_events.push_back("CBN_SELCHANGE"); }
    void OnRadio(UINT id) { m_events.push_back("radio " + std::to_string(id)); }
    void OnCancel() override {
        // Recorded before the base call, which ends the dialog. The entry shows that the virtual
        // function was reached and not bypassed.
        m_events.push_back("OnCancel");
        CDialog::OnCancel();
    }
};

// Only controls listed here produce entries in m_events. The range entry sends clicks on 1007 to
// 1009 to one handler, which receives the id of the clicked button.
BEGIN_MESSAGE_MAP(SampleDlg, CDialog)
    ON_EN_CHANGE(1002, &SampleDlg::OnNameChange)
    ON_BN_CLICKED(1005, &SampleDlg::OnEnabledClicked)
    ON_LBN_SELCHANGE(1010, &SampleDlg::OnListChange)
    ON_NOTIFY(TCN_SELCHANGE, 1013, &SampleDlg::OnTab)
    ON_CBN_SELCHANGE(1011, &SampleDlg::OnCombo)
    ON_CONTROL_RANGE(BN_CLICKED, 1007, 1009, &SampleDlg::OnRadio)
END_MESSAGE_MAP()

TEST(DialogTest, DataExchangeRoundTrip) {
    // The script is created and filled before DoModal. The steps run while the dialog is open, so
    // the first lambda sees the controls just after initialisation.
    ModalScript script;
    SampleDlg dlg;
    script.Dialog(kSampleDialog)
        .Do([](CDialog& d) {
            CString text;
            d.GetDlgItemText(1002, text);
            EXPECT_EQ(text, "first");
            d.GetDlgItemText(1004, text);
            EXPECT_EQ(text, "3");
            // m_kind starts as 1, which is the second button of the group, so 1008 is checked and
            // 1007 is not.
            EXPECT_EQ(d.IsDlgButtonChecked(1007), 0u);
            EXPECT_EQ(d.IsDlgButtonChecked(1008), 1u);
        })
        .SetText(1002, "second")
        .SetText(1004, "42")
        .Click(1005)
        .Click(1007)
        .Ok();
    EXPECT_EQ(dlg.DoModal(), IDOK);
    EXPECT_TRUE(script.Finished()) << script.Report();
    // Members change only because OK runs the exchange back. The check box started at 1 and one
    // click made it 0, and the click on 1007 turned m_kind from 1 into 0.
    EXPECT_EQ(dlg.m_name, "second");
    EXPECT_EQ(dlg.m_count, 42);
    EXPECT_EQ(dlg.m_enabled, 0);
    EXPECT_EQ(dlg.m_kind, 0);
}

TEST(DialogTest, TextThatIsNoNumberKeepsTheDialogOpen) {
    struct Case {
        const char* typed;
        const char* message;
    };
    // The first three texts fail the conversion to an integer. "500" converts but lies outside 0
    // to 100, so it gets the message of the range check instead.
    const Case cases[] = {
        {"12x", kDdxEnterInteger},
        {"", kDdxEnterInteger},
        {"4.5", kDdxEnterInteger},
        {"500", "Please enter an integer between 0 and 100."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        ModalScript script;
        SampleDlg dlg;
        // The first OK fails in the exchange and must leave the dialog open with the focus in the
        // faulty field. The second one succeeds with " 7 ", which shows that blanks around a
        // number are accepted.
        script.Dialog(kSampleDialog)
            .SetText(1002, "changed")
            .SetText(1004, c.typed)
            .Ok()
            .Do([](CDialog& d) {
                EXPECT_FALSE(d.IsEnded());
                EXPECT_EQ(CWnd::GetFocus(), d.GetDlgItem(1004));
            })
            .SetText(1004, " 7 ")
            .Ok();
        // Queued after the dialog but used up during its first OK step, since the message box
        // opens inside that step. The exact text and the icon are both part of the expectation.
        script.MessageBoxExactly(c.message).Type(MB_ICONEXCLAMATION);
        EXPECT_EQ(dlg.DoModal(), IDOK);
        EXPECT_TRUE(script.Finished()) << script.Report();
        EXPECT_EQ(dlg.m_count, 7);
        EXPECT_EQ(dlg.m_name, "changed");
    }
}

// Separates changes made by code from changes made by the user. Edit fields are the exception,
// because EN_CHANGE comes for text set by code as well.
TEST(DialogTest, NotificationsComeFromUserActionsOnly) {
    ModalScript script;
    SampleDlg dlg;
    std::vector<std::string> afterInit;
    // The first step copies the events seen so far, before another step can add to them. This
    // isolates what initialisation alone has caused.
    script.Dialog(kSampleDialog)
        .Do([&](CDialog&) { afterInit = dlg.m_events; })
        .Do([](CDialog& d) {
            // Programmatic changes: none of them notifies.
            static_cast<CListBox*>(d.GetDlgItem(1010))->SetCurSel(2);
            // The combo box starts empty, so it needs an entry here before the later Select of row
            // 0 has something to choose.
            static_cast<CComboBox*>(d.GetDlgItem(1011))->AddString("c");
            static_cast<CComboBox*>(d.GetDlgItem(1011))->SetCurSel(0);
            // Moves the tab away from 0, so that the later Select of tab 0 is a real change. The
            // list is moved to row 2 for the same effect.
            static_cast<CTabCtrl*>(d.GetDlgItem(1013))->SetCurSel(1);
            d.CheckDlgButton(1005, 0);
            d.CheckRadioButton(1007, 1008, 1007);
        })
        .Click(1005)
        .Select(1010, 0)
        .Select(1011, 0)
        .Select(1013, 0)
        .Click(1009)
        .SetText(1002, "typed")
        .Cancel();
    EXPECT_EQ(dlg.DoModal(), IDCANCEL);
    EXPECT_TRUE(script.Finished()) << script.Report();
    // The exchange in OnInitDialog set the name: EN_CHANGE comes for that too.
    EXPECT_EQ(afterInit, (std::vector<std::string>{"EN_CHANGE"}));
    // The first entry stems from initialisation and the rest match the user steps one by one. If
    // the calls in the second Do step notified, extra entries would stand between the first
    // EN_CHANGE and BN_CLICKED.
    EXPECT_EQ(dlg.m_events, (std::vector<std::string>{"EN_CHANGE", "BN_CLICKED", "LBN_SELCHANGE", "CBN_SELCHANGE",
                                                      "TCN_SELCHANGE", "radio 1009", "EN_CHANGE", "OnCancel"}));
}

TEST(DialogTest, RadioButtonsFollowTheTemplateGroups) {
    ModalScript script;
    SampleDlg dlg;
    // With -1 the first exchange checks no button of the group, where the default of 1 would check
    // 1008.
    dlg.m_kind = -1;
    script.Dialog(kSampleDialog)
        .Do([](CDialog& d) {
            EXPECT_EQ(d.IsDlgButtonChecked(1007), 0u);
            EXPECT_EQ(d.IsDlgButtonChecked(1008), 0u);
        })
        .Click(1009)
        .Click(1008)
        .Click(1008)
        .Do([](CDialog& d) {
            EXPECT_EQ(d.IsDlgButtonChecked(1009), 1u) << "another group";
            EXPECT_EQ(d.IsDlgButtonChecked(1008), 1u) << "a second click keeps the check";
        })
        .Click(1007)
        .Do([](CDialog& d) { EXPECT_EQ(d.IsDlgButtonChecked(1008), 0u); })
        .Ok();
    EXPECT_EQ(dlg.DoModal(), IDOK);
    EXPECT_TRUE(script.Finished()) << script.Report();
    // The exchange looks only at the group that starts at 1007. Button 1009 is still checked at
    // this point but does not count, so the result is position 0.
    EXPECT_EQ(dlg.m_kind, 0);
}

TEST(DialogTest, EveryWayOfCancellingReachesOnCancel) {
    struct Case {
        const char* name;
        // Appends the cancelling steps to a dialog script that already holds the typing step, so
        // the cases differ only in how they cancel.
        std::function<void(ModalScript::DialogSteps&)> cancel;
    };
    // Escape is pressed with the focus in an edit field, so the key must get past that control to
    // reach the dialog.
    const Case cases[] = {
        {"Escape", [](ModalScript::DialogSteps& s) { s.Focus(1002).Escape(); }},
        {"close box", [](ModalScript::DialogSteps& s) { s.Close(); }},
        {"Cancel button", [](ModalScript::DialogSteps& s) { s.Cancel(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ModalScript script;
        SampleDlg dlg;
        c.cancel(script.Dialog(kSampleDialog).SetText(1002, "dropped"));
        EXPECT_EQ(dlg.DoModal(), IDCANCEL);
        EXPECT_TRUE(script.Finished()) << script.Report();
        // OnCancel must be the last event, after the EN_CHANGE entries from initialisation and
        // typing.
        EXPECT_EQ(dlg.m_events.back(), "OnCancel");
        // Cancelling runs no exchange back to the members, so the typed "dropped" is lost and the
        // initial name stays.
        EXPECT_EQ(dlg.m_name, "first");
    }
}

TEST(DialogTest, DoModalReturnsTheEndDialogCode) {
    ModalScript script;
    SampleDlg dlg;
    // 102 is neither IDOK nor IDCANCEL, so the test can tell a passed-on code from a default
    // result.
    script.Dialog(kSampleDialog).Do([](CDialog& d) { d.EndDialog(102); });
    EXPECT_EQ(dlg.DoModal(), 102);
    EXPECT_TRUE(script.Finished()) << script.Report();
    // The dialog object is still alive here but its window is gone. A wrapper that kept its old
    // handle would point at a destroyed widget.
    EXPECT_EQ(dlg.m_hWnd, nullptr);
    EXPECT_EQ(dlg.m_list.m_hWnd, nullptr) << "controls are released with the dialog";
}

TEST(DialogTest, AnIdTakesOneTemplateAndASecondIsRefused) {
    constexpr UINT kTwice = 9099;
    RegisterDialogTemplate({kTwice, "First", 100, 40, 0, {dlg::Button(IDOK, "OK", 7, 20, 50, 14)}});
    // A silent overwrite would let two dialogs with the same id replace each other depending on
    // link order. The checks that follow show that the refused call left the first caption and its
    // single control in place.
    EXPECT_THROW(RegisterDialogTemplate({kTwice, "Second", 200, 80, 0, {}}), std::logic_error);
    const DialogTemplate* kept = FindDialogTemplate(kTwice);
    // ASSERT leaves the test on null, since the next lines dereference the pointer.
    ASSERT_NE(kept, nullptr);
    EXPECT_EQ(kept->caption, "First");
    EXPECT_EQ(kept->controls.size(), 1u);
    // A template registered at static initialisation is refused the same way.
    EXPECT_THROW(DialogTemplateRegistration({kSampleDialog, "Again", 50, 20, 0, {}}), std::logic_error);
    EXPECT_EQ(FindDialogTemplate(kSampleDialog)->caption, "Sample");

    // A snapshot taken while kTwice is registered. Comparing its size with the later list shows
    // that unregistering removes exactly one template.
    const std::vector<UINT> ids = RegisteredDialogTemplateIds();
    EXPECT_TRUE(std::is_sorted(ids.begin(), ids.end()));
    EXPECT_EQ(std::count(ids.begin(), ids.end(), kTwice), 1);
    // Besides being tested, this takes kTwice out of the registry again, so that the id is free
    // for a repeated run in the same process.
    UnregisterDialogTemplate(kTwice);
    EXPECT_EQ(FindDialogTemplate(kTwice), nullptr);
    const std::vector<UINT> after = RegisteredDialogTemplateIds();
    EXPECT_EQ(std::count(after.begin(), after.end(), kTwice), 0);
    EXPECT_EQ(after.size(), ids.size() - 1);
}

constexpr UINT kOuterDialog = 9002;
const DialogTemplateRegistration kOuterTemplate{{kOuterDialog,
                                                 "Outer",
                                                 120,
                                                 40,
                                                 0,
                                                 {
                                                     dlg::Button(1020, "More", 7, 20, 50, 14),
                                                     dlg::Button(IDOK, "OK", 63, 20, 50, 14),
                                                 }}};

// Opens a message box and then another dialog from inside a button handler. Both run their own
// modal loop while the handler of the outer dialog has not yet returned.
class OuterDlg : public CDialog {
    DECLARE_MESSAGE_MAP()
public:
    OuterDlg() : CDialog(kOuterDialog) {}
    INT_PTR m_innerResult = 0;
    QWidget* m_innerOwner = nullptr;
    void OnMore() {
        // Anything but IDYES returns before m_innerResult is touched, so a declined question keeps
        // the result of an earlier inner dialog.
        if (AfxMessageBox("Open more?", MB_YESNO | MB_ICONQUESTION) != IDYES) return;
        SampleDlg inner;
        m_innerResult = inner.DoModal();
    }
};

BEGIN_MESSAGE_MAP(OuterDlg, CDialog)
    ON_BN_CLICKED(1020, &OuterDlg::OnMore)
END_MESSAGE_MAP()

TEST(DialogTest, NestedInteractionsTakeTheScriptInNestingOrder) {
    ModalScript script;
    OuterDlg outer;
    QWidget* outerWindow = nullptr;
    // The first step stores the outer window for a later comparison. The two clicks on 1020 lead
    // to different ends: the first question is answered with yes and opens the inner dialog, the
    // second with no.
    script.Dialog(kOuterDialog).Do([&](CDialog& d) { outerWindow = d.m_hWnd; }).Click(1020).Click(1020).Ok();
    script.MessageBox("Open more?").Type(MB_YESNO | MB_ICONQUESTION).Answer(IDYES);
    // These steps are played while the first click of the outer dialog is still being handled. The
    // queue therefore lists interactions in the order they open, not the order they close.
    script.Dialog(kSampleDialog)
        .Do([&](CDialog& d) { EXPECT_EQ(d.m_hWnd->parentWidget(), outerWindow) << "owned by the open dialog"; })
        .Ok();
    script.MessageBox("Open more?").Answer(IDNO);
    EXPECT_EQ(outer.DoModal(), IDOK);
    EXPECT_TRUE(script.Finished()) << script.Report();
    EXPECT_EQ(outer.m_innerResult, IDOK);
    // The log holds one entry per opened window. The inner dialog stands between the two
    // questions, because the second click waits until the first handler has returned.
    EXPECT_EQ(script.Log(), (std::vector<std::string>{"dialog 9002", "message box: Open more?", "dialog 9001",
                                                      "message box: Open more?"}));
}

// Tests the script itself: mistakes must be recorded, and nothing may hang. The blocks give each
// script its own scope, so that one is destroyed before the next is created.
TEST(DialogTest, ScriptReportsUnexpectedAndMissingInteractions) {
    {
        ModalScript script;
        EXPECT_EQ(AfxMessageBox("Sure?", MB_YESNO), IDNO) << "an unexpected question is declined";
        EXPECT_FALSE(script.Finished());
        ASSERT_EQ(script.Errors().size(), 1u);
        EXPECT_NE(script.Errors()[0].find("Sure?"), std::string::npos);
    }
    {
        ModalScript script;
        script.Dialog(kOuterDialog).Ok();
        SampleDlg other;
        // The script expects 9002 but 9001 opens. The unexpected dialog is cancelled, which lets
        // DoModal return instead of waiting for input that will not come.
        EXPECT_EQ(other.DoModal(), IDCANCEL);
        EXPECT_FALSE(script.Finished()) << "wrong dialog, and the expected one never came";
    }
    {
        ModalScript script;
        SampleDlg dlg;
        // The steps end without closing the dialog. The script must then cancel it and report it
        // as still open, or DoModal would block the whole test run.
        script.Dialog(kSampleDialog).SetText(1002, "x");
        EXPECT_EQ(dlg.DoModal(), IDCANCEL);
        ASSERT_EQ(script.Errors().size(), 1u);
        EXPECT_NE(script.Errors()[0].find("still open"), std::string::npos);
    }
}

TEST(DialogTest, ListAndComboSearchesFollowWin32Order) {
    ModalScript script;
    SampleDlg dlg;
    script.Dialog(kSampleDialog)
        .Do([](CDialog& d) {
            auto* list = static_cast<CListBox*>(d.GetDlgItem(1010));
            CString text;
            std::vector<std::string> rows;
            for (int i = 0; i < list->GetCount(); ++i) {
                list->GetText(i, text);
                rows.push_back(text.str());
            }
            EXPECT_EQ(rows, (std::vector<std::string>{"Alpha", "beta", "gamma"})) << "sorted ignoring case";
            // "ALPHA" equals "Alpha" when case is ignored and goes behind it, so it gets row 1 and
            // "beta" moves to row 2.
            EXPECT_EQ(list->AddString("ALPHA"), 1) << "after the equal entry";
            list->SetItemData(1, 77);
            EXPECT_EQ(list->GetItemData(1), 77u);

            auto* combo = static_cast<CComboBox*>(d.GetDlgItem(1011));
            // Unlike the list, this combo box keeps the order of insertion: Apple is 0, banana 1
            // and Apricot 2.
            for (const char* s : {"Apple", "banana", "Apricot"}) combo->AddString(s);
            EXPECT_EQ(combo->GetCurSel(), CB_ERR) << "no selection until one is made";
            struct Case {
                int start;
                const char* prefix;
                int found;
            };
            // The search begins after the start row and wraps around. From 0, "ap" skips Apple and
            // finds row 2; from 2 it wraps to row 0; from 1, "b" goes all the way round and finds
            // row 1 again. A start of -1 begins at the top.
            for (const Case& c :
                 {Case{-1, "ap", 0}, Case{0, "ap", 2}, Case{2, "AP", 0}, Case{1, "b", 1}, Case{-1, "x", CB_ERR}}) {
                EXPECT_EQ(combo->SelectString(c.start, c.prefix), c.found) << c.start << " " << c.prefix;
            }
            CString chosen;
            combo->GetWindowText(chosen);
            // The last search for "x" failed, so the text is still that of row 1 from the search
            // before it.
            EXPECT_EQ(chosen, "banana") << "a failed search keeps the selection";
        })
        .Ok();
    dlg.DoModal();
    EXPECT_TRUE(script.Finished()) << script.Report();
}

TEST(DialogTest, MultiLineEditHandsOutCrLf) {
    ModalScript script;
    SampleDlg dlg;
    script.Dialog(kSampleDialog)
        .Do([](CDialog& d) {
            d.SetDlgItemText(1012, "one\r\ntwo");
            // The Qt widget stores plain line feeds, so the carriage return is removed on the way
            // in and added again on the way out. Callers see Win32 line ends in both directions.
            EXPECT_EQ(qobject_cast<QPlainTextEdit*>(d.GetDlgItem(1012)->m_hWnd)->toPlainText(), "one\ntwo");
            CString text;
            d.GetDlgItemText(1012, text);
            EXPECT_EQ(text, "one\r\ntwo");
        })
        .Ok();
    dlg.DoModal();
    EXPECT_TRUE(script.Finished()) << script.Report();
}

// Help, a message the dialog posts to itself, and exceptions thrown by handlers.
constexpr UINT kRunDialog = 9003;
// The template has no OK or Cancel button, so the test has to end the dialog with EndDialog.
const DialogTemplateRegistration kRunTemplate{{kRunDialog,
                                               "",
                                               120,
                                               40,
                                               0,
                                               {
                                                   dlg::Static(1152, "", 7, 7, 100, 10),
                                                   dlg::Button(1153, "Stop", 63, 20, 50, 14),
                                                   dlg::Button(1154, "Std", 7, 20, 50, 14),
                                               }}};

class RunDlg : public CDialog {
    DECLARE_MESSAGE_MAP()
public:
    RunDlg() : CDialog(kRunDialog) {}
    bool m_ranAfterInit = false;
    bool m_initDone = false;
    BOOL OnInitDialog() override {
        CDialog::OnInitDialog();
        // Posted messages wait in the queue until OnInitDialog has returned. Were this one
        // delivered at once, m_initDone would still be false and m_ranAfterInit would record that.
        PostMessage(4025, 0, 0);
        m_initDone = true;
        return TRUE;
    }
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
        if (message == 4025) {
            m_ranAfterInit = m_initDone;
            return 1;
        }
        // Other messages must go on to the base class, which dispatches the message map. Without
        // this call the button and help handlers would not run.
        return CDialog::WindowProc(message, wParam, lParam);
    }
    // This handler and the next throw different exception types. Both must be caught around the
    // handler and shown as a message box, not end the dialog or the program.
    void OnStop() { throw _Exception(true, "Stopped badly"); }
    void OnStd() { throw std::runtime_error("out of range"); }
    BOOL OnHelpInfo(HELPINFO* info) {
        // Only help asked for a window is passed on. The handler returns TRUE either way, which
        // marks the request as handled.
        if (info->iContextType == HELPINFO_WINDOW) WinHelp(2000, HELP_CONTEXT);
        return TRUE;
    }
};

BEGIN_MESSAGE_MAP(RunDlg, CDialog)
    ON_BN_CLICKED(1153, &RunDlg::OnStop)
    ON_BN_CLICKED(1154, &RunDlg::OnStd)
    ON_WM_HELPINFO()
END_MESSAGE_MAP()

TEST(DialogTest, PostedMessageHelpAndExceptionGuard) {
    // Help requests are recorded globally, so the count of 1 at the end holds only after this
    // reset.
    ResetHelpRequests();
    ModalScript script;
    RunDlg dlg;
    script.Dialog(kRunDialog)
        .Do([&](CDialog&) { EXPECT_TRUE(dlg.m_ranAfterInit); })
        .Help(1153)
        .Click(1153)
        .Click(1154)
        .Do([](CDialog& d) { EXPECT_FALSE(d.IsEnded()) << "the dialog goes on after the message"; })
        .Do([](CDialog& d) { d.EndDialog(IDOK); });
    // The boxes are expected in the order of the clicks, 1153 before 1154. The exact match shows
    // that the text of the exception arrives without additions.
    script.MessageBoxExactly("Stopped badly");
    script.MessageBoxExactly("out of range");
    EXPECT_EQ(dlg.DoModal(), IDOK);
    EXPECT_TRUE(script.Finished()) << script.Report();
    EXPECT_EQ(LastHelpRequest().context, 2000u);
    EXPECT_EQ(LastHelpRequest().command, HELP_CONTEXT);
    EXPECT_EQ(LastHelpRequest().count, 1);
}

TEST(DialogTest, ScreenshotOfTheSampleDialog) {
    std::string path = testing::TempDir() + "/sample-dialog.png";
    // Removes the picture of an earlier run, which could otherwise make the test pass when nothing
    // was written.
    std::remove(path.c_str());
    ModalScript script;
    SampleDlg dlg;
    // The picture has to be taken before Ok, while the window still exists.
    script.Dialog(kSampleDialog).Screenshot(path).Ok();
    dlg.DoModal();
    EXPECT_TRUE(script.Finished()) << script.Report();
    QImage image(QString::fromStdString(path));
    ASSERT_FALSE(image.isNull());
    // The template gives 220 by 160 dialog units. The picture must have just that size in pixels,
    // so a frame or title bar in it would fail the check.
    EXPECT_EQ(image.width(), DluToPixelsX(220));
    EXPECT_EQ(image.height(), DluToPixelsY(160));
}

}  // namespace
