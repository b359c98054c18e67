// The distribution edit box in a dialog of its own: completion of type names, parsing at every
// change of the text with the red marking of invalid text, the "..." button that follows the focus,
// the text shown after leaving the box, and the distribution dialog opened from the box.
#include <QAbstractButton>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QTest>
#include <QTimer>

#include "dialogs/DistributionDlg.h"
#include "dialogs/DistributionEdit.h"
#include "platform/ControlWidgets.h"
#include "platform/DataExchange.h"
#include "platform/DialogTemplate.h"
#include "resources/Resources.h"
#include "tests/support/app/ShellFixture.h"
#include "tests/support/gui/DialogProbe.h"
#include "tests/support/gui/ModalScript.h"
#include "tests/support/gui/ScopedDialogTemplate.h"

namespace {

constexpr UINT kHostDialog = 9301;
constexpr int kBox = 1279, kOtherBox = 1216, kPlainEdit = 1280;
DialogTemplate HostTemplate() {
    DialogTemplate t{kHostDialog, "Host", 200, 80, 0, {}};
    t.controls = {
        dlg::Edit(kBox, 7, 7, 120, 12),
        dlg::Edit(kOtherBox, 7, 25, 120, 12),
        dlg::Edit(kPlainEdit, 7, 43, 120, 12),
        dlg::Button(IDOK, "OK", 143, 59, 50, 14),
        dlg::Button(IDCANCEL, "Cancel", 143, 41, 50, 14),
    };
    return t;
}

// An input dialog as the others are made: two boxes bound to parameters of its working copy.
class HostDlg : public CDialog {
public:
    HostDlg(CParameter* first, CParameter* second) : CDialog(kHostDialog), m_first(first), m_second(second) {}
    CDistributionEdit m_box;
    CDistributionEdit m_otherBox;
    CParameter* m_first;
    CParameter* m_second;
    void DoDataExchange(CDataExchange* pDX) override {
        DDX_Distribution(pDX, kBox, m_box, m_first);
        DDX_Distribution(pDX, kOtherBox, m_otherBox, m_second);
    }
};

HostDlg& Host(CDialog& d) { return static_cast<HostDlg&>(d); }
QLineEdit* LineEdit(CWnd& w) { return qobject_cast<QLineEdit*>(w.m_hWnd); }
int Caret(CWnd& w) { return LineEdit(w)->cursorPosition(); }

// The "..." buttons on screen inside a box.
int Buttons(CWnd& box) {
    int n = 0;
    for (QAbstractButton* b : box.m_hWnd->findChildren<QAbstractButton*>())
        if (b->isVisible() && b->text() == "...") ++n;
    return n;
}

// The background the box paints with.
QColor Background(CWnd& box) {
    box.m_hWnd->grab();
    return box.m_hWnd->palette().color(QPalette::Base);
}
const QColor kRed(255, 0, 0);

void DoubleClick(CWnd& box) {
    QWidget* w = box.m_hWnd;
    const QPointF at(5, w->height() / 2.0);
    QMouseEvent e(QEvent::MouseButtonDblClick, at, w->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(w, &e);
}

class DistributionEditTest : public ProgramFolderFixture {
protected:
    void SetUp() override {
        ProgramFolderFixture::SetUp();
        RegisterProgramResources();
        CDistribution::LoadMessages();
        m_first.m_distribution.m_name = "Porosity";
        ASSERT_TRUE(m_first.m_distribution.Parse("SINGLE(0.3)"));
        m_second.m_distribution.m_name = "Density";
        ASSERT_TRUE(m_second.m_distribution.Parse("UNIFORM(1,2)"));
    }

    // Runs the host dialog with the steps and closes it with OK.
    void Run(const std::function<void(ModalScript&, ModalScript::DialogSteps&)>& steps) {
        ModalScript script;
        ModalScript::DialogSteps& dialog = script.Dialog(kHostDialog);
        steps(script, dialog);
        dialog.Ok();
        HostDlg dlg(&m_first, &m_second);
        EXPECT_EQ(dlg.DoModal(), IDOK);
        EXPECT_TRUE(script.Finished()) << script.Report();
    }

    ScopedDialogTemplate m_host{HostTemplate()};
    CParameter m_first;
    CParameter m_second;
};

TEST_F(DistributionEditTest, BindingShowsTheParameterText) {
    Run([](ModalScript&, ModalScript::DialogSteps& s) {
        s.Do([](CDialog& d) {
            EXPECT_EQ(Text(Host(d).m_box), "SINGLE(0.3)");
            EXPECT_EQ(Text(Host(d).m_otherBox), "UNIFORM(1,2)");
            EXPECT_TRUE(Host(d).m_box.m_valid);
            // Showing the data again does not undo what was typed; binding another parameter does.
            Host(d).m_box.SetWindowText("typed");
            d.UpdateData(FALSE);
            EXPECT_EQ(Text(Host(d).m_box), "typed");
            *Host(d).m_first = *Host(d).m_second;
            d.UpdateData(FALSE);
            EXPECT_EQ(Text(Host(d).m_box), "typed");
            Host(d).m_box.SetParameter(Host(d).m_second);
            EXPECT_EQ(Text(Host(d).m_box), "UNIFORM(1,2)");
        });
    });
}

TEST_F(DistributionEditTest, TypeNamesAreCompletedFromTheirAbbreviations) {
    struct Case {
        const char* typed;
        const char* shown;
        int caret;
    };
    const std::vector<Case> cases = {
        {"tr", "TRIANGULAR()", 11},
        {"SI", "SINGLE()", 7},
        {"logt", "LOGTRIANGULAR()", 14},
        {"LogN", "LOGNORMAL()", 10},
        {"ex", "EXPONENTIAL()", 12},
        {"bi", "BINOMIAL()", 9},
        {"un", "UNIFORM()", 8},
        {"logu", "LOGUNIFORM()", 11},
        {"po", "POISSON()", 8},
        {"no", "NORMAL()", 7},
        // Anything else stays as typed.
        {"t", "t", 1},
        {"LOG", "LOG", 3},
        {"lo", "lo", 2},
        {"b", "b", 1},
        {"xtr", "xtr", 3},
    };
    Run([&](ModalScript&, ModalScript::DialogSteps& s) {
        for (const Case& c : cases) {
            s.Type(kBox, c.typed);
            s.Do([c](CDialog& d) {
                EXPECT_EQ(Text(Host(d).m_box), c.shown) << c.typed;
                EXPECT_EQ(Caret(Host(d).m_box), c.caret) << c.typed;
            });
        }
        // Only the whole text counts: a longer one, pasted and then a key released, stays.
        s.SetText(kBox, "tri").Key(Qt::Key_End, kBox);
        s.Do([](CDialog& d) { EXPECT_EQ(Text(Host(d).m_box), "tri"); });
    });
}

// Typing goes on past a completion: what the completion already holds is not typed twice.
TEST_F(DistributionEditTest, TypingOnAfterACompletionGivesTheTypedText) {
    struct Case {
        const char* typed;
        const char* shown;
    };
    const std::vector<Case> cases = {
        {"NORMAL(1,", "NORMAL(1,"},
        {"normal(1,2)", "normal(1,2)"},
        {"TRIANGULAR(0,1,2)", "TRIANGULAR(0,1,2)"},
        {"SINGLE(3)", "SINGLE(3)"},
        {"LOGTRIANGULAR(1,2,3)", "LOGTRIANGULAR(1,2,3)"},
        {"LOGNORMAL(1,2)", "LOGNORMAL(1,2)"},
        {"EXPONENTIAL(5)", "EXPONENTIAL(5)"},
        {"BINOMIAL(10,0.5)", "BINOMIAL(10,0.5)"},
        {"UNIFORM(1,2)", "UNIFORM(1,2)"},
        {"LOGUNIFORM(1,2)", "LOGUNIFORM(1,2)"},
        {"POISSON(3)", "POISSON(3)"},
        // the abbreviation, then its parentheses typed too
        {"tr(0,1,2)", "TRIANGULAR(0,1,2)"},
        {"un1,2)", "UNIFORM(1,2)"},
    };
    Run([&](ModalScript&, ModalScript::DialogSteps& s) {
        for (const Case& c : cases) {
            // Type replaces the whole text, so each case also types over the last completion.
            s.Type(kBox, c.typed).Do([c](CDialog& d) {
                EXPECT_EQ(Text(Host(d).m_box), c.shown) << c.typed;
                EXPECT_EQ(Caret(Host(d).m_box), static_cast<int>(std::string(c.shown).size())) << c.typed;
            });
        }
        s.Do([](CDialog& d) { EXPECT_EQ(Host(d).m_first->GetText(), "UNIFORM(1,2)"); });
    });
}

TEST_F(DistributionEditTest, TypingParsesAtEveryKeyAndMarksInvalidTextRed) {
    Run([](ModalScript&, ModalScript::DialogSteps& s) {
        s.Type(kBox, "tr0,0.1");
        s.Do([](CDialog& d) {
            HostDlg& h = Host(d);
            EXPECT_EQ(Text(h.m_box), "TRIANGULAR(0,0.1)");
            EXPECT_FALSE(h.m_box.m_valid);
            EXPECT_FALSE(h.m_first->IsValid());
            EXPECT_EQ(Background(h.m_box), kRed);
            EXPECT_EQ(h.m_box.m_hWnd->palette().color(QPalette::Text), QColor(255, 255, 255));
            EXPECT_EQ(h.m_first->m_distribution.m_name, "Porosity") << "a parse keeps the name";
        });
        // Completing the values at the caret between the parentheses makes it valid and white.
        s.Key(Qt::Key_Comma, kBox);  // a key without text: nothing typed, but parsed again
        s.Do([](CDialog& d) {
            HostDlg& h = Host(d);
            LineEdit(h.m_box)->insert(",2");
        });
        s.Key(Qt::Key_2, kBox);
        s.Do([](CDialog& d) {
            HostDlg& h = Host(d);
            EXPECT_EQ(Text(h.m_box), "TRIANGULAR(0,0.1,2)");
            EXPECT_TRUE(h.m_box.m_valid);
            EXPECT_EQ(h.m_first->GetText(), "TRIANGULAR(0,0.1,2)");
            EXPECT_NE(Background(h.m_box), kRed);
        });
    });
}

TEST_F(DistributionEditTest, DeletingBackToAnAbbreviationCompletesAgain) {
    Run([](ModalScript&, ModalScript::DialogSteps& s) {
        s.Type(kBox, "tr").Key(Qt::Key_End, kBox);
        for (int i = 0; i < 10; ++i) s.Key(Qt::Key_Backspace, kBox);
        s.Do([](CDialog& d) {
            EXPECT_EQ(Text(Host(d).m_box), "TRIANGULAR()");
            EXPECT_EQ(Caret(Host(d).m_box), 11);
        });
    });
}

TEST_F(DistributionEditTest, TheButtonFollowsTheFocus) {
    Run([](ModalScript&, ModalScript::DialogSteps& s) {
        // The dialog opens with the focus in the first box.
        s.Do([](CDialog& d) {
            HostDlg& h = Host(d);
            ASSERT_EQ(Buttons(h.m_box), 1);
            EXPECT_EQ(Buttons(h.m_otherBox), 0);
            QWidget* button = h.m_box.m_button.m_hWnd;
            ASSERT_NE(button, nullptr);
            EXPECT_EQ(button->parentWidget(), h.m_box.m_hWnd);
            EXPECT_EQ(button->height(), h.m_box.m_hWnd->height());
            EXPECT_EQ(button->width(), button->height()) << "a square";
            EXPECT_EQ(button->geometry().right(), h.m_box.m_hWnd->width() - 1) << "at the right end";
            EXPECT_EQ(button->property("kelmoraCtrlId").toInt(), 10060);
            // To the button and back: still one.
            button->setFocus(Qt::MouseFocusReason);
            EXPECT_EQ(Buttons(h.m_box), 1);
            h.m_box.SetFocus();
            EXPECT_EQ(Buttons(h.m_box), 1);
            // From the button straight to another control: gone.
            h.m_box.m_button.m_hWnd->setFocus(Qt::MouseFocusReason);
            h.GetDlgItem(kPlainEdit)->SetFocus();
            EXPECT_EQ(Buttons(h.m_box), 0);
            EXPECT_EQ(h.m_box.m_button.m_hWnd, nullptr);
        });
        s.Focus(kOtherBox);
        s.Do([](CDialog& d) {
            EXPECT_EQ(Buttons(Host(d).m_box), 0);
            EXPECT_EQ(Buttons(Host(d).m_otherBox), 1);
        });
        s.Focus(kPlainEdit);
        s.Do([](CDialog& d) { EXPECT_EQ(Buttons(Host(d).m_otherBox), 0); });
    });
}

TEST_F(DistributionEditTest, LeavingTheBoxShowsTheParameterInItsOwnForm) {
    Run([](ModalScript&, ModalScript::DialogSteps& s) {
        // Typed text that parsed comes back formatted; a bare number is a single value.
        s.Type(kBox, "0.50").Focus(kPlainEdit);
        s.Do([](CDialog& d) { EXPECT_EQ(Text(Host(d).m_box), "SINGLE(0.5)"); });
        s.Type(kOtherBox, "un3, 4").Focus(kPlainEdit);
        s.Do([](CDialog& d) { EXPECT_EQ(Text(Host(d).m_otherBox), "UNIFORM(3,4)"); });
        // Text that did not parse stays as typed, and red: it stands for no number, not even
        // one of a text on the way to it ("1e99" on the way to "1e999").
        for (const char* typed : {"tr1,", "1e999"}) {
            s.Type(kBox, typed);
            s.Focus(kPlainEdit);
            s.Do([typed](CDialog& d) {
                HostDlg& h = Host(d);
                const std::string shown = typed == std::string("tr1,") ? "TRIANGULAR(1,)" : typed;
                EXPECT_EQ(Text(h.m_box), shown);
                EXPECT_EQ(h.m_first->GetText(), shown);
                EXPECT_FALSE(h.m_first->IsValid());
                EXPECT_FALSE(h.m_box.m_valid);
                EXPECT_EQ(Background(h.m_box), kRed);
            });
        }
    });
}

TEST_F(DistributionEditTest, KeysThatChangeNothingKeepTheStoredValue) {
    ASSERT_TRUE(m_first.m_distribution.Parse("UNIFORM(212.3456789,300)"));
    Run([](ModalScript&, ModalScript::DialogSteps& s) {
        s.Focus(kBox).Do([](CDialog& d) {
            HostDlg& h = Host(d);
            QLineEdit* e = LineEdit(h.m_box);
            for (Qt::Key k : {Qt::Key_End, Qt::Key_Left, Qt::Key_Home, Qt::Key_Right, Qt::Key_Shift})
                QTest::keyClick(e, k);
            QTest::keyClick(e, Qt::Key_End, Qt::ShiftModifier);
            EXPECT_EQ(h.m_first->m_distribution.m_min, 212.3456789);
            EXPECT_EQ(h.m_first->m_distribution.m_max, 300.0);
            // Typing a character and taking it back again is a change: the text is what counts.
            QTest::keyClick(e, Qt::Key_End);
            QTest::keyClick(e, Qt::Key_Left);
            QTest::keyClicks(e, "0");
            EXPECT_EQ(h.m_first->GetText(), "UNIFORM(212.346,3000)");
        });
    });
    EXPECT_EQ(m_first.GetText(), "UNIFORM(212.346,3000)");
}

TEST_F(DistributionEditTest, PastedCutAndUndoneTextIsParsed) {
    Run([](ModalScript&, ModalScript::DialogSteps& s) {
        s.Focus(kBox).Do([](CDialog& d) {
            HostDlg& h = Host(d);
            QLineEdit* e = LineEdit(h.m_box);
            QGuiApplication::clipboard()->setText("TRIANGULAR(1,2,3)");
            QTest::keyClick(e, Qt::Key_A, Qt::ControlModifier);
            QTest::keyClick(e, Qt::Key_V, Qt::ControlModifier);
            EXPECT_EQ(h.m_first->GetText(), "TRIANGULAR(1,2,3)");
            EXPECT_TRUE(h.m_box.m_valid);
            // Cutting the last value makes it invalid at once; undoing the cut makes it whole again.
            e->setSelection(14, 2);  // ",3"
            QTest::keyClick(e, Qt::Key_X, Qt::ControlModifier);
            EXPECT_EQ(Text(h.m_box), "TRIANGULAR(1,2)");
            EXPECT_FALSE(h.m_first->IsValid());
            EXPECT_FALSE(h.m_box.m_valid);
            QTest::keyClick(e, Qt::Key_Z, Qt::ControlModifier);
            EXPECT_EQ(h.m_first->GetText(), "TRIANGULAR(1,2,3)");
            EXPECT_TRUE(h.m_box.m_valid);
        });
    });
    EXPECT_EQ(m_first.GetText(), "TRIANGULAR(1,2,3)");
}

// The context menu runs through the modal seam; its popup takes the keyboard as a real menu does,
// and the box keeps its text and the selection the paste replaces.
TEST_F(DistributionEditTest, PasteFromTheContextMenuReplacesTheSelection) {
    ASSERT_TRUE(m_first.m_distribution.Parse("UNIFORM(1,2)"));
    ModalScript script;
    ModalScript::DialogSteps& steps = script.Dialog(kHostDialog);
    steps.Focus(kBox).Do([](CDialog& d) {
        HostDlg& h = Host(d);
        QLineEdit* e = LineEdit(h.m_box);
        e->setSelection(10, 1);  // the 2
        QGuiApplication::clipboard()->setText("20");
        QFocusEvent popup(QEvent::FocusOut, Qt::PopupFocusReason);
        QApplication::sendEvent(e, &popup);
        EXPECT_EQ(Text(h.m_box), "UNIFORM(1,2)");
        EXPECT_EQ(e->selectedText().toStdString(), "2");
        EXPECT_EQ(Buttons(h.m_box), 1);
        const QPoint at(10, e->height() / 2);
        QContextMenuEvent menu(QContextMenuEvent::Mouse, at, e->mapToGlobal(at));
        // A menu of Qt's own would wait for a click that never comes.
        QTimer::singleShot(500, [] {
            if (QWidget* p = QApplication::activePopupWidget()) p->close();
        });
        QApplication::sendEvent(e, &menu);
        EXPECT_EQ(Text(h.m_box), "UNIFORM(1,20)");
        EXPECT_EQ(h.m_first->GetText(), "UNIFORM(1,20)");
    });
    steps.Ok();
    script.ContextMenu(kEditPaste, kEditUndo);
    HostDlg dlg(&m_first, &m_second);
    EXPECT_EQ(dlg.DoModal(), IDOK);
    EXPECT_TRUE(script.Finished()) << script.Report();
    EXPECT_EQ(m_first.GetText(), "UNIFORM(1,20)");
}

TEST_F(DistributionEditTest, TextAfterTheValuesTurnsTheBoxRed) {
    Run([](ModalScript&, ModalScript::DialogSteps& s) {
        for (const char* typed : {"12,5", "UNIFORM(1,5, 2,5)", "UNIFORM(1,2))"}) {
            s.Type(kBox, typed).Do([typed](CDialog& d) {
                HostDlg& h = Host(d);
                EXPECT_EQ(Text(h.m_box), typed);
                EXPECT_FALSE(h.m_box.m_valid) << typed;
                EXPECT_EQ(h.m_first->m_distribution.m_errorBits & 2, 2) << typed;
                EXPECT_EQ(Background(h.m_box), kRed) << typed;
            });
        }
        s.Type(kBox, "12.5 ").Do([](CDialog& d) { EXPECT_TRUE(Host(d).m_box.m_valid); });
    });
}

TEST_F(DistributionEditTest, ADisabledBoxIsNeverRed) {
    m_second.m_distribution.Reset();  // UNDEFINED is never valid
    Run([](ModalScript&, ModalScript::DialogSteps& s) {
        s.Do([](CDialog& d) {
            HostDlg& h = Host(d);
            EXPECT_FALSE(h.m_otherBox.m_valid);
            EXPECT_EQ(Background(h.m_otherBox), kRed);
            h.m_otherBox.Enable(FALSE);
            EXPECT_FALSE(h.m_otherBox.IsWindowEnabled());
            EXPECT_NE(Background(h.m_otherBox), kRed);
            h.m_otherBox.Enable(TRUE);
            EXPECT_EQ(Background(h.m_otherBox), kRed);
            LineEdit(h.m_otherBox)->setReadOnly(true);
            EXPECT_NE(Background(h.m_otherBox), kRed);
        });
    });
}

TEST_F(DistributionEditTest, TheButtonAndADoubleClickOpenTheDistributionDialog) {
    Run([](ModalScript& script, ModalScript::DialogSteps& s) {
        // Cancel leaves text and parameter as they were.
        s.Do([](CDialog& d) { DoubleClick(Host(d).m_box); });
        script.Dialog(IDD_DISTRIBUTION)
            .Do([](CDialog& d) {
                EXPECT_EQ(d.GetWindowText().str(), "Porosity") << "opened on the bound parameter";
                EXPECT_EQ(d.GetDlgItem(CDistributionDlg::IDC_SINGLE)->GetWindowText().str(), "0.3");
            })
            .Type(CDistributionDlg::IDC_SINGLE, "7")
            .Cancel();
        s.Do([](CDialog& d) {
            HostDlg& h = Host(d);
            EXPECT_EQ(Text(h.m_box), "SINGLE(0.3)");
            EXPECT_EQ(h.m_first->GetText(), "SINGLE(0.3)");
        });
        // OK stores the dialog's distribution; an invalid box turns valid.
        s.Type(kBox, "tr1,");
        s.Do([](CDialog& d) {
            HostDlg& h = Host(d);
            EXPECT_FALSE(h.m_box.m_valid);
            ASSERT_NE(h.m_box.m_button.m_hWnd, nullptr);
            h.m_box.m_button.m_hWnd->setFocus(Qt::MouseFocusReason);
            static_cast<QAbstractButton*>(h.m_box.m_button.m_hWnd)->click();
        });
        script.Dialog(IDD_DISTRIBUTION)
            .Select(CDistributionDlg::IDC_TYPE, 3)
            .Type(CDistributionDlg::IDC_MIN, "1")
            .Type(CDistributionDlg::IDC_MODE, "2")
            .Type(CDistributionDlg::IDC_MAX, "3")
            .Ok();
        s.Do([](CDialog& d) {
            HostDlg& h = Host(d);
            EXPECT_EQ(Text(h.m_box), "TRIANGULAR(1,2,3)");
            EXPECT_EQ(h.m_first->GetText(), "TRIANGULAR(1,2,3)");
            EXPECT_TRUE(h.m_box.m_valid);
            EXPECT_EQ(h.m_second->GetText(), "UNIFORM(1,2)");
            // The focus is back in the box, with one fresh button.
            QCoreApplication::processEvents();
            EXPECT_TRUE(h.m_box.m_hWnd->hasFocus());
            EXPECT_EQ(Buttons(h.m_box), 1);
            EXPECT_NE(Background(h.m_box), kRed);
        });
    });
}

TEST_F(DistributionEditTest, AnUnboundBoxOpensNothing) {
    ModalScript script;
    HostDlg dlg(nullptr, &m_second);
    script.Dialog(kHostDialog)
        .Type(kBox, "tr")
        .Do([](CDialog& d) {
            HostDlg& h = Host(d);
            EXPECT_EQ(Text(h.m_box), "TRIANGULAR()") << "completion needs no parameter";
            DoubleClick(h.m_box);
        })
        .Ok();
    EXPECT_EQ(dlg.DoModal(), IDOK);
    EXPECT_TRUE(script.Finished()) << script.Report();
}

}  // namespace
