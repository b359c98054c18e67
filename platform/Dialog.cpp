#include "platform/Dialog.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDialog>
#include <QEventLoop>
#include <QKeyEvent>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>
#include <map>
#include <stdexcept>
#include <string>

#include "platform/Controls.h"
#include "platform/DialogFrame.h"
#include "platform/DialogTemplate.h"
#include "platform/Fonts.h"
#include "platform/ModalInput.h"
#include "platform/ModalSeam.h"
#include "platform/WndRegistry.h"

namespace {

std::map<UINT, DialogTemplate>& Templates() {
    static std::map<UINT, DialogTemplate> t;
    return t;
}

std::vector<CDialog*>& ModalStack() {
    static std::vector<CDialog*> s;
    return s;
}

}  // namespace

void RegisterDialogTemplate(const DialogTemplate& t) {
    // Two templates under one id would leave the dialog the one registered last, by the order
    // of registration, so the second is a fault of the program.
    if (!Templates().emplace(t.id, t).second)
        throw std::logic_error("dialog template " + std::to_string(t.id) + " is registered twice");
}

void UnregisterDialogTemplate(UINT id) { Templates().erase(id); }

std::vector<UINT> RegisteredDialogTemplateIds() {
    std::vector<UINT> ids;
    for (const auto& [id, t] : Templates()) ids.push_back(id);
    return ids;
}

const DialogTemplate* FindDialogTemplate(UINT id) {
    auto it = Templates().find(id);
    return it == Templates().end() ? nullptr : &it->second;
}

CRect MapDialogRect(int x, int y, int cx, int cy) {
    int l = DluToPixelsX(x), t = DluToPixelsY(y);
    return CRect(l, t, l + DluToPixelsX(cx), t + DluToPixelsY(cy));
}

CDialog* InnermostModalDialog() { return ModalStack().empty() ? nullptr : ModalStack().back(); }

QWidget* ModalOwnerWidget() {
    for (auto it = ModalStack().rbegin(); it != ModalStack().rend(); ++it)
        if ((*it)->m_hWnd) return (*it)->m_hWnd;
    // A box opened from the print preview belongs to it, so it takes the input there.
    if (QWidget* keeping = ModalInputWindow()) return keeping;
    // A dialog that has just closed can still be the active window for a moment; a new dialog
    // must not belong to it.
    QWidget* active = QApplication::activeWindow();
    if (active && active->isVisible() && active->windowType() != Qt::Popup) return active;
    return nullptr;
}

// The dialog's window: Escape, Enter and the close box become commands of the dialog, as
// the dialog manager sends them.
class DialogWindow : public QDialog {
public:
    DialogWindow(CDialog* owner, QWidget* parent) : QDialog(parent), m_owner(owner) {}
    QEventLoop* m_loop = nullptr;

    void Command(int id) {
        CDialog* d = m_owner;
        GuardedCall([&] { d->SendMessage(WM_COMMAND, MAKEWPARAM(static_cast<WORD>(id), BN_CLICKED), 0); });
    }

protected:
    void keyPressEvent(QKeyEvent* e) override {
        if (e->key() == Qt::Key_Escape) {
            Command(IDCANCEL);
            return;
        }
        if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
            if (auto* b = qobject_cast<QPushButton*>(QApplication::focusWidget()); b && isAncestorOf(b)) {
                b->click();
                return;
            }
            const int def = static_cast<int>(m_owner->GetDefID());
            CWnd* button = m_owner->GetDlgItem(def);
            if (!button || button->IsWindowEnabled()) Command(def);
            return;
        }
        QDialog::keyPressEvent(e);
    }
    void closeEvent(QCloseEvent* e) override {
        e->ignore();
        Command(IDCANCEL);
    }
    void reject() override { Command(IDCANCEL); }
    void accept() override { Command(IDOK); }

private:
    CDialog* m_owner;
};

BEGIN_MESSAGE_MAP(CDialog, CWnd)
    ON_COMMAND(IDOK, &CDialog::OnOK)
    ON_COMMAND(IDCANCEL, &CDialog::OnCancel)
END_MESSAGE_MAP()

CDialog::CDialog(UINT nIDTemplate, CWnd* pParentWnd) : m_nIDTemplate(nIDTemplate), m_pParentWnd(pParentWnd) {}

CDialog::~CDialog() { Destroy(); }

void CDialog::Build() {
    const DialogTemplate* t = FindDialogTemplate(m_nIDTemplate);
    QWidget* owner =
        DialogOwner((m_pParentWnd && m_pParentWnd->m_hWnd) ? m_pParentWnd->m_hWnd->window() : ModalOwnerWidget());
    auto* window = new DialogWindow(this, owner);
    // Only a close box, and modal before anything can show it: Qt ignores a change of modality
    // on a window that is already on screen.
    MakeDialogFrame(window);
    window->setWindowModality(Qt::ApplicationModal);
    window->setWindowTitle(QString::fromUtf8(t->caption.c_str()));
    window->setFont(DialogFont());
    auto* layout = new QVBoxLayout(window);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    m_client = new QWidget(window);
    m_client->setProperty(kClientOfProperty, QVariant::fromValue<QObject*>(window));
    QSize size(DluToPixelsX(t->cx), DluToPixelsY(t->cy));
    m_client->setMinimumSize((t->style & WS_THICKFRAME) ? QSize(1, 1) : size);
    m_client->resize(size);
    layout->addWidget(m_client);
    window->setProperty(kStyleProperty, static_cast<qulonglong>(t->style | WS_POPUP | WS_CAPTION | WS_SYSMENU));
    if (!(t->style & WS_THICKFRAME)) layout->setSizeConstraint(QLayout::SetFixedSize);
    window->resize(size);
    QWidget* previous = nullptr;
    int order = 0;
    for (const DialogControl& c : t->controls) {
        QWidget* w = CreateDialogControl(m_client, c, order++);
        if (w->focusPolicy() & Qt::TabFocus) {
            if (previous) QWidget::setTabOrder(previous, w);
            previous = w;
        }
    }
    Attach(window);
}

