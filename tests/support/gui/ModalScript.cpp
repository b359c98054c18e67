/*
 * Plays a prepared list of answers against the modal windows a program opens. A test queues
 * entries in the expected order; the script installs itself as modal handler, and Run matches each
 * request with the next entry. For a dialog, RunDialog performs the queued steps on its real
 * controls. Mismatches and failed steps are collected as text, so the program runs on and Report
 * shows everything at the end.
 */
#include "tests/support/gui/ModalScript.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QTabBar>
#include <sstream>

#include "platform/Dialog.h"
#include "platform/Menu.h"
#include "platform/MessageBox.h"
#include "tests/support/gui/Screenshot.h"

namespace {

// Null when the dialog has no such control; the steps turn that into a named error.
QWidget* ControlOf(CDialog& d, int id) {
    CWnd* w = d.GetDlgItem(id);
    return w ? w->m_hWnd : nullptr;
}

void SendKey(QWidget* target, int key, const QString& text) {
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
    QApplication::sendEvent(target, &press);
    if (!target) return;
    QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, text);
    QApplication::sendEvent(target, &release);
}

// Qt's letter codes are those of the capitals, so d gives Key_A + 3 = Key_D. The case typed
// travels in the event's text. Characters not listed use their Unicode value as the key.
int KeyOfChar(QChar c) {
    if (c.isLetter()) return Qt::Key_A + (c.toUpper().unicode() - 'A');
    if (c.isDigit()) return Qt::Key_0 + (c.unicode() - '0');
    switch (c.unicode()) {
    case ',': return Qt::Key_Comma;
    case '.': return Qt::Key_Period;
    case '-': return Qt::Key_Minus;
    case ' ': return Qt::Key_Space;
    case '(': return Qt::Key_ParenLeft;
    case ')': return Qt::Key_ParenRight;
    default: return c.unicode();
    }
}

}  // namespace

using Steps = ModalScript::DialogSteps;

// Sends a press and a release for each character, so key handlers and validators act as they do
// for a user. Like the other steps it is only stored here and runs later in RunDialog, which is
// why the lambda copies its arguments.
Steps& Steps::Type(int id, const std::string& text) {
    m_steps.push_back({"type into " + std::to_string(id), [id, text](CDialog& d) {
                           QWidget* w = ControlOf(d, id);
                           if (!w) throw std::runtime_error("no control " + std::to_string(id));
                           w->setFocus(Qt::TabFocusReason);
                           // With everything selected, the first key replaces the old content.
                           if (auto* e = qobject_cast<QLineEdit*>(w)) e->selectAll();
                           if (auto* m = qobject_cast<QPlainTextEdit*>(w)) m->selectAll();
                           // An empty text has no key that would replace the selection, so Delete
                           // clears it.
                           if (text.empty()) SendKey(w, Qt::Key_Delete, QString());
                           for (QChar c : QString::fromUtf8(text.c_str())) {
                               if (!w) break;
                               SendKey(w, KeyOfChar(c), QString(c));
                           }
                       }});
    return *this;
}

// Puts the text in at once, without key events, so it can also set what typing would not allow. A
// combo box must be editable.
Steps& Steps::SetText(int id, const std::string& text) {
    m_steps.push_back({"set text of " + std::to_string(id), [id, text](CDialog& d) {
                           QWidget* w = ControlOf(d, id);
                           if (auto* e = qobject_cast<QLineEdit*>(w))
                               e->setText(QString::fromUtf8(text.c_str()));
                           else if (auto* m = qobject_cast<QPlainTextEdit*>(w))
                               m->setPlainText(QString::fromUtf8(text.c_str()));
                           else if (auto* c = qobject_cast<QComboBox*>(w); c && c->isEditable()) {
                               c->lineEdit()->setText(QString::fromUtf8(text.c_str()));
                               // QLineEdit::setText does not emit textEdited, so it is emitted by
                               // hand for code that listens to user edits.
                               emit c->lineEdit()->textEdited(c->lineEdit()->text());
                           } else
                               throw std::runtime_error("no edit " + std::to_string(id));
                       }});
    return *this;
}