void CDialog::Destroy() {
    if (!m_hWnd) return;
    QWidget* w = m_hWnd;
    Detach();
    m_client = nullptr;
    delete w;
}

INT_PTR CDialog::DoModal() {
    if (!FindDialogTemplate(m_nIDTemplate) || m_hWnd) return -1;
    // The window that was active gets the activation back afterwards, as Win32 gives it to the
    // owner, so its focused control gets the focus again.
    QPointer<QWidget> previous = QApplication::activeWindow();
    Build();
    m_ended = false;
    m_nModalResult = -1;
    ModalStack().push_back(this);
    // From the first event the dialog handles, no other window of the program takes input.
    ModalInputScope input(m_hWnd);
    BOOL focusDefault = TRUE;
    if (!GuardedCall([&] { focusDefault = OnInitDialog(); }) && !m_ended) EndDialog(IDCANCEL);
    if (!m_ended) {
        if (focusDefault) {
            m_hWnd->setProperty("kelmoraFocusFirst", true);
        }
        ModalRequest request;
        request.kind = ModalKind::Dialog;
        request.id = m_nIDTemplate;
        request.dialog = this;
        CurrentModalHandler().Run(request);
        if (!m_ended) EndDialog(IDCANCEL);
    }
    ModalStack().erase(std::find(ModalStack().begin(), ModalStack().end(), this));
    Destroy();
    if (previous && previous->isVisible() && !QApplication::activeWindow()) QApplication::setActiveWindow(previous);
    return m_nModalResult;
}

void CDialog::EndDialog(int nResult) {
    m_nModalResult = nResult;
    m_ended = true;
    if (auto* w = dynamic_cast<DialogWindow*>(m_hWnd)) {
        if (w->m_loop) w->m_loop->quit();
        w->hide();
    }
}

BOOL CDialog::OnInitDialog() {
    UpdateData(FALSE);
    return TRUE;
}

void CDialog::OnOK() {
    if (!UpdateData(TRUE)) return;
    EndDialog(IDOK);
}

void CDialog::OnCancel() { EndDialog(IDCANCEL); }

void CDialog::NextDlgCtrl() const {
    if (QWidget* f = QApplication::focusWidget()) f->nextInFocusChain()->setFocus(Qt::TabFocusReason);
}

void CDialog::GotoDlgCtrl(CWnd* pWndCtrl) {
    if (!pWndCtrl || !pWndCtrl->m_hWnd) return;
    pWndCtrl->m_hWnd->setFocus(Qt::TabFocusReason);
    if (auto* e = dynamic_cast<CEdit*>(pWndCtrl)) e->SetSel(0, -1);
}

bool CDialog::HandleQtEvent(QEvent* event) { return CWnd::HandleQtEvent(event); }

// Shows a dialog for its modal run and gives the first tab stop the focus when OnInitDialog
// asked for it.
void ShowModalDialogWindow(CDialog& dialog) {
    QWidget* w = dialog.m_hWnd;
    if (!w) return;
    w->show();
    w->activateWindow();
    QApplication::setActiveWindow(w);
    if (w->property("kelmoraFocusFirst").toBool()) {
        w->setProperty("kelmoraFocusFirst", false);
        QWidget* client = dialog.ClientWidget();
        std::vector<QWidget*> controls;
        for (QObject* o : client->children())
            if (o->isWidgetType() && o->property("kelmoraOrder").isValid())
                controls.push_back(static_cast<QWidget*>(o));
        std::sort(controls.begin(), controls.end(), [](QWidget* a, QWidget* b) {
            return a->property("kelmoraOrder").toInt() < b->property("kelmoraOrder").toInt();
        });
        for (QWidget* c : controls) {
            DWORD style = static_cast<DWORD>(c->property(kStyleProperty).toULongLong());
            if ((style & WS_TABSTOP) && c->isVisible() && c->isEnabled()) {
                c->setFocus(Qt::TabFocusReason);
                break;
            }
        }
    }
}

namespace {
void RunDialogInEventLoop(ModalRequest& request) {
    CDialog* d = request.dialog;
    auto* w = dynamic_cast<DialogWindow*>(d->m_hWnd);
    if (!w) return;
    ShowModalDialogWindow(*d);
    QEventLoop loop;
    w->m_loop = &loop;
    if (!d->IsEnded()) loop.exec(QEventLoop::DialogExec);
    w->m_loop = nullptr;
}

struct DialogRunnerRegistration {
    DialogRunnerRegistration() { RegisterModalRunner(ModalKind::Dialog, RunDialogInEventLoop); }
} g_dialogRunner;
}  // namespace