Steps& Steps::Click(int id) {
    m_steps.push_back({"click " + std::to_string(id), [id](CDialog& d) {
                           auto* b = qobject_cast<QAbstractButton*>(ControlOf(d, id));
                           if (!b) throw std::runtime_error("no button " + std::to_string(id));
                           // click() on a disabled button would silently do nothing, and on a
                           // hidden one it would work although no user could do it. Both are made
                           // errors.
                           if (!b->isEnabled() || !b->isVisible())
                               throw std::runtime_error("button " + std::to_string(id) + " cannot be clicked");
                           // Focus moves first, so the control being left handles its loss of
                           // focus before the button acts.
                           b->setFocus(Qt::MouseFocusReason);
                           b->click();
                       }});
    return *this;
}

// One step for list boxes, combo boxes and tab bars; the widget's type decides how the index is
// set.
Steps& Steps::Select(int id, int index) {
    m_steps.push_back({"select " + std::to_string(index) + " in " + std::to_string(id), [id, index](CDialog& d) {
                           QWidget* w = ControlOf(d, id);
                           if (!w || !w->isEnabled()) throw std::runtime_error("no enabled list " + std::to_string(id));
                           if (auto* l = qobject_cast<QListWidget*>(w)) {
                               l->setFocus(Qt::MouseFocusReason);
                               l->setCurrentRow(index);
                           } else if (auto* c = qobject_cast<QComboBox*>(w)) {
                               c->setFocus(Qt::MouseFocusReason);
                               c->setCurrentIndex(index);
                               // setCurrentIndex does not emit activated, which Qt keeps for a
                               // user's choice.
                               emit c->activated(index);
                           } else if (auto* t = qobject_cast<QTabBar*>(w)) {
                               t->setCurrentIndex(index);
                           } else {
                               throw std::runtime_error("no list " + std::to_string(id));
                           }
                       }});
    return *this;
}

// Makes the row current before the signal, because a handler may read the current row instead of
// the item passed. A row out of range is an error.
Steps& Steps::DoubleClick(int id, int index) {
    m_steps.push_back(
        {"double-click row " + std::to_string(index) + " of " + std::to_string(id), [id, index](CDialog& d) {
             auto* l = qobject_cast<QListWidget*>(ControlOf(d, id));
             if (!l || index < 0 || index >= l->count()) throw std::runtime_error("no row " + std::to_string(index));
             l->setFocus(Qt::MouseFocusReason);
             l->setCurrentRow(index);
             emit l->itemDoubleClicked(l->item(index));
         }});
    return *this;
}

Steps& Steps::Focus(int id) {
    m_steps.push_back({"focus " + std::to_string(id), [id](CDialog& d) {
                           QWidget* w = ControlOf(d, id);
                           if (!w) throw std::runtime_error("no control " + std::to_string(id));
                           w->setFocus(Qt::TabFocusReason);
                       }});
    return *this;
}

// An id of 0 means the widget that has the focus.
Steps& Steps::Key(int qtKey, int id) {
    m_steps.push_back({"key " + std::to_string(qtKey), [qtKey, id](CDialog& d) {
                           QWidget* w = id ? ControlOf(d, id) : QApplication::focusWidget();
                           // A control that is missing or lies outside this dialog is replaced by
                           // the dialog window, so a wrong id raises no error here.
                           if (!w || !d.m_hWnd->isAncestorOf(w)) w = d.m_hWnd;
                           SendKey(w, qtKey, QString());
                       }});
    return *this;
}

Steps& Steps::Help(int id) { return Key(Qt::Key_F1, id); }

// The step may throw to report a failure; RunDialog records the message under the name "check".
Steps& Steps::Do(std::function<void(CDialog&)> step) {
    m_steps.push_back({"check", std::move(step)});
    return *this;
}

// Needed when a later step depends on queued events that an earlier step caused.
Steps& Steps::Pump() {
    m_steps.push_back({"pump", [](CDialog&) { QCoreApplication::processEvents(); }});
    return *this;
}

Steps& Steps::Screenshot(const std::string& pngPath) {
    m_steps.push_back({"screenshot", [pngPath](CDialog& d) {
                           // Lets pending layout and painting finish before the picture is taken.
                           QCoreApplication::processEvents();
                           if (!SaveWindowImage(d, pngPath)) throw std::runtime_error("cannot save " + pngPath);
                       }});
    return *this;
}

// Sends only the close event, so the dialog's own handler decides whether it ends.
Steps& Steps::Close() {
    m_steps.push_back({"close box", [](CDialog& d) {
                           QCloseEvent e;
                           QApplication::sendEvent(d.m_hWnd, &e);
                       }});
    return *this;
}

// Sets a flag and adds no step, so its place in the chain does not matter.
Steps& Steps::LeaveOpen() {
    m_leaveOpen = true;
    return *this;
}

// Keeps the handler found, so scripts can be nested. The inner one must be destroyed first, or the
// wrong handler is put back.
ModalScript::ModalScript() : m_previous(InstalledModalHandler()) { SetModalHandler(this); }

ModalScript::~ModalScript() { SetModalHandler(m_previous); }

// Entry and steps each live on the heap, so the returned reference stays valid while m_entries
// grows.
ModalScript::DialogSteps& ModalScript::Dialog(UINT id) {
    auto e = std::make_unique<Entry>();
    e->kind = ModalKind::Dialog;
    e->id = id;
    e->dialog = std::make_unique<DialogSteps>();
    DialogSteps& steps = *e->dialog;
    m_entries.push_back(std::move(e));
    return steps;
}

// The text given is the expected beginning, which spares tests from repeating variable endings
// such as paths.
ModalScript::MessageBoxAnswer& ModalScript::MessageBox(const std::string& textStart) {
    auto e = std::make_unique<Entry>();
    e->kind = ModalKind::MessageBox;
    e->box = std::make_unique<MessageBoxAnswer>();
    e->box->m_text = textStart;
    MessageBoxAnswer& box = *e->box;
    m_entries.push_back(std::move(e));
    return box;
}

ModalScript::MessageBoxAnswer& ModalScript::MessageBoxExactly(const std::string& text) {
    MessageBoxAnswer& box = MessageBox(text);
    box.m_exact = true;
    return box;
}

// An expectId of 0 skips the check for that command, and a choose of 0 leaves the menu without a
// choice.
ModalScript& ModalScript::ContextMenu(UINT choose, UINT expectId) {
    auto e = std::make_unique<Entry>();
    e->kind = ModalKind::ContextMenu;
    e->id = expectId;
    e->choose = choose;
    m_entries.push_back(std::move(e));
    return *this;
}

// The answer is called from Run's default branch, so it serves kinds without a case of their own,
// such as file dialogs.
ModalScript& ModalScript::Expect(ModalKind kind, std::function<void(ModalRequest&)> answer) {
    auto e = std::make_unique<Entry>();
    e->kind = kind;
    e->answer = std::move(answer);
    m_entries.push_back(std::move(e));
    return *this;
}

// Records the error without throwing, so the program under test is not interrupted inside its
// modal call.
void ModalScript::Fail(std::string what) { m_errors.push_back(std::move(what)); }

std::string ModalScript::Report() const {
    std::ostringstream out;
    for (const std::string& e : m_errors) out << e << "\n";
    // With 3 entries and m_next at 1, two interactions are reported as never happened.
    if (m_next < m_entries.size())
        out << (m_entries.size() - m_next) << " scripted interaction(s) never happened, the first a "
            << ModalKindName(m_entries[m_next]->kind) << "\n";
    out << "seen:";
    for (const std::string& l : m_log) out << "\n  " << l;
    return out.str();
}

// Logs the request, checks it against the next entry and then fills in the result. It must leave
// each request answered, since the caller goes on with that result.
void ModalScript::Run(ModalRequest& request) {
    std::string seen = ModalKindName(request.kind);
    if (request.kind == ModalKind::Dialog) seen += " " + std::to_string(request.id);
    if (request.kind == ModalKind::MessageBox) seen += ": " + request.text;
    m_log.push_back(seen);
    // Only dialogs are compared by id here. After a mismatch m_next stays put, so the expected
    // entry can still match a later request.
    if (m_next >= m_entries.size() || m_entries[m_next]->kind != request.kind ||
        (request.kind == ModalKind::Dialog && m_entries[m_next]->id != request.id)) {
        Fail("unexpected " + seen);
        // An unexpected request is answered as if the user cancelled, so the program does not wait
        // for input that never comes.
        if (request.kind == ModalKind::Dialog && request.dialog) request.dialog->EndDialog(IDCANCEL);
        if (request.kind == ModalKind::MessageBox) request.result = MessageBoxCancelResult(request.type);
        if (request.kind == ModalKind::ContextMenu) request.result = 0;
        if (request.kind == ModalKind::FileDialog) request.result = IDCANCEL;
        return;
    }
    // Advanced before the entry is played: a step may open another modal window, and that nested
    // request must meet the following entry.
    Entry& e = *m_entries[m_next++];
    switch (request.kind) {
    case ModalKind::Dialog: RunDialog(e, request); break;
    case ModalKind::MessageBox: {
        const MessageBoxAnswer& box = *e.box;
        // rfind with position 0 tests only the start, so "File" accepts "File not found".
        bool textOk = box.m_exact ? request.text == box.m_text : request.text.rfind(box.m_text, 0) == 0;
        if (!textOk) Fail("message box text \"" + request.text + "\", expected \"" + box.m_text + "\"");
        // A negative m_type means that the type is not checked.
        if (box.m_type >= 0 && static_cast<UINT>(box.m_type) != request.type)
            Fail("message box \"" + request.text + "\" of type " + std::to_string(request.type) + ", expected " +
                 std::to_string(box.m_type));
        // Given even when the text or type was wrong, so the program continues along the scripted
        // path.
        request.result = box.m_result;
        break;
    }
    case ModalKind::ContextMenu: {
        // GetMenuState returns -1 for a command the menu does not hold.
        if (e.id && (!request.menu || request.menu->GetMenuState(e.id, MF_BYCOMMAND) == static_cast<UINT>(-1)))
            Fail("context menu without command " + std::to_string(e.id));
        if (e.choose && request.menu) {
            UINT state = request.menu->GetMenuState(e.choose, MF_BYCOMMAND);
            // A user could not pick an absent or greyed command, so the result is 0, as when the
            // menu is dismissed.
            if (state == static_cast<UINT>(-1) || (state & (MF_GRAYED | MF_DISABLED))) {
                Fail("context menu command " + std::to_string(e.choose) + " cannot be chosen");
                request.result = 0;
                break;
            }
        }
        request.result = static_cast<int>(e.choose);
        break;
    }
    default:
        if (e.answer) e.answer(request);
        break;
    }
}

// Shows the dialog, runs its steps in order and makes sure it has ended on return, unless the
// dialog ended itself too early, which is an error.
void ModalScript::RunDialog(Entry& e, ModalRequest& request) {
    CDialog& d = *request.dialog;
    ShowModalDialogWindow(d);
    const DialogSteps& steps = *e.dialog;
    std::string name = "dialog " + std::to_string(request.id);
    // Messages the dialog posted to itself while starting arrive first, as in the modal loop.
    QCoreApplication::processEvents();
    for (size_t i = 0; i < steps.m_steps.size(); ++i) {
        // Checked before each step, since the controls should not be used after the end. If step 2
        // of 5 ends the dialog, the report names step 3 and the rest are skipped.
        if (d.IsEnded()) {
            Fail(name + " ended before step " + std::to_string(i + 1) + " (" + steps.m_steps[i].name + ")");
            return;
        }
        try {
            steps.m_steps[i].run(d);
        } catch (const std::exception& ex) {
            // The loop goes on after a failed step, so a later step can still close the dialog in
            // the planned way.
            Fail(name + ", step " + std::to_string(i + 1) + " (" + steps.m_steps[i].name + "): " + ex.what());
        }
    }
    if (!d.IsEnded()) {
        if (!steps.m_leaveOpen) Fail(name + " still open after its steps");
        // Ends the dialog with or without LeaveOpen, which only decides whether this counts as an
        // error.
        d.EndDialog(IDCANCEL);
    } else if (steps.m_leaveOpen) {
        Fail(name + " ended although the script expected it to stay open");
    }
}
